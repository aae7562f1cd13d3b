// Local classes that extend other local classes of the same method, and
// anonymous classes whose superclass is a local class: the subclass's
// constructor passes the superclass's captured values and enclosing
// instance implicitly, so only the explicit arguments of super(...) and of
// the creation may be written. In an instance method both classes capture
// a variable and the enclosing instance; in a static method the subclass
// captures one more value than its superclass.
public class LocalSubclasses {
    private final int base;

    LocalSubclasses(int base) {
        this.base = base;
    }

    int chain(int x) {
        final int captured = x * 3;
        class A {
            int v;

            A(int v) {
                this.v = v + base;
            }

            int get() {
                return v + captured;
            }
        }
        A a = new A(x);
        class B extends A {
            B() {
                super(captured + 1);
            }

            int get() {
                return super.get() * 2 + base;
            }
        }
        A b = new B();
        A c = new A(x + 3) {
            int get() {
                return super.get() * 10 + captured;
            }
        };
        return a.get() + b.get() * 100 + c.get() * 10000;
    }

    static String statics(final String s, final int n) {
        class Named {
            final String name;

            Named(String name) {
                this.name = name;
            }

            String show() {
                return name + s;
            }
        }
        Named one = new Named("a");
        class Counted extends Named {
            final int extra;

            Counted(String name, int extra) {
                super(name + n);
                this.extra = extra;
            }

            String show() {
                return super.show() + "#" + (extra + n);
            }
        }
        Named two = new Counted("b", n * 2);
        Named three = new Named("c" + n) {
            String show() {
                return "[" + super.show() + "]";
            }
        };
        return one.show() + " " + two.show() + " " + three.show();
    }

    public static void main(String[] args) {
        for (int x = -2; x <= 3; x++) {
            LocalSubclasses o = new LocalSubclasses(x * 7);
            System.out.println("chain " + o.chain(x));
            System.out.println("statics " + statics("s" + x, x));
        }
    }
}
