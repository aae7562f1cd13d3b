// A catch block that ends in `if (c) { ...; break; } x = -x;` before another
// catch: the then-block's jump leaves the inner loop (a break); it is not
// the jump over an else, and the statement after the if runs only when the
// condition is false.
public class CatchIfBreakInnerLoop {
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
                    if (x < -5) {
                        sb.append("stop ");
                        break;
                    }
                    x = -x;
                } catch (RuntimeException e) {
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
            while (x != 0) {
                try {
                    if (x > 9) throw new IllegalArgumentException("big");
                    if (x < 0) throw new IllegalStateException("neg");
                    sb.append(x).append(' ');
                    x -= 2;
                } catch (IllegalStateException e) {
                    if (x < -3) {
                        sb.append("low ");
                        break;
                    }
                    sb.append("flip ");
                    x = -x + 1;
                } catch (IllegalArgumentException e) {
                    sb.append("big ");
                    x -= 9;
                }
            }
            sb.append("| ");
        }
        return sb.toString();
    }

    public static void main(String[] args) {
        System.out.println(forOuter(new int[] { 1, -2, 3, -7 }));
        System.out.println(forOuter(new int[] { 0, -1, -6, 2 }));
        System.out.println(whileOuter(new int[] { 3, -2, 12, -5 }));
        System.out.println(whileOuter(new int[] { 0, 11, -1 }));
    }
}
