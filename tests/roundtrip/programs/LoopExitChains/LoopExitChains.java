// A loop whose condition joins tests with && or ||, followed by a jump (the
// entry of the next loop, or the jump past an else): ecj sends the
// condition's early exit straight to where that jump goes.
public class LoopExitChains {
    static int twoLoops(int start, int limit) {
        int n = 0;
        while (start < limit && n < 5) {
            n++;
            start++;
        }
        while (start > limit && n < 9) {
            n += 2;
            start--;
        }
        return n * 100 + start;
    }

    static int forThenWhile(double start, double limit) {
        int n = 0;
        for (double x = start; !(x >= limit) && n < 5; x += 1.0) {
            n++;
        }
        while (start > limit || n == 0) {
            n += 3;
            start -= 2.0;
        }
        return n;
    }

    static String inBranch(boolean p, int a, int b) {
        StringBuilder s = new StringBuilder();
        if (p) {
            while (a < b && s.length() < 4) {
                s.append('x');
                a++;
            }
        } else {
            s.append('e');
        }
        return s.toString() + a;
    }

    public static void main(String[] args) {
        int[] values = {-3, 0, 2, 7, 12};
        for (int a : values) {
            for (int b : values) {
                System.out.println(a + " " + b + " " + twoLoops(a, b) + " " + forThenWhile(a, b) + " "
                        + inBranch(true, a, b) + " " + inBranch(false, a, b));
            }
        }
    }
}
