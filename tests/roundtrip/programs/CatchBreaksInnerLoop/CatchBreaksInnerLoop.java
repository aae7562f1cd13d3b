// A break in a catch block of a try that ends an inner loop's body leaves
// the inner loop, not the catch: the statement after the inner loop is the
// outer loop's increment or its closing jump.
public class CatchBreaksInnerLoop {
    static String forOuter(int[] xs) {
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < xs.length; i++) {
            int x = xs[i];
            while (x != 0) {
                try {
                    if (x < 0) throw new IllegalStateException("neg");
                    sb.append(x).append(' ');
                    x--;
                } catch (IllegalStateException e) {
                    sb.append("stop ");
                    break;
                }
            }
        }
        return sb.toString();
    }

    static String whileOuter(int[] xs) {
        StringBuilder sb = new StringBuilder();
        int i = 0;
        while (i < xs.length) {
            int x = xs[i++];
            boolean done = false;
            while (!done) {
                try {
                    if (x < 0) throw new IllegalStateException("neg");
                    if (x > 9) throw new RuntimeException("big");
                    sb.append(x).append(' ');
                    done = true;
                } catch (IllegalStateException e) {
                    sb.append("neg ");
                    break;
                } catch (RuntimeException e) {
                    x -= 7;
                }
            }
        }
        return sb.toString();
    }

    static int afterInner(int[] xs) {
        int total = 0;
        for (int i = 0; i < xs.length; i++) {
            int x = xs[i];
            while (true) {
                try {
                    total += 100 / x;
                    x /= 2;
                } catch (ArithmeticException e) {
                    break;
                }
            }
            total++;
        }
        return total;
    }

    public static void main(String[] args) {
        int[][] inputs = { { 1, -2, 3 }, { -1 }, {}, { 12, 0, 25, -4, 2 } };
        for (int[] in : inputs) {
            System.out.println("[" + forOuter(in) + "] [" + whileOuter(in) + "] " + afterInner(in));
        }
    }
}
