// Local classes with two constructors, one handing on to the other, that
// capture variables; and a member class of a local class used as a type.
public class LocalClassMembers {
    static String boxes(final String prefix, int n) {
        class Box {
            final int v;
            final String s;

            Box(int v) {
                this(v, "d");
            }

            Box(int v, String s) {
                this.v = v;
                this.s = s;
            }

            String show() {
                return prefix + v + s;
            }
        }
        return new Box(n).show() + " " + new Box(n + 1, "x").show();
    }

    static String wrapped(final int scale, int n) {
        class Wrap {
            final int v;

            Wrap(String text) {
                this(text.length());
            }

            Wrap(int v) {
                this.v = v * scale;
            }
        }
        return new Wrap("ab" + n).v + "/" + new Wrap(n).v;
    }

    static int groups(final int base, int n) {
        class Group {
            int total;

            class Item {
                final int w;

                Item(int w) {
                    this.w = w + base;
                    total += this.w;
                }
            }

            Item add(int w) {
                return new Item(w);
            }
        }
        Group g = new Group();
        Group.Item last = null;
        for (int i = 0; i < n; i++)
            last = g.add(i);
        return g.total * 10 + (last == null ? 0 : last.w);
    }

    public static void main(String[] args) {
        for (int n = 0; n < 4; n++) {
            System.out.println(boxes("p" + n, n) + " " + wrapped(n + 1, n) + " " + groups(n, n));
        }
    }
}
