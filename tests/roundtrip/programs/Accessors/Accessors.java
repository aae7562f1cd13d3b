// Private members used across the classes of a nest, through the compilers'
// "access$" methods: reads, stores as statements and as values, increments,
// compound assignments, private calls, nested getters, a sibling declared
// after its user, a class two levels deep and an anonymous class in it.
public class Accessors {
    private static int count = 1;
    private static long total = 2L;
    private int x = 3;
    private long y = 4L;
    private Inner.Sibling sibling = null;

    private static void log() {
        System.out.println("log " + count);
    }

    private static int twice(int a) {
        return a * 2;
    }

    private int mix(int a, long b) {
        return a + (int) b + x;
    }

    class Inner {
        private Accessors owner = null;

        int read() {
            return count + x;
        }

        void write(int v) {
            count = v;
            x = v;
            System.out.println(1 + (count = v + 1));
            System.out.println(2 + (x = v + 2));
        }

        long longs(long v) {
            total = v;
            y = v;
            System.out.println(1L + (total = v + 1L));
            return total + y;
        }

        int bump(int v) {
            x += v;
            y += v;
            total *= 2;
            count++;
            return ++x;
        }

        int calls() {
            log();
            return twice(3) + mix(1, 2L);
        }

        class Deeper {
            int deep() {
                return x + Inner.this.read();
            }

            Object anonymous() {
                return new Object() {
                    public String toString() {
                        return "owner " + owner;
                    }
                };
            }
        }

        class Sibling {
            int value = 5;
        }
    }

    static final class Node {
        private Node next;
        private int value;

        Node(Node next, int value) {
            this.next = next;
            this.value = value;
        }
    }

    static int chain(Node head) {
        return head.next.value;
    }

    public static void main(String[] args) {
        Accessors outer = new Accessors();
        Inner inner = outer.new Inner();
        System.out.println(inner.read());
        inner.write(10);
        System.out.println(inner.longs(20L));
        System.out.println(inner.bump(3));
        System.out.println(inner.calls());
        Inner.Deeper deeper = inner.new Deeper();
        System.out.println(deeper.deep());
        System.out.println(deeper.anonymous());
        outer.sibling = inner.new Sibling();
        System.out.println(outer.sibling.value);
        System.out.println(chain(new Node(new Node(null, 7), 6)));
        System.out.println(count + " " + total + " " + outer.x + " " + outer.y);
    }
}
