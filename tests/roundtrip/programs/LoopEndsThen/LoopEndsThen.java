// A loop that ends the then-block of an if-else: javac sends the loop's own
// exit straight past the else, so the else must stay an else and not run
// after the loop.
public class LoopEndsThen {
    static double solve(double d, double a, double b) {
        double x;
        if (d != 0) {
            x = a / d;
            while (x == a || x == b) {
                x += 1;
            }
        } else {
            x = a + b;
        }
        return x;
    }

    static int sum(int[] values, boolean all) {
        int s = 0;
        if (all) {
            for (int i = 0; i < values.length; i++) {
                s += values[i];
            }
        } else {
            s = -1;
        }
        return s;
    }

    static String grow(int n) {
        StringBuilder sb = new StringBuilder();
        if (n > 0) {
            int len = 1;
            while (len < n) {
                len <<= 1;
            }
            sb.append("len=").append(len);
        } else if (n == 0) {
            for (String s : new String[] {"a", "b"}) {
                sb.append(s);
            }
        } else {
            sb.append("neg");
        }
        return sb.toString();
    }

    public static void main(String[] args) {
        System.out.println(solve(1, 2, 3) + " " + solve(0, 2, 3) + " " + solve(2, 2, 3) + " " + solve(4, 8, 3));
        System.out.println(sum(new int[] {1, 2, 3}, true) + " " + sum(new int[] {1, 2, 3}, false));
        System.out.println(grow(5) + " " + grow(0) + " " + grow(-2) + " " + grow(1));
    }
}
