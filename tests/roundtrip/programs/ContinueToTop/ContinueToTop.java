// An endless loop that ends in a conditional break (ecj closes it with the
// negated test, like a do-while) and that an inner loop continues at its
// top, skipping that test.
public class ContinueToTop {
    static int nextPrimeAbove(int limit) {
        int n = 1;
        search:
        while (true) {
            n++;
            for (int d = 2; d * d <= n; d++) {
                if (n % d == 0) {
                    continue search;
                }
            }
            if (n > limit) {
                break;
            }
        }
        return n;
    }

    static int skipsTest(int[] values, int stop) {
        int i = 0;
        int s = 0;
        top:
        while (true) {
            i++;
            int k = 0;
            while (k < values.length) {
                if (values[k] == i) {
                    s = s + 100;
                    continue top;
                }
                k++;
            }
            s = s + i;
            if (i >= stop) {
                break;
            }
        }
        return s;
    }

    public static void main(String[] args) {
        int[] limits = {1, 2, 10, 20, 24, 100};
        for (int i = 0; i < limits.length; i++) {
            System.out.println(nextPrimeAbove(limits[i]));
        }
        int[] values = {2, 5, 6};
        for (int stop = 1; stop < 8; stop++) {
            System.out.println(skipsTest(values, stop));
        }
    }
}
