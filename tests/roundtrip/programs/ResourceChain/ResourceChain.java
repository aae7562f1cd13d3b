// Several resources whose body falls through to the end of the statement:
// ecj threads the closing at the end of the body through the handlers of
// the resources. Two and three resources, null resources, closings that
// throw (suppressed or primary), and the statement inside a loop left by
// break and continue.
public class ResourceChain {
    static StringBuilder log = new StringBuilder();

    static class Res implements AutoCloseable {
        final int id;

        Res(int id) {
            this.id = id;
            log.append('o').append(id);
        }

        public void close() {
            log.append('c').append(id);
            if (id % 10 == 7) {
                throw new IllegalStateException("close " + id);
            }
        }
    }

    static Res make(int id) {
        return id % 4 == 0 ? null : new Res(id);
    }

    static int two(int a) {
        int sum = a;
        try (Res r = make(a); Res s = new Res(a + 10)) {
            if (a == 3) {
                throw new IllegalArgumentException("body");
            }
            sum += (r == null ? 100 : r.id) + s.id;
        }
        return sum;
    }

    static String three(int a) {
        String out = "";
        try (Res r = make(a); Res s = make(a + 1); Res t = new Res(a + 20)) {
            out += r == null ? "-" : "r";
            out += s == null ? "-" : "s";
            out += t.id;
        } catch (RuntimeException e) {
            out += e.getMessage() + "/" + e.getSuppressed().length;
        }
        return out;
    }

    static int inLoop(int n) {
        int sum = 0;
        for (int i = 1; i < n; i++) {
            try (Res r = make(i); Res s = new Res(i + 30)) {
                if (i == 6) {
                    break;
                }
                if (i == 2) {
                    continue;
                }
                sum += (r == null ? 0 : r.id) + s.id;
            }
            sum++;
        }
        return sum;
    }

    public static void main(String[] args) {
        for (int a = 0; a < 9; a++) {
            log.setLength(0);
            String r;
            try {
                r = String.valueOf(two(a));
            } catch (RuntimeException e) {
                r = e.getMessage() + "/" + e.getSuppressed().length;
            }
            System.out.println(r + " " + log);
            log.setLength(0);
            System.out.println(three(a) + " " + log);
            log.setLength(0);
            try {
                r = String.valueOf(inLoop(a + 3));
            } catch (RuntimeException e) {
                r = e.getMessage() + "/" + e.getSuppressed().length;
            }
            System.out.println(r + " " + log);
        }
    }
}
