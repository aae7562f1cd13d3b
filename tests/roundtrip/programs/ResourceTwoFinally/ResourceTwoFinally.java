// A try-with-resources with a finally inside another try's finally: both
// finally blocks run after the resource is closed, before the return, in
// that order; the close may throw.
public class ResourceTwoFinally {
    static StringBuilder log = new StringBuilder();

    static class Res implements AutoCloseable {
        final int id;

        Res(int id) {
            this.id = id;
            log.append('o').append(id);
        }

        public void close() {
            log.append('c').append(id);
            if (id == 24) {
                throw new IllegalStateException("close" + id);
            }
        }
    }

    static int twoFinally(int a) {
        try {
            try (Res r = new Res(a + 20)) {
                if (a > 2) {
                    return r.id;
                }
                log.append('b');
            } finally {
                log.append('g');
            }
        } finally {
            log.append('h');
        }
        return -a;
    }

    public static void main(String[] args) {
        for (int a = 0; a < 6; a++) {
            log.setLength(0);
            String v;
            try {
                v = String.valueOf(twoFinally(a));
            } catch (RuntimeException e) {
                v = e.getMessage();
            }
            System.out.println(a + ": " + v + " " + log);
        }
    }
}
