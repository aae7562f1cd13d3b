// Expression idioms that need neither object creation nor statement
// structure: conditional expressions, array initialisers and compound
// assignments, each printed on written-out arguments.
public class PatternsPlain {
    static int calls;
    static int total;
    static long wide;

    static int count() {
        calls += 1;
        return calls % 3;
    }

    static int pick(boolean c, int x, int y) {
        return c ? x : y;
    }

    static int thenNested(boolean c, boolean d, int x, int y, int z) {
        return c ? (d ? x : y) : z;
    }

    static int elseNested(boolean c, boolean d, int x, int y, int z) {
        return c ? x : (d ? y : z);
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

    static int callValues(boolean c, int x) {
        return c ? Math.max(x, 4) : Math.min(x, 4);
    }

    static int callArgument(boolean c, int x) {
        return Math.abs(c ? -x : x) + Math.max(c ? 1 : 2, x);
    }

    static int readIndex(int[] a, boolean c) {
        return a[c ? 0 : 2];
    }

    static String writeIndex(int[] a, boolean c, int v) {
        a[c ? 1 : 2] = v;
        return java.util.Arrays.toString(a);
    }

    static String booleans(boolean x) {
        return java.util.Arrays.toString(new boolean[] {true, x, false});
    }

    static String bytes(byte x) {
        return java.util.Arrays.toString(new byte[] {1, x, -128});
    }

    static String shorts(short x) {
        return java.util.Arrays.toString(new short[] {300, x, -300});
    }

    static String chars(char x) {
        return java.util.Arrays.toString(new char[] {'a', x, 'z'});
    }

    static String ints(int x) {
        return java.util.Arrays.toString(new int[] {0, x, 0, 7});
    }

    static String longs(long x) {
        return java.util.Arrays.toString(new long[] {1L, x, 0L});
    }

    static String floats(float x) {
        return java.util.Arrays.toString(new float[] {0.5f, x, 0f});
    }

    static String doubles(double x) {
        return java.util.Arrays.toString(new double[] {0.0, x, -2.5});
    }

    static String strings(String x) {
        return java.util.Arrays.toString(new String[] {null, x, "z", null});
    }

    static String nested(int x) {
        return java.util.Arrays.deepToString(new int[][] {{1, x}, {}, {3}});
    }

    static String mixed(int x) {
        return java.util.Arrays.deepToString(new Object[] {new int[] {x}, "s"});
    }

    static String skipped(int x) {
        return java.util.Arrays.toString(new int[] {0, x, 0});
    }

    static int intLocal(int a, int b) {
        a += b;
        a -= b * 2;
        a *= b;
        a /= 2;
        a %= 5;
        a <<= b;
        a >>= 1;
        a >>>= 28;
        a |= b;
        a &= 7;
        a ^= b;
        return a;
    }

    static long longLocal(long l, long m) {
        l += m;
        l <<= 2;
        l >>>= 1;
        l ^= m;
        l *= 3;
        return l;
    }

    static double doubleLocal(double d, double e) {
        d *= e;
        d /= 2;
        d -= e;
        d += 0.25;
        return d;
    }

    static long statics(int v) {
        total += v;
        total *= 2;
        wide -= v;
        wide <<= 3;
        return total * 1000L + wide;
    }

    static String elements(int[] a, int i, int x) {
        a[i] += x;
        a[i++] += 1;
        a[i] *= 2;
        a[count()] += 1;
        return java.util.Arrays.toString(a);
    }

    static String copies(int[] a, int[] b, int i, int j) {
        a[i] = b[j] + 1;
        a[count()] = a[count()] + 1;
        return java.util.Arrays.toString(a);
    }

    public static void main(String[] args) {
        System.out.println(pick(true, 1, 2));
        System.out.println(pick(false, 1, 2));
        System.out.println(thenNested(true, true, 1, 2, 3));
        System.out.println(thenNested(true, false, 1, 2, 3));
        System.out.println(thenNested(false, true, 1, 2, 3));
        System.out.println(elseNested(true, true, 1, 2, 3));
        System.out.println(elseNested(false, true, 1, 2, 3));
        System.out.println(elseNested(false, false, 1, 2, 3));
        System.out.println(bothNested(true, true, true));
        System.out.println(bothNested(true, false, true));
        System.out.println(bothNested(false, true, true));
        System.out.println(bothNested(false, true, false));
        System.out.println(chain(true, true));
        System.out.println(chain(false, true));
        System.out.println(chain(false, false));
        System.out.println(sameOrNot(true, true));
        System.out.println(sameOrNot(true, false));
        System.out.println(sameOrNot(false, true));
        System.out.println(sameOrNot(false, false));
        System.out.println(callValues(true, 9));
        System.out.println(callValues(false, 9));
        System.out.println(callArgument(true, 5));
        System.out.println(callArgument(false, -5));
        System.out.println(readIndex(new int[] {4, 5, 6}, true));
        System.out.println(readIndex(new int[] {4, 5, 6}, false));
        System.out.println(writeIndex(new int[] {4, 5, 6}, true, 9));
        System.out.println(writeIndex(new int[] {4, 5, 6}, false, 9));
        System.out.println(booleans(true));
        System.out.println(bytes((byte) 7));
        System.out.println(shorts((short) 8));
        System.out.println(chars('q'));
        System.out.println(ints(9));
        System.out.println(longs(10L));
        System.out.println(floats(1.5f));
        System.out.println(doubles(2.5));
        System.out.println(strings("y"));
        System.out.println(nested(2));
        System.out.println(mixed(3));
        System.out.println(skipped(4));
        System.out.println(intLocal(100, 3));
        System.out.println(intLocal(-100, 2));
        System.out.println(longLocal(5L, 7L));
        System.out.println(doubleLocal(1.5, 4.0));
        System.out.println(statics(3));
        System.out.println(statics(4));
        System.out.println(elements(new int[] {1, 2, 3, 4}, 1, 10));
        System.out.println(calls);
        System.out.println(copies(new int[] {1, 2, 3}, new int[] {7, 8, 9}, 0, 2));
        System.out.println(calls);
    }
}
