// A try/finally that returns from inside a synchronized block; the body
// and the finally may throw. The monitor must be free afterwards.
public class SyncFinallyReturn {
    static StringBuilder log = new StringBuilder();

    static void step(int k, int bad) {
        if (k == bad) {
            throw new IllegalStateException("at" + k);
        }
    }

    static String f(Object lock, int k) {
        synchronized (lock) {
            try {
                if (k > 0) {
                    return "pos" + k;
                }
                step(k, -1);
                log.append("s");
            } finally {
                step(k, -2);
                log.append("u");
            }
        }
        return "nonpos";
    }

    public static void main(String[] args) {
        Object lock = new Object();
        for (int k = 2; k >= -3; k--) {
            String r;
            try {
                r = f(lock, k);
            } catch (IllegalStateException x) {
                r = "threw " + x.getMessage();
            }
            System.out.println(k + " " + r + " " + log + " " + Thread.holdsLock(lock));
            log.setLength(0);
        }
    }
}
