import java.util.ArrayList;
import java.util.List;

// Parameters of static and instance methods, constructors of inner, local,
// enum and anonymous classes, and locals next to a field named i.
public class Params {
    int i = 5;

    static int two(int a, int b) {
        return a - b;
    }

    int three(long a, double b, int c) {
        return (int) (a + b) + c + i;
    }

    static int arrays(byte[][] grid) {
        return grid.length;
    }

    int locals(String p, String q) {
        int a = p.length();
        int b = q.length();
        int c = a + b;
        int d = c * 2;
        int e = d - a;
        int f = e + i;
        String x = p + q;
        String y = x + f;
        return y.length() + a + b + c + d + e + f;
    }

    class Inner {
        final List<String> list;
        final int x;

        Inner(List<String> list, int x) {
            this.list = list;
            this.x = x;
        }

        int size() {
            return list.size() + x;
        }
    }

    int local(final int base) {
        class Local {
            final List<String> names;
            final int extra;

            Local(List<String> names, int extra) {
                this.names = names;
                this.extra = extra;
            }

            int total() {
                return names.size() + extra + base;
            }
        }
        List<String> names = new ArrayList<String>();
        names.add("n");
        return new Local(names, 2).total();
    }

    enum Color {
        RED("r", 1), GREEN("g", 2);

        final String code;
        final int weight;

        Color(String code, int weight) {
            this.code = code;
            this.weight = weight;
        }
    }

    interface Shape {
        int area(int w, int h);
    }

    static int anonymous(final int scale) {
        Shape s = new Shape() {
            public int area(int w, int h) {
                Shape inner = new Shape() {
                    public int area(int a, int b) {
                        return a * b;
                    }
                };
                return inner.area(w, h) * scale;
            }
        };
        return s.area(2, 3);
    }

    public static void main(String[] args) {
        Params p = new Params();
        System.out.println(two(5, 3) + " " + p.three(1L, 2.5, 3) + " " + arrays(new byte[4][2]));
        System.out.println(p.locals("ab", "cde"));
        List<String> l = new ArrayList<String>();
        l.add("a");
        System.out.println(p.new Inner(l, 4).size());
        System.out.println(p.local(10));
        System.out.println(Color.GREEN.code + Color.GREEN.weight + Color.RED.ordinal());
        System.out.println(anonymous(2));
    }
}
