// Object creation: a new object stored, discarded, thrown and nested, an
// anonymous class capturing an int, a long and a String after a long super
// argument, and a local class created twice.
public class Creation {
    static int made;

    static class Base {
        final long seed;

        Base(long seed) {
            this.seed = seed;
            made++;
        }

        String show() {
            return "base " + seed;
        }
    }

    static class Node {
        final Object next;

        Node(Object next) {
            this.next = next;
            made++;
        }

        public String toString() {
            return "(" + next + ")";
        }
    }

    static class Failure extends RuntimeException {
        Failure(String message) {
            super(message);
        }
    }

    static String anonymous(int a, long n, String b) {
        Base base = new Base(7L) {
            String show() {
                return "anonymous " + a + " " + n + " " + b + " " + seed;
            }
        };
        return base.show();
    }

    static String local(int k) {
        class Counter {
            final int start;

            Counter(int start) {
                this.start = start;
            }

            int next() {
                return start + k;
            }
        }
        Counter first = new Counter(1);
        Counter second = new Counter(10);
        return first.next() + " " + second.next();
    }

    static void fail(String message) {
        throw new Failure(message);
    }

    public static void main(String[] args) {
        Node stored = new Node("x");
        System.out.println(stored);
        new Node(null);
        System.out.println(made);
        System.out.println(new Node(new Node(new Node(Integer.valueOf(1)))));
        System.out.println(anonymous(3, 4000000000L, "str"));
        System.out.println(local(5));
        try {
            fail("thrown");
        } catch (Failure e) {
            System.out.println(e.getMessage());
        }
        System.out.println(made);
    }
}
