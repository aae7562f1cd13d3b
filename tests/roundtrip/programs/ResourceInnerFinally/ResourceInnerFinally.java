// A try/finally inside a try-with-resources whose body returns: javac runs
// the inner finally code, then closes the resources, then returns. One and
// two resources, a resource that may be null, a return from a catch, and a
// closing that throws.
public class ResourceInnerFinally {
    static StringBuilder log = new StringBuilder();

    static class Res implements AutoCloseable {
        final int id;

        Res(int id) {
            this.id = id;
            log.append('o').append(id);
        }

        public void close() {
            log.append('c').append(id);
            if (id == 9) {
                throw new IllegalStateException("close " + id);
            }
        }
    }

    static Res make(int id) {
        return id % 3 == 0 ? null : new Res(id);
    }

    static int one(int a) {
        try (Res r = new Res(a)) {
            try {
                if (a > 2) {
                    return a * 10;
                }
                log.append('b');
            } finally {
                log.append('f');
            }
        }
        return -1;
    }

    static String two(int a) {
        try (Res r = make(a); Res s = new Res(a + 5)) {
            try {
                if (a % 2 == 1) {
                    return "odd" + s.id;
                }
                log.append('e');
                return "even";
            } finally {
                log.append('g');
            }
        }
    }

    static String fromCatch(int a) {
        try (Res r = make(a + 1)) {
            try {
                if (a == 2) {
                    throw new IllegalArgumentException("two");
                }
                return "plain";
            } catch (IllegalArgumentException e) {
                return "caught " + e.getMessage();
            } finally {
                log.append('h');
            }
        }
    }

    public static void main(String[] args) {
        for (int a = 0; a < 6; a++) {
            log.setLength(0);
            String v;
            try {
                v = one(a) + " " + two(a) + " " + fromCatch(a);
            } catch (IllegalStateException e) {
                v = "ise " + e.getMessage();
            }
            System.out.println(a + ": " + v + " " + log);
        }
    }
}
