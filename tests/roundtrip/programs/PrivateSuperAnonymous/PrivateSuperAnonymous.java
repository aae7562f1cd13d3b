// Anonymous subclasses of a nested class whose constructor is private: the
// creation passes the super class's arguments only, not the marker that
// the access constructor takes nor the captured variables.
public class PrivateSuperAnonymous {
    private static class Visitor {
        private final String prefix;
        private final int[] data;

        private Visitor(String prefix, int... data) {
            this.prefix = prefix;
            this.data = data;
        }

        String visit(int i) {
            return prefix + (data.length == 0 ? "-" : String.valueOf(data[i % data.length]));
        }
    }

    private final int base;

    PrivateSuperAnonymous(int base) {
        this.base = base;
    }

    String run(final String tag, final int n) {
        Visitor v = new Visitor(tag, n, n + base) {
            String visit(int i) {
                return super.visit(i) + "/" + tag + n;
            }
        };
        return v.visit(0) + " " + v.visit(1);
    }

    static String runStatic(final String tag) {
        Visitor v = new Visitor("s") {
            String visit(int i) {
                return "<" + super.visit(i) + tag + ">";
            }
        };
        return v.visit(2);
    }

    public static void main(String[] args) {
        for (int i = 0; i < 3; i++)
            System.out.println(new PrivateSuperAnonymous(i * 5).run("t" + i, i) + " " + runStatic("x" + i));
    }
}
