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

    public static void main(String[] args) {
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
