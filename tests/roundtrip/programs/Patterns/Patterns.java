// The statement patterns rebuilt before structuring, on written-out rows:
// conditional expressions nested every way, array initialisers of every
// element type, and compound assignments on every kind of target, with the
// calls they make counted.
public class Patterns {
    static int calls;
    static int total;
    int x;
    long y;

    Patterns(int x) {
        this.x = x;
    }

    static int count() {
        calls += 1;
        return calls % 3;
    }

    static int thenNested(boolean c, boolean d, int a, int b, int e) {
        return c ? (d ? a : b) : e;
    }

    static int elseNested(boolean c, boolean d, int a, int b, int e) {
        return c ? a : (d ? b : e);
    }

    static int bothNested(boolean c, boolean d, boolean e) {
        return c ? (d ? 1 : 2) : (e ? 3 : 4);
    }

    static int chain(boolean a, boolean b) {
        return a ? 1 : b ? 2 : 3;
    }

    static boolean sameOrNot(boolean c, boolean d) {
        return c ? d : !d;
    }

    static int callValues(boolean c, int v) {
        return c ? Math.max(v, 4) : Math.min(v, 4);
    }

    static int callArgument(boolean c, int v) {
        return Math.abs(c ? -v : v);
    }

    static String indexes(boolean c, int v) {
        int[] a = {4, 5, 6};
        a[c ? 1 : 2] = a[c ? 0 : 2] + v;
        return java.util.Arrays.toString(a);
    }

    static String primitives(int v) {
        boolean[] z = {true, v > 0};
        byte[] b = {1, (byte) v, -128};
        short[] s = {300, (short) v};
        char[] ch = {'a', (char) v};
        int[] i = {0, v, 0};
        long[] l = {1L, v};
        float[] f = {0.5f, v};
        double[] d = {v, -2.5};
        return java.util.Arrays.toString(z) + java.util.Arrays.toString(b) + java.util.Arrays.toString(s)
            + java.util.Arrays.toString(ch) + java.util.Arrays.toString(i) + java.util.Arrays.toString(l)
            + java.util.Arrays.toString(f) + java.util.Arrays.toString(d);
    }

    static String references(String v) {
        String[] s = {null, v, null};
        Object[] o = {new int[] {1}, v};
        int[][] grid = {{1, 2}, {}, {3}};
        return java.util.Arrays.toString(s) + java.util.Arrays.deepToString(o) + java.util.Arrays.deepToString(grid);
    }

    static String locals(int a, long l, double d, int b) {
        a += b;
        a <<= 2;
        a >>>= 1;
        l -= a;
        l >>= 1;
        d *= b;
        d /= 4;
        return a + " " + l + " " + d;
    }

    String fields(Patterns o, int v) {
        total += v;
        total *= 3;
        x += v;
        y -= v;
        o.x *= 2;
        this.x = o.x + 1;
        return total + " " + x + " " + y + " " + o.x;
    }

    static String elements(int[] a, int[] b, int i, int v) {
        a[i] += v;
        a[i++] += 1;
        a[count()] += 1;
        a[i] = b[i] + 1;
        a[count()] = a[count()] + 1;
        return java.util.Arrays.toString(a) + " " + calls;
    }

    public static void main(String[] args) {
        System.out.println(thenNested(true, true, 1, 2, 3));
        System.out.println(thenNested(true, false, 1, 2, 3));
        System.out.println(thenNested(false, true, 1, 2, 3));
        System.out.println(elseNested(true, true, 1, 2, 3));
        System.out.println(elseNested(false, true, 1, 2, 3));
        System.out.println(elseNested(false, false, 1, 2, 3));
        System.out.println(bothNested(true, false, true));
        System.out.println(bothNested(false, true, false));
        System.out.println(chain(true, false));
        System.out.println(chain(false, true));
        System.out.println(chain(false, false));
        System.out.println(sameOrNot(true, false));
        System.out.println(sameOrNot(false, false));
        System.out.println(callValues(true, 9));
        System.out.println(callValues(false, 9));
        System.out.println(callArgument(true, 5));
        System.out.println(indexes(true, 10));
        System.out.println(indexes(false, 10));
        System.out.println(primitives(7));
        System.out.println(primitives(-3));
        System.out.println(references("r"));
        System.out.println(locals(3, 100L, 1.5, 2));
        System.out.println(new Patterns(5).fields(new Patterns(7), 2));
        System.out.println(elements(new int[] {1, 2, 3, 4}, new int[] {5, 6, 7, 8}, 1, 10));
    }
}
