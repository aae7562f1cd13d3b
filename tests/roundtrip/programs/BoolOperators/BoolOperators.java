// Boolean locals and results of the non-short-circuit operators &, | and ^
// (int instructions in the code): stored, combined and returned as
// booleans, next to boolean[] elements tested and stored.
public class BoolOperators {
    static int countTrue(boolean[] vals) {
        int n = 0;
        for (boolean p : vals) {
            if (p) {
                n++;
            }
        }
        return n;
    }

    static String mix(int x) {
        boolean big = x > 10;
        boolean odd = (x & 1) == 1;
        boolean one = big & !odd | !big & odd;
        boolean both = big & odd;
        return one + " " + both + " " + (big ^ odd);
    }

    static boolean pow2(int x) {
        return x > 0 & (x & x - 1) == 0;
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
        for (int x = 0; x < 16; x += 3) {
            System.out.println(mix(x) + " " + pow2(x));
        }
        System.out.println(sieve(30));
        boolean[] out = copy(vals, true);
        for (boolean v : out) {
            System.out.print(v + ",");
        }
        System.out.println();
    }
}
