// try-with-resources inside finally blocks whose try throws, catches,
// breaks, continues or returns; the resource's body or its close may throw
// too. The log shows the order of opening, closing and the finally code.
public class ResourceInFinallyExits {
    static StringBuilder log = new StringBuilder();

    static class Res implements AutoCloseable {
        final int id;

        Res(int id) {
            this.id = id;
            log.append('o').append(id);
        }

        public void close() {
            log.append('c').append(id);
            if (id % 7 == 6) {
                throw new IllegalStateException("close" + id);
            }
        }
    }

    static int check(int a) {
        if (a % 4 == 3) {
            throw new IllegalArgumentException("bad" + a);
        }
        return a * 2;
    }

    static int bodyThrows(int a) {
        int n = a;
        try {
            n += check(a);
        } finally {
            try (Res r = new Res(a)) {
                log.append('f').append(r.id);
            }
        }
        return n;
    }

    static int withCatch(int a) {
        int n = 0;
        try {
            n = check(a + 1);
        } catch (IllegalArgumentException e) {
            log.append('e');
            n = -5;
        } finally {
            try (Res r = new Res(a + 10); Res s = new Res(a + 20)) {
                log.append('f').append(r.id + s.id);
                if (a == 5) {
                    throw new UnsupportedOperationException("inner");
                }
            } catch (IllegalStateException e) {
                log.append('x');
            }
            log.append('z');
        }
        return n;
    }

    static int inLoop(int a) {
        int s = 0;
        for (int i = 0; i < a + 2; i++) {
            try {
                if (i == a) {
                    continue;
                }
                if (i > 3) {
                    break;
                }
                s += check(i);
            } finally {
                try (Res r = new Res(i + 30)) {
                    s += r.id;
                }
            }
        }
        return s;
    }

    static String run(int k, int a) {
        log.setLength(0);
        try {
            int v = k == 0 ? bodyThrows(a) : k == 1 ? withCatch(a) : inLoop(a);
            return v + " " + log;
        } catch (RuntimeException e) {
            return e.getClass().getSimpleName() + ":" + e.getMessage() + " " + log;
        }
    }

    public static void main(String[] args) {
        for (int a = 0; a < 8; a++) {
            System.out.println(a + ": " + run(0, a) + " | " + run(1, a) + " | " + run(2, a));
        }
    }
}
