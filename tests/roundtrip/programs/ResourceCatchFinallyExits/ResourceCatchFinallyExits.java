// try-with-resources whose finally code (of the statement itself, or of a
// try around it) runs after the resources are closed and before the body's
// exit: returns, breaks and continues from the body, with a catch or
// without, one or two resources; the body or a close may throw.
public class ResourceCatchFinallyExits {
    static StringBuilder log = new StringBuilder();

    static class Res implements AutoCloseable {
        final int id;

        Res(int id) {
            this.id = id;
            log.append('o').append(id);
        }

        public void close() {
            log.append('c').append(id);
            if (id % 5 == 4) {
                throw new IllegalStateException("close" + id);
            }
        }
    }

    static int check(int a) {
        if (a % 3 == 2) {
            throw new IllegalArgumentException("bad" + a);
        }
        return a;
    }

    static int loop(int a) {
        int s = 0;
        int i = 0;
        while (i < 6) {
            i++;
            try (Res r = new Res(i + a)) {
                if (i == a) {
                    continue;
                }
                if (i > 4) {
                    break;
                }
                s += check(r.id);
            } catch (IllegalArgumentException e) {
                log.append('e');
            } finally {
                log.append('f');
                s++;
            }
        }
        return s;
    }

    static int outer(int a) {
        try {
            try (Res r = new Res(a); Res q = new Res(a + 1)) {
                if (a > 3) {
                    return r.id * 10 + q.id;
                }
                return check(a);
            }
        } finally {
            log.append('g');
        }
    }

    static String withoutCatch(int a) {
        String out = "";
        try (Res r = new Res(a * 2)) {
            if (a == 2) {
                return "early";
            }
            out = "id" + check(r.id);
        } finally {
            log.append('h');
        }
        return out;
    }

    static String run(int k, int a) {
        log.setLength(0);
        try {
            Object v = k == 0 ? (Object) loop(a) : k == 1 ? (Object) outer(a) : withoutCatch(a);
            return v + " " + log;
        } catch (RuntimeException e) {
            return e.getClass().getSimpleName() + ":" + e.getMessage() + " " + log;
        }
    }

    public static void main(String[] args) {
        for (int a = 0; a < 7; a++) {
            System.out.println(a + ": " + run(0, a) + " | " + run(1, a) + " | " + run(2, a));
        }
    }
}
