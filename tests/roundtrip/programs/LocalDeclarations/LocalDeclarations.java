import java.util.ArrayList;
import java.util.List;

// Local classes written as declarations: a class declared in a loop body
// that captures a variable of that body, one whose constructor delegates
// with this(...) in an instance method, one that creates itself, one that
// extends a class with constructor arguments, one used in a cast and as an
// element type, two classes of one name in sibling blocks, classes in a
// switch group, a try block and a catch block, and one in a method of an
// anonymous class.
public class LocalDeclarations {
    private final String tag;

    LocalDeclarations(String tag) {
        this.tag = tag;
    }

    static String loop(int n) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < n; i++) {
            final int square = i * i;
            class Cell {
                final int at;

                Cell(int at) {
                    this.at = at;
                }

                int value() {
                    return at + square;
                }
            }
            out.append(new Cell(i).value()).append(',');
        }
        return out.toString();
    }

    String pair(int a, int b) {
        String sep = a < b ? "<" : ">=";
        class Pair {
            final int x;
            final int y;

            Pair(int x, int y) {
                this.x = x;
                this.y = y;
            }

            Pair(int x) {
                this(x, -x);
            }

            public String toString() {
                return tag + x + sep + y;
            }
        }
        Object first = new Pair(a, b);
        Pair second = new Pair(b);
        return ((Pair) first).toString() + " " + second + " " + (first instanceof Pair);
    }

    static int chain(int depth, final int step) {
        class Node {
            final int value;
            final Node next;

            Node(int value, Node next) {
                this.value = value;
                this.next = next;
            }

            Node push(int v) {
                return new Node(v + step, this);
            }

            int sum() {
                return value + (next == null ? 0 : next.sum());
            }
        }
        Node node = new Node(0, null);
        for (int i = 1; i <= depth; i++)
            node = node.push(i);
        return node.sum();
    }

    static class Base {
        final String name;

        Base(String name) {
            this.name = name;
        }

        String show() {
            return "[" + name + "]";
        }
    }

    static String derived(String s, int k) {
        class Shout extends Base {
            int times = k;

            Shout(String name) {
                super(name.toUpperCase());
                times++;
            }

            String show() {
                String r = "";
                for (int i = 0; i < times; i++)
                    r += super.show();
                return r;
            }
        }
        List<Shout> all = new ArrayList<>();
        all.add(new Shout(s));
        Shout[] array = { new Shout(s + s) };
        return all.get(0).show() + array.length + array[0].show();
    }

    static String sibling(boolean flag, int v) {
        if (flag) {
            class Item {
                int get() {
                    return v * 2;
                }
            }
            return "a" + new Item().get();
        } else {
            class Item {
                int get() {
                    return v * 3;
                }
            }
            return "b" + new Item().get();
        }
    }

    // A local class in a switch group, in a try block and in a catch block,
    // and one in a method of an anonymous class.
    static String placed(int n) {
        String out;
        switch (n) {
        case 1:
            class One {
                String text() {
                    return "one" + n;
                }
            }
            out = new One().text();
            break;
        default:
            out = "other";
        }
        try {
            class Checked {
                int value() {
                    if (n < 1)
                        throw new IllegalStateException();
                    return n;
                }
            }
            return out + new Checked().value();
        } catch (IllegalStateException e) {
            class Negated {
                int value() {
                    return -n;
                }
            }
            return out + new Negated().value();
        }
    }

    Runnable inAnonymous(final int n, final int[] result) {
        return new Runnable() {
            public void run() {
                class Twice {
                    int value() {
                        return n * 2 + tag.length();
                    }
                }
                result[0] = new Twice().value();
            }
        };
    }

    public static void main(String[] args) {
        LocalDeclarations o = new LocalDeclarations("t");
        for (int n = 0; n <= 3; n++) {
            System.out.println(loop(n));
            System.out.println(o.pair(n, 2));
            System.out.println(chain(n, n + 1));
            System.out.println(derived("ab" + n, n));
            System.out.println(sibling(n % 2 == 0, n));
            System.out.println(placed(n));
            int[] result = new int[1];
            o.inAnonymous(n, result).run();
            System.out.println(result[0]);
        }
    }
}
