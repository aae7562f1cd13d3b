// Conditional expressions whose values are array initializers: stored in a
// local, returned, passed after other arguments, and mixed with a plain
// array value on either side.
import java.util.Arrays;

public class TernaryArrays {
    static final String[] NONE = new String[0];
    static final String HEAD = "df";

    static String command(String flags, String path) {
        String[] parts = flags.length() > 1 ? new String[] {HEAD, flags, path} : new String[] {HEAD, path};
        return Arrays.toString(parts);
    }

    static String range(int[][] table, int p, int n) {
        int[] bounds = p > -1 ? table[p] : new int[] {1, n + 1};
        return Arrays.toString(bounds);
    }

    static String join(String sep, String... parts) {
        return String.join(sep, parts);
    }

    static String options(boolean follow, String name) {
        return join("+", follow ? NONE : new String[] {name, "nofollow"});
    }

    static int[] pair(boolean swap, int a, int b) {
        return swap ? new int[] {b, a} : new int[] {a, b, a + b};
    }

    static String first(boolean fresh, String[] old, String x) {
        String[] chosen = fresh ? new String[] {x} : old;
        return chosen[0] + chosen.length;
    }

    static int[] nested(int k, int[] given) {
        return k < 0 ? given : k == 0 ? new int[] {k} : new int[] {k, k * k};
    }

    static int[] slot(int[] dst, int k) {
        int[] r = k > 1 ? dst : (dst = new int[] {k, 9});
        return new int[] {r.length, dst[0]};
    }

    public static void main(String[] args) {
        int[][] table = {{3, 4}, {5, 6}};
        for (int i = -1; i <= 1; i++) {
            System.out.println(command(i > 0 ? "-kP" : "-", "/p" + i) + " " + range(table, i, i + 7));
            boolean b = i == 0;
            System.out.println(options(b, "n" + i) + " " + Arrays.toString(pair(b, i, 2)) + " "
                    + first(b, new String[] {"old", "x"}, "new" + i));
            System.out.println(Arrays.toString(nested(i, new int[] {7})) + Arrays.toString(slot(new int[] {5}, i + 1)));
        }
    }
}
