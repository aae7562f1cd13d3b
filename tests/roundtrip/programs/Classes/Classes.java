// Classes: inner, static nested, local and anonymous classes capturing
// locals and the outer instance, an inner class of an inner class, private
// members reached both ways (synthetic accessors), and a second top-level
// class in the same program.
public class Classes {
    private int secret = 10;
    private static String hidden = "h";

    private int twice(int x) {
        return 2 * x;
    }

    private static String tag(String s) {
        return "<" + s + ">";
    }

    class Inner {
        private int own = 5;

        int read() {
            secret++;
            return secret + twice(own);
        }

        class Deeper {
            private int deep = 1;

            String all() {
                own += deep;
                secret += 100;
                return own + "/" + secret + "/" + hidden + "/" + Classes.this.secret;
            }
        }
    }

    static class Nested {
        private static int made;
        private final String name;

        Nested(String name) {
            this.name = name;
            made++;
        }

        private String name() {
            return tag(name) + made;
        }
    }

    interface Counter {
        int next();
    }

    Counter counter(final int start, final int step) {
        final int[] box = {start};
        return new Counter() {
            private int calls;

            public int next() {
                calls++;
                box[0] += step;
                return box[0] * 10 + calls + secret;
            }
        };
    }

    String local(final String prefix) {
        final int base = secret;
        class Joiner {
            private final String sep;

            Joiner(String sep) {
                this.sep = sep;
            }

            String join(int a, int b) {
                return prefix + a + sep + b + sep + base + sep + twice(base);
            }
        }
        Joiner j = new Joiner("-");
        return j.join(1, 2) + " " + new Joiner("+").join(3, 4);
    }

    static Object anonymousExtends(final int n) {
        return new Object() {
            @Override
            public String toString() {
                return "anon" + n + hidden;
            }
        };
    }

    int readInner(Inner i) {
        return i.own + new Nested("x").name().length();
    }

    public static void main(String[] args) {
        Classes c = new Classes();
        Classes.Inner inner = c.new Inner();
        System.out.println(inner.read() + " " + inner.read());
        Classes.Inner.Deeper d = inner.new Deeper();
        System.out.println(d.all() + " " + d.all());
        Nested n = new Nested("n");
        System.out.println(n.name() + " " + n.name + " " + Nested.made);
        Counter k = c.counter(3, 4);
        System.out.println(k.next() + " " + k.next() + " " + c.counter(0, 1).next());
        System.out.println(c.local("p"));
        System.out.println(anonymousExtends(7));
        System.out.println(c.readInner(inner) + " " + c.secret + " " + hidden);
        Helper h = new Helper(c.secret);
        System.out.println(h.describe() + " " + Helper.count);
    }
}

class Helper {
    static int count;
    private final int value;

    Helper(int value) {
        this.value = value;
        count++;
    }

    String describe() {
        return "helper " + value;
    }
}
