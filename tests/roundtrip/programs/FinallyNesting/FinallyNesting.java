// Statements nested at the end of a try block with a finally: ecj sends
// their exits straight to the finally copy after the rethrow. A try/catch,
// a synchronized block, a try/finally, with and without catches of the
// outer try, in a loop too.
public class FinallyNesting {
    static int log;

    static int tryCatch(int a) {
        try {
            try {
                log += 10 / a;
            } catch (ArithmeticException e) {
                log += 7;
            }
        } finally {
            log *= 2;
        }
        return log;
    }

    static int sync(Object lock, int a) {
        try {
            synchronized (lock) {
                log += a;
            }
        } finally {
            log *= 3;
        }
        return log;
    }

    static int syncWithCatch(Object lock, int a) {
        try {
            synchronized (lock) {
                log += 10 / a;
            }
        } catch (ArithmeticException e) {
            log += 5;
        } finally {
            log *= 3;
        }
        return log;
    }

    static int tryFinally(int a) {
        try {
            try {
                log += 10 / a;
            } finally {
                log += 4;
            }
        } catch (ArithmeticException e) {
            log += 50;
        } finally {
            log *= 2;
        }
        return log;
    }

    static int inLoop(int n) {
        int s = 0;
        for (int i = 0; i < n; i++) {
            try {
                try {
                    s += 10 / (i - 1);
                } catch (ArithmeticException e) {
                    s += 100;
                }
            } finally {
                log++;
            }
        }
        return s;
    }

    public static void main(String[] args) {
        Object lock = new Object();
        for (int a = 0; a < 4; a++) {
            log = 0;
            System.out.println(tryCatch(a) + " " + log);
            log = 0;
            System.out.println(sync(lock, a) + " " + log);
            log = 0;
            System.out.println(syncWithCatch(lock, a) + " " + log);
            log = 0;
            System.out.println(tryFinally(a) + " " + log);
            log = 0;
            System.out.println(inLoop(a + 1) + " " + log);
        }
    }
}
