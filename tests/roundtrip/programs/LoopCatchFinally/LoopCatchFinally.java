// A loop around try/catch/finally whose try body never completes normally:
// it throws or breaks out of the loop; the catch returns, throws or goes
// round again, and the finally may throw too.
public class LoopCatchFinally {
    static StringBuilder trace = new StringBuilder();

    static void mark(int v, int bad) {
        if (v == bad) {
            throw new IllegalStateException("finally" + v);
        }
        trace.append(v);
    }

    static int attempts(int failures, int bad) {
        int attempts = 0;
        while (true) {
            try {
                attempts++;
                if (attempts <= failures) {
                    throw new RuntimeException("fail");
                }
                break;
            } catch (RuntimeException e) {
                if (attempts > 3) {
                    return -attempts;
                }
                if (attempts == bad - 10) {
                    throw new IllegalArgumentException("catch" + attempts);
                }
            } finally {
                mark(attempts, bad);
            }
        }
        return attempts;
    }

    // The try cannot complete normally: it breaks or throws, the catch
    // goes round again.
    static int untilLong(int n) {
        while (true) {
            try {
                if (trace.length() > n) {
                    break;
                }
                throw new RuntimeException();
            } catch (RuntimeException e) {
                trace.append('e');
            } finally {
                trace.append('g');
            }
        }
        return trace.length();
    }

    // A loop of the try body's own, and a continue of the outer loop from
    // the catch.
    static int sums(int n) {
        int a = 0;
        while (true) {
            try {
                for (int i = 0; i < n; i++) {
                    a += i;
                    if (a > 20) {
                        throw new RuntimeException();
                    }
                }
                break;
            } catch (RuntimeException e) {
                a -= 7;
                if (a < 5) {
                    continue;
                }
                return a;
            } finally {
                trace.append(a % 10);
            }
        }
        return a;
    }

    public static void main(String[] args) {
        for (int n = 0; n < 9; n++) {
            System.out.println(n + " " + untilLong(n) + " " + sums(n) + " " + trace);
            trace.setLength(0);
        }
        int[] bads = {-1, 1, 2, 12};
        for (int failures = 0; failures < 6; failures++) {
            for (int bad : bads) {
                String r;
                try {
                    r = String.valueOf(attempts(failures, bad));
                } catch (RuntimeException x) {
                    r = x.getClass().getSimpleName() + ":" + x.getMessage();
                }
                System.out.println(failures + " " + bad + " " + r + " " + trace);
                trace.setLength(0);
            }
        }
    }
}
