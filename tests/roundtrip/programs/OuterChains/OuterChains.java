// A private inner class of an inner class whose constructor reaches the
// outermost instance through its own enclosing-instance parameter (its
// outer class's outer-this field): the text names the outermost instance.
public class OuterChains {
    private final int base;

    OuterChains(int base) {
        this.base = base;
    }

    int twice(int x) {
        return 2 * x + base;
    }

    class Level {
        final int k;

        Level(int k) {
            this.k = k;
        }

        private final class Deep {
            final int v;
            final int w;

            Deep(int n) {
                v = twice(n) + k;
                w = base - n;
            }
        }

        int run(int n) {
            Deep d = new Deep(n);
            return d.v * 100 + d.w;
        }
    }

    public static void main(String[] args) {
        for (int i = -1; i < 3; i++)
            System.out.println(new OuterChains(i).new Level(i * 3).run(i + 1));
    }
}
