// Finally blocks that hold a try statement or a synchronized block, copied
// whole before each exit: after a try body that ends in its own try/catch,
// after catch blocks, before a return, and in a loop left by break.
public class FinallyHoldsTry {
    static int log;
    static final Object LOCK = new Object();

    static void mark(int v) {
        log = log * 10 + v;
    }

    static int check(int a) {
        if (a == 2) {
            throw new IllegalStateException("two");
        }
        return a;
    }

    static int bodyEndsInTry(int a) {
        int r = 0;
        try {
            try {
                r = 12 / a;
            } catch (ArithmeticException e) {
                r = -3;
            }
        } finally {
            try {
                check(a);
                mark(1);
            } catch (IllegalStateException e) {
                mark(2);
            }
        }
        return r;
    }

    static int returnsThrough(int a) {
        try {
            if (a > 2) {
                return a * 5;
            }
            mark(3);
        } catch (RuntimeException e) {
            mark(4);
        } finally {
            try {
                check(a);
            } catch (IllegalStateException e) {
                mark(5);
            }
        }
        return a;
    }

    static int lockInFinally(int n) {
        int s = 0;
        for (int i = 0; i < n; i++) {
            try {
                if (i == 3) {
                    break;
                }
                s += check(i);
            } catch (IllegalStateException e) {
                s += 100;
            } finally {
                synchronized (LOCK) {
                    mark(6);
                }
            }
        }
        return s;
    }

    public static void main(String[] args) {
        for (int a = 0; a < 5; a++) {
            log = 0;
            System.out.println(bodyEndsInTry(a) + " " + log);
            log = 0;
            System.out.println(returnsThrough(a) + " " + log);
            log = 0;
            System.out.println(lockInFinally(a) + " " + log);
        }
    }
}
