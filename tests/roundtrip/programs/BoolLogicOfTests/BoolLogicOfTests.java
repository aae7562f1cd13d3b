// The int &, | and ^ of compared or negated values where a boolean is
// expected: stored into a boolean array, a boolean field or local, passed,
// returned, and beside a boolean operand.
public class BoolLogicOfTests {
    static boolean seen;

    static boolean[] flipped(boolean[] bs, boolean last) {
        boolean[] copy = new boolean[bs.length];
        for (int i = 0; i < bs.length; i++) copy[i] = !bs[i] ^ last;
        return copy;
    }

    static boolean[] compared(long[] xs, long pivot) {
        boolean[] r = new boolean[xs.length * 2];
        for (int i = 0; i < xs.length; i++) {
            r[2 * i] = xs[i] < pivot;
            r[2 * i + 1] = !r[2 * i] ^ xs[i] == pivot;
        }
        return r;
    }

    static boolean[] mixed(int[] xs) {
        boolean[] r = new boolean[xs.length];
        for (int i = 0; i < xs.length; i++) r[i] = xs[i] > 0 & xs[i] < 10 | xs[i] == -1 ^ (xs[i] & 1) == 0;
        return r;
    }

    static boolean keep(boolean b) { return b; }

    static String run(int a, int b, boolean[] flags) {
        boolean z = flags[0] ^ a > b;
        seen = !flags[1] | a == b;
        boolean passed = keep(!flags[0] & b < 0);
        boolean back = (a < 0 ^ b < 0) == flags[1];
        return "" + z + seen + passed + back;
    }

    static String show(boolean[] bs) {
        StringBuilder sb = new StringBuilder();
        for (boolean b : bs) sb.append(b ? 'T' : 'F');
        return sb.toString();
    }

    public static void main(String[] args) {
        boolean[][] sets = { { true, false, true }, { false }, {} };
        for (boolean[] s : sets) System.out.println(show(flipped(s, false)) + " " + show(flipped(s, true)));
        System.out.println(show(compared(new long[] { 1, 5, 9 }, 5)) + " " + show(compared(new long[] { -3 }, -3)));
        System.out.println(show(mixed(new int[] { -1, 0, 1, 4, 9, 10, 12, -2 })));
        boolean[][] fs = { { true, true }, { true, false }, { false, true }, { false, false } };
        int[][] ab = { { 1, 2 }, { 3, 3 }, { -1, 5 }, { 4, -6 } };
        for (boolean[] f : fs)
            for (int[] p : ab) System.out.print(run(p[0], p[1], f) + " ");
        System.out.println();
    }
}
