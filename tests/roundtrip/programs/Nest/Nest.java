// Private constructors called across the nest (the compiler adds a
// constructor with a synthetic extra parameter), and Outer.super.m() from
// an inner class.
public class Nest {
    static class Base {
        String who() {
            return "base";
        }
    }

    static class Derived extends Base {
        private final int k;

        private Derived(int k) {
            this.k = k;
        }

        String who() {
            return "derived " + k;
        }

        class Inner {
            String both() {
                return Derived.super.who() + " / " + Derived.this.who();
            }
        }

        static Nest make() {
            return new Nest(7);
        }
    }

    private final int v;

    private Nest(int v) {
        this.v = v;
    }

    public static void main(String[] args) {
        Derived d = new Derived(3);
        System.out.println(d.who());
        System.out.println(d.new Inner().both());
        System.out.println(Derived.make().v);
    }
}
