// Locals stored from &, | and ^ of booleans, read only where an int test
// would do (a conditional's test): they stay boolean. Int locals stored from
// the same operators on ints stay int.
public class BoolOperatorLocals {
    static boolean flag;

    static boolean odd(int v) { return (v & 1) != 0; }

    static String row(boolean[] vals, int a, int b) {
        boolean p = vals[a], q = vals[b];
        boolean x = p ^ q;
        boolean y = p & odd(a + b);
        boolean z = q | flag;
        boolean w = x ^ y | z & p;
        int m = a ^ b;
        int n = a & 3 | b;
        return "" + (x ? 1 : 0) + (y ? 1 : 0) + (z ? 1 : 0) + (w ? 1 : 0) + (m != 0 ? 1 : 0) + n;
    }

    static String table(boolean[] vals) {
        StringBuilder sb = new StringBuilder();
        for (boolean p : vals)
            for (boolean q : vals) {
                boolean x = p ^ q;
                sb.append(x ? 1 : 0);
            }
        return sb.toString();
    }

    public static void main(String[] args) {
        boolean[] vals = {false, true, true, false};
        StringBuilder sb = new StringBuilder(table(vals)).append('\n');
        for (int f = 0; f < 2; f++) {
            flag = f == 1;
            for (int a = 0; a < vals.length; a++)
                for (int b = 0; b < vals.length; b++)
                    sb.append(row(vals, a, b)).append(' ');
            sb.append('\n');
        }
        System.out.print(sb);
    }
}
