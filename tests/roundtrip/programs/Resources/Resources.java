// try-with-resources: one resource, two, a null one, with a catch and with
// a finally.
public class Resources {
    static int log;

    static class Res implements AutoCloseable {
        final int id;
        final boolean failClose;

        Res(int id, boolean failClose) {
            this.id = id;
            this.failClose = failClose;
            log = log * 10 + id;
        }

        public void close() {
            log = log * 10 + id + 5;
            if (failClose) {
                throw new IllegalStateException("close");
            }
        }
    }

    static int one(int a) {
        try (Res r = new Res(1, false)) {
            return r.id + a;
        }
    }

    static int two(int a) {
        try (Res r = new Res(1, false); Res s = new Res(2, a == 1)) {
            if (a == 2) {
                throw new IllegalArgumentException("two");
            }
            return r.id + s.id;
        } catch (RuntimeException e) {
            return -1;
        }
    }

    static int nullResource(int a) {
        try (Res r = a > 1 ? new Res(3, false) : null) {
            log++;
        } finally {
            log += 100;
        }
        return a;
    }

    public static void main(String[] args) {
        for (int a = 0; a < 3; a++) {
            log = 0;
            System.out.println(one(a));
            System.out.println(log);
            log = 0;
            System.out.println(two(a));
            System.out.println(log);
            log = 0;
            System.out.println(nullResource(a));
            System.out.println(log);
        }
    }
}
