// A try body whose last statement is a conditional throw: ecj leaves no jump
// at the body's end, the if jumps past the catches to the code after the
// statement, which runs whether or not the catch did.
public class TryBodyEndsInThrow {
    static StringBuilder log = new StringBuilder();

    static int after(int k) {
        int r = 0;
        try {
            if (k == 1)
                throw new IllegalArgumentException("one");
        } catch (RuntimeException e) {
            r = 5;
        }
        log.append("after").append(k).append(' ');
        return r + k;
    }

    static String twoCatches(int k) {
        String state = "none";
        try {
            log.append('t');
            if (k < 0)
                throw new IllegalStateException("neg");
            else if (k == 0)
                throw new ArithmeticException("zero");
        } catch (IllegalStateException e) {
            state = e.getMessage();
        } catch (ArithmeticException e) {
            state = "arith";
        }
        String copy = state;
        return copy + k;
    }

    static int inLoop(int[] xs) {
        int caught = 0;
        int sum = 0;
        for (int x : xs) {
            try {
                if (x < 0)
                    throw new IllegalArgumentException();
            } catch (IllegalArgumentException e) {
                caught++;
            }
            sum += x;
        }
        return caught * 1000 + sum;
    }

    public static void main(String[] args) {
        System.out.println(after(1) + " " + after(2));
        System.out.println(twoCatches(-1) + " " + twoCatches(0) + " " + twoCatches(3));
        System.out.println(inLoop(new int[] {1, -2, 3, -4}) + " " + inLoop(new int[0]));
        System.out.println(log);
    }
}
