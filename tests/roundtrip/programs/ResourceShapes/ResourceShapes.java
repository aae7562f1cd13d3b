// try-with-resources in the shapes ecj lays out its own way: two resources
// left by break and continue, a value computed before the closing, a
// constant returned after it, a try/finally and a try/catch inside the
// body, a resource try in a catch, and a closing that throws with and
// without a primary exception.
public class ResourceShapes {
    static StringBuilder log = new StringBuilder();

    static class Res implements AutoCloseable {
        final int id;

        Res(int id) {
            this.id = id;
            log.append('o').append(id);
        }

        public void close() {
            log.append('c').append(id);
            if (id == 7) {
                throw new IllegalStateException("close " + id);
            }
        }
    }

    static Res make(int id) {
        return id % 4 == 0 ? null : new Res(id);
    }

    static int twoInLoop(int n) {
        int sum = 0;
        for (int i = 1; i < n; i++) {
            try (Res r = make(i); Res s = new Res(i + 10)) {
                if (i == 5) {
                    break;
                }
                if (i == 2) {
                    continue;
                }
                sum += (r == null ? 0 : r.id) + s.id;
            }
        }
        return sum;
    }

    static int valueBeforeClose(int a) {
        try (Res r = new Res(a)) {
            return r.id * 3 + log.length();
        }
    }

    static int constantAfterClose(int a) {
        try (Res r = make(a)) {
            if (a > 2) {
                return 9;
            }
            log.append('b');
        }
        return 1;
    }

    static String innerFinally(int a) {
        String s = "";
        try (Res r = make(a)) {
            try {
                if (a == 1) {
                    return s + "early";
                }
                s += "body";
            } finally {
                s += "-fin";
                log.append('f');
            }
        }
        return s;
    }

    static String innerCatch(int a) {
        try (Res r = new Res(a)) {
            try {
                if (a % 2 == 0) {
                    throw new IllegalArgumentException("even");
                }
                return "odd" + r.id;
            } catch (IllegalArgumentException e) {
                return "caught " + e.getMessage();
            }
        }
    }

    static String inCatch(int a) {
        try {
            if (a > 1) {
                throw new RuntimeException("big");
            }
            return "small";
        } catch (RuntimeException e) {
            try (Res r = new Res(a)) {
                return e.getMessage() + r.id;
            }
        }
    }

    static String failingClose(int a) {
        try (Res r = new Res(7)) {
            if (a == 1) {
                throw new IllegalArgumentException("body");
            }
            return "done";
        } catch (RuntimeException e) {
            return e.getMessage() + " " + e.getSuppressed().length;
        }
    }

    public static void main(String[] args) {
        for (int a = 0; a < 4; a++) {
            log.setLength(0);
            System.out.println(twoInLoop(a + 4) + " " + log);
            log.setLength(0);
            System.out.println(valueBeforeClose(a) + " " + log);
            log.setLength(0);
            System.out.println(constantAfterClose(a) + " " + log);
            log.setLength(0);
            System.out.println(innerFinally(a) + " " + log);
            log.setLength(0);
            System.out.println(innerCatch(a) + " " + log);
            log.setLength(0);
            System.out.println(inCatch(a) + " " + log);
            log.setLength(0);
            System.out.println(failingClose(a) + " " + log);
        }
    }
}
