import java.io.IOException;

// A resource try whose body closes the resource itself (a second close is
// then a no-op for most streams): the explicit close stands inside the
// protected range, the compiler's closing copies outside it. With a catch
// around, with a null test (a resource that is not a new object), with the
// explicit close before a return, before the end of the body and under a
// condition.
public class ResourceClosedInBody {
    static StringBuilder log = new StringBuilder();

    static class Res implements AutoCloseable {
        final int id;
        boolean closed;

        Res(int id) {
            this.id = id;
            log.append('o').append(id);
        }

        int read() throws IOException {
            if (id == 5) {
                throw new IOException("read " + id);
            }
            return id * 2;
        }

        public void close() throws IOException {
            log.append('c').append(id);
            if (id == 7 && !closed) {
                closed = true;
                throw new IOException("close " + id);
            }
            closed = true;
        }
    }

    static Res make(int id) {
        return id % 4 == 0 ? null : new Res(id);
    }

    static int closeThenReturn(Res in) {
        try (Res r = in) {
            int v = r.read();
            r.close();
            return v + 1;
        } catch (IOException e) {
            log.append("[").append(e.getMessage()).append("]");
            return -1;
        }
    }

    static int closeAtEnd(int a) throws IOException {
        int v = 0;
        try (Res r = new Res(a)) {
            v = r.read();
            r.close();
        }
        return v;
    }

    static int closeUnderCondition(int a) {
        int v = 0;
        try (Res r = make(a)) {
            if (r != null) {
                v = r.read();
                if (v > 4) {
                    r.close();
                }
            }
        } catch (IOException e) {
            v = -v - 100;
        }
        return v;
    }

    public static void main(String[] args) {
        for (int a = 1; a <= 8; a++) {
            log.setLength(0);
            StringBuilder out = new StringBuilder();
            out.append(closeThenReturn(new Res(a)));
            try {
                out.append(' ').append(closeAtEnd(a));
            } catch (IOException e) {
                out.append(" !").append(e.getMessage());
            }
            out.append(' ').append(closeUnderCondition(a));
            System.out.println(a + ": " + out + " " + log);
        }
    }
}
