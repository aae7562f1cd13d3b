// try-with-resources with a catch and a finally whose body returns: the
// finally code runs after the resource is closed and before the return;
// the body, the catch or the close may throw.
public class ResourceCatchFinallyReturn {
    static StringBuilder log = new StringBuilder();

    static class Res implements AutoCloseable {
        final int id;

        Res(int id) {
            this.id = id;
            log.append('o').append(id);
        }

        public void close() {
            log.append('c').append(id);
            if (id == 4) {
                throw new IllegalStateException("close");
            }
        }
    }

    static int check(int a) {
        if (a % 3 == 2) {
            throw new IllegalStateException("bad");
        }
        return a * 2;
    }

    static int returns(int a) {
        try (Res r = new Res(a)) {
            if (a == 1) {
                return 10;
            }
            log.append('b');
            return check(a) + r.id;
        } catch (IllegalStateException e) {
            log.append('e');
            return -1;
        } finally {
            log.append('f');
        }
    }

    static int falls(int a) {
        int n = 0;
        try (Res r = new Res(a); Res s = new Res(a + 10)) {
            if (a == 3) {
                return r.id + s.id;
            }
            n = check(a);
        } catch (IllegalStateException e) {
            log.append('e');
        } finally {
            log.append('f');
            n++;
        }
        return n;
    }

    public static void main(String[] args) {
        for (int a = 0; a < 7; a++) {
            log.setLength(0);
            int x = returns(a);
            int y = falls(a);
            System.out.println(a + ": " + x + " " + y + " " + log);
        }
    }
}
