// Elements of a boolean[] are booleans: a for-each variable over one, an
// element tested as a condition or combined with a boolean.
public class BoolArrays {
    static int countTrue(boolean[] vals) {
        int n = 0;
        for (boolean p : vals) {
            if (p) {
                n++;
            }
        }
        return n;
    }

    static String sieve(int n) {
        boolean[] composite = new boolean[n + 1];
        StringBuilder b = new StringBuilder();
        for (int i = 2; i <= n; i++) {
            if (composite[i]) {
                continue;
            }
            b.append(i).append(' ');
            for (int j = i * i; j <= n; j += i) {
                composite[j] = true;
            }
        }
        return b.toString();
    }

    static boolean[] copy(boolean[] src, boolean c) {
        boolean[] dst = new boolean[src.length];
        for (int i = 0; i < src.length; i++) {
            dst[i] = c;
            c = !c & src[i];
        }
        return dst;
    }

    public static void main(String[] args) {
        boolean[] vals = {true, false, true, true};
        System.out.println(countTrue(vals));
        System.out.println(sieve(30));
        boolean[] out = copy(vals, true);
        for (boolean v : out) {
            System.out.print(v + ",");
        }
        System.out.println();
    }
}
