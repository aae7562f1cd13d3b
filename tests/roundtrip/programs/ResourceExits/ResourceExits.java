// try-with-resources whose body leaves in every way: a return in the middle
// and at the end, break and continue of an enclosing loop, a throw, a
// resource that may be null, one typed by an interface, three resources,
// with a catch, with a finally, with both, and one nested in another.
public class ResourceExits {
    static StringBuilder log = new StringBuilder();

    static class Res implements AutoCloseable {
        final int id;

        Res(int id) {
            this.id = id;
            log.append('o').append(id);
        }

        public void close() {
            log.append('c').append(id);
            if (id == 13) {
                throw new IllegalStateException("close " + id);
            }
        }
    }

    static Res make(int id) {
        return id % 3 == 0 ? null : new Res(id);
    }

    static int middle(int a) {
        try (Res r = new Res(a)) {
            if (a == 1) {
                return 5;
            }
            a += r.id;
        }
        return a;
    }

    static int loop(int n) {
        int sum = 0;
        for (int i = 0; i < n; i++) {
            try (Res r = make(i)) {
                if (i == 4) {
                    break;
                }
                if (i == 2) {
                    continue;
                }
                sum += r == null ? 100 : r.id;
            }
        }
        return sum;
    }

    static void thrower(int a) {
        try (Res r = make(a)) {
            if (a > 0) {
                throw new IllegalArgumentException("thrown " + a);
            }
            log.append('b');
        }
    }

    static void nullable(int a) {
        try (Res r = make(a)) {
            log.append(r == null ? "null" : "res");
        }
    }

    static int viaInterface(int a) {
        try (AutoCloseable c = new Res(a)) {
            return a * 2;
        } catch (Exception e) {
            return -2;
        }
    }

    static int three(int a) {
        try (Res r = new Res(a); Res s = make(a + 1); Res t = new Res(a + 2)) {
            return r.id + (s == null ? 0 : s.id) + t.id;
        }
    }

    static String withCatch(int a) {
        try (Res r = new Res(a)) {
            if (a == 2) {
                throw new IllegalArgumentException("two");
            }
            return "ok" + r.id;
        } catch (IllegalArgumentException e) {
            return "caught " + e.getMessage() + " " + e.getSuppressed().length;
        }
    }

    static String withFinally(int a) {
        String s = "";
        try (Res r = make(a)) {
            s += "body";
        } finally {
            s += " finally";
        }
        return s;
    }

    static String withBoth(int a) {
        String s = "";
        try (Res r = new Res(a)) {
            s += "body" + r.id;
        } catch (IllegalStateException e) {
            s += " caught " + e.getMessage();
        } finally {
            s += " finally";
        }
        return s;
    }

    static int nested(int a) {
        int x = 0;
        try (Res r = new Res(a)) {
            x += r.id;
            try (Res s = make(a + 1)) {
                x += 10;
                if (a == 1) {
                    return x;
                }
            }
            x += 100;
        }
        return x;
    }

    public static void main(String[] args) {
        for (int a = 0; a < 4; a++) {
            log.setLength(0);
            System.out.println(middle(a) + " " + log);
            log.setLength(0);
            System.out.println(loop(a + 3) + " " + log);
            log.setLength(0);
            try {
                thrower(a);
            } catch (IllegalArgumentException e) {
                log.append(e.getMessage());
            }
            System.out.println(log);
            log.setLength(0);
            nullable(a);
            System.out.println(log);
            log.setLength(0);
            System.out.println(viaInterface(a) + " " + log);
            log.setLength(0);
            System.out.println(three(a) + " " + log);
            log.setLength(0);
            System.out.println(withCatch(a) + " " + log);
            log.setLength(0);
            System.out.println(withFinally(a) + " " + log);
            log.setLength(0);
            System.out.println(withBoth(a + 11) + " " + log);
            log.setLength(0);
            System.out.println(nested(a) + " " + log);
        }
    }
}
