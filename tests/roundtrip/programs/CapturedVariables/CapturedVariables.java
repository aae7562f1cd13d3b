import java.util.Arrays;
import java.util.Iterator;
import java.util.List;

// Variables captured by anonymous classes: a reference in the first
// constructor slot, several captures, nested anonymous classes reading the
// outer one's captures, captures in an interface's static method and in an
// instance method beside the enclosing instance.
public class CapturedVariables {
    interface F {
        int apply(int x);
    }

    interface Maker {
        static Object make(final int n, final String tag) {
            return new Object() {
                public String toString() {
                    return tag + n;
                }
            };
        }
    }

    private final int base;

    CapturedVariables(int base) {
        this.base = base;
    }

    static F compose(final F f, final F g) {
        return new F() {
            public int apply(int x) {
                return g.apply(f.apply(x));
            }
        };
    }

    static Iterable<String> view(final List<String> s) {
        return new Iterable<String>() {
            public Iterator<String> iterator() {
                return s.iterator();
            }
        };
    }

    static Object nested(final String s, final long k) {
        return new Object() {
            public String toString() {
                return new Object() {
                    public String toString() {
                        return "n" + s.length() + " " + (k * 2L);
                    }
                }.toString() + "/" + s;
            }
        };
    }

    F offset(final int by, final double scale) {
        return new F() {
            public int apply(final int x) {
                F inner = new F() {
                    public int apply(int y) {
                        return (int) ((y + by + x) * scale) + base;
                    }
                };
                return inner.apply(x * 10);
            }
        };
    }

    public static void main(String[] args) {
        F inc = new F() {
            public int apply(int x) {
                return x + 1;
            }
        };
        for (int i = 0; i < 3; i++) {
            F twice = compose(inc, inc);
            System.out.println(twice.apply(i) + " " + compose(twice, new CapturedVariables(i).offset(i, 1.5)).apply(i));
            Iterator<String> it = view(Arrays.asList("a" + i, "b")).iterator();
            System.out.println(it.next() + it.next());
            System.out.println(nested("abc".substring(i), i + 7L));
            System.out.println(Maker.make(i, "m"));
        }
    }
}
