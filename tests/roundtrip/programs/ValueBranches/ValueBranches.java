// Creations, increments and assignments as the second value of a
// conditional expression: the condition must stay.
public class ValueBranches {
    static int s;
    static int x;

    static class A {
        final int v;

        A(int v) {
            this.v = v;
        }

        public String toString() {
            return "A" + v;
        }
    }

    static Object create(boolean c, int v) {
        return c ? null : new A(v);
    }

    static int increment(boolean c) {
        return c ? 0 : ++s;
    }

    static int assign(boolean c) {
        return c ? 0 : (x = 5);
    }

    public static void main(String[] args) {
        System.out.println(create(true, 1) + " " + create(false, 2));
        System.out.println(increment(true) + " " + increment(false) + " " + s);
        System.out.println(assign(true) + " " + x + " " + assign(false) + " " + x);
    }
}
