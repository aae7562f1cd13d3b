// A try/catch that is the whole body of a try with catches and a finally:
// ecj's inner exits jump straight to the finally copy after the rethrow.
public class TryInCatchFinally {
    static int log;

    static int plain(int k) {
        int r = 0;
        try {
            try {
                r = 10 / (k - 2);
            } catch (IllegalStateException e) {
                r = 5;
            }
        } catch (ArithmeticException e) {
            r = -5;
        } finally {
            r++;
        }
        return r;
    }

    static int throwing(int k) {
        int r = 0;
        try {
            try {
                if (k == 1)
                    throw new IllegalStateException();
                r = 10 / (k - 2);
            } catch (IllegalStateException e) {
                r = 5;
            }
        } catch (ArithmeticException e) {
            r = -5;
        } finally {
            r++;
        }
        return r;
    }

    static String twoCatches(int k) {
        String s = "";
        try {
            try {
                if (k == 3)
                    throw new UnsupportedOperationException();
                s += "a" + (6 / (k - 1)) + "abc".charAt(k);
            } catch (UnsupportedOperationException e) {
                s += "u";
            } catch (IllegalStateException e) {
                s += "i";
            }
        } catch (ArithmeticException e) {
            s += "z";
        } catch (StringIndexOutOfBoundsException e) {
            s += "x";
        } finally {
            s += "!";
            log++;
        }
        return s;
    }

    static int inLoop(int[] xs) {
        int sum = 0;
        for (int x : xs) {
            try {
                try {
                    sum += 100 / x;
                } catch (IllegalArgumentException e) {
                    sum -= 1;
                }
            } catch (ArithmeticException e) {
                sum += 1000;
            } finally {
                sum++;
            }
        }
        return sum;
    }

    public static void main(String[] args) {
        for (int k = 0; k < 5; k++)
            System.out.println(k + ": " + plain(k) + " " + throwing(k) + " " + twoCatches(k));
        System.out.println(inLoop(new int[] {1, 0, 5, -2, 0}) + " " + log);
    }
}
