// Local and anonymous classes capturing locals of every width and the
// enclosing instance, in instance and static methods.
public class Captures {
    private final String name = "captures";

    static class Base {
        final long seed;

        Base(long seed) {
            this.seed = seed;
        }

        String show() {
            return "base " + seed;
        }
    }

    Base anonymous(final int i, final long l, final String s) {
        return new Base(l * 3L) {
            String show() {
                return s + " " + i + " " + l + " " + seed + " " + name;
            }
        };
    }

    Object local(final long l, final int i) {
        class Local {
            final long p;

            Local(long p) {
                this.p = p;
            }

            public String toString() {
                return "local " + p + " " + l + " " + i;
            }
        }
        return new Local(l + 1L);
    }

    Object noArguments(final int i) {
        class Plain {
            public String toString() {
                return "plain " + i;
            }
        }
        return new Plain();
    }

    static Object inStatic(final String s, final Captures o) {
        return new Object() {
            public String toString() {
                return s + " " + o.name;
            }
        };
    }

    public static void main(String[] args) {
        Captures c = new Captures();
        System.out.println(c.anonymous(1, 2L, "three").show());
        System.out.println(c.local(4L, 5));
        System.out.println(c.noArguments(6));
        System.out.println(inStatic("seven", c));
    }
}
