// `assert false` as the last statement of a catch or if body, where the
// jump past the throw leaves the body, in the top-level class and in
// nested, inner and anonymous classes (each with its own or the top-level
// class's $assertionsDisabled). Assertions are disabled in the run.
public class AssertFalse implements Cloneable {
    int v;

    AssertFalse(int v) {
        this.v = v;
    }

    public Object clone() {
        try {
            return super.clone();
        } catch (CloneNotSupportedException e) {
            assert false : "clone";
        }
        throw new RuntimeException();
    }

    Inner inner() {
        return new Inner();
    }

    Runnable task(final int[] out) {
        return new Runnable() {
            public void run() {
                if (out.length > 0) {
                    out[0] = v;
                    assert false : "ran";
                }
            }
        };
    }

    public static void main(String[] args) {
        for (int i = 0; i < 4; i++) {
            AssertFalse a = new AssertFalse(i);
            System.out.println(((AssertFalse) a.clone()).v + " " + new Nested().pick(i) + " " + a.inner().pick(i));
            int[] out = new int[i % 2];
            a.task(out).run();
            System.out.println(out.length > 0 ? out[0] : -1);
        }
    }

    static class Nested {
        int pick(int x) {
            if (x > 2) {
                x = x * 3;
                assert false;
            }
            return x + 1;
        }
    }

    class Inner {
        int pick(int x) {
            try {
                return Integer.parseInt("z" + x);
            } catch (NumberFormatException e) {
                assert false : e;
            }
            return v + x;
        }
    }
}
