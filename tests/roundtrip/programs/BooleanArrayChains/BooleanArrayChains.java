// Boolean array elements set by chained assignments (g[1] = g[2] = true),
// mixed with locals and fields in one chain, and changed by compound
// assignments.
public class BooleanArrayChains {
    static boolean seen;
    boolean mark;

    static String show(boolean[] xs) {
        StringBuilder sb = new StringBuilder();
        for (boolean x : xs) sb.append(x ? '1' : '0');
        return sb.toString();
    }

    static String grid(int n) {
        boolean[][] g = new boolean[n][n];
        g[0][0] = g[n - 1][n - 1] = true;
        if (n > 2) g[1][2] = g[2][1] = g[1][1] = true;
        StringBuilder sb = new StringBuilder();
        for (boolean[] row : g) sb.append(show(row)).append('/');
        return sb.toString();
    }

    static String mixed(int k) {
        boolean[] a = new boolean[4];
        boolean local;
        BooleanArrayChains o = new BooleanArrayChains();
        a[k % 4] = local = o.mark = seen = k > 1;
        a[(k + 1) % 4] = a[(k + 2) % 4] = !local;
        return show(a) + " " + local + " " + o.mark + " " + seen;
    }

    static String compound(int[] xs) {
        boolean[] flags = {true, false, true};
        for (int i = 0; i < xs.length; i++) {
            flags[0] &= xs[i] > 0;
            flags[1] |= xs[i] == 0;
            flags[2] ^= true;
        }
        boolean any = false;
        boolean last = any |= flags[1];
        return show(flags) + " " + any + " " + last;
    }

    public static void main(String[] args) {
        for (int n = 1; n <= 4; n++) System.out.println(grid(n));
        for (int k = 0; k < 4; k++) System.out.println(mixed(k));
        System.out.println(compound(new int[] {1, 2, 3}));
        System.out.println(compound(new int[] {1, 0}));
        System.out.println(compound(new int[0]));
    }
}
