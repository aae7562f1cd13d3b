// try-with-resources inside a finally block, with code after it there; the
// try it belongs to returns early or completes. The log shows the order of
// opening, closing and the finally code.
public class ResourceInFinally {
    static StringBuilder log = new StringBuilder();

    static class Res implements AutoCloseable {
        final int id;

        Res(int id) {
            this.id = id;
            log.append('o').append(id);
        }

        public void close() {
            log.append('c').append(id);
        }
    }

    static int inFinally(int a) {
        int n = a;
        try {
            if (a == 2) {
                return -1;
            }
            n += 5;
        } finally {
            try (Res r = new Res(a + 20)) {
                log.append('f').append(r.id);
            }
            log.append('y');
        }
        return n;
    }

    public static void main(String[] args) {
        for (int a = 0; a < 4; a++) {
            log.setLength(0);
            System.out.println(inFinally(a) + " " + log);
        }
    }
}
