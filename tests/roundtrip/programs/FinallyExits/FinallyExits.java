// Every way out of a try or catch block with a finally whose copies stand
// on each exit path: if/else and switch branches that end the try, a
// conditional normal exit in for(;;), a continue in a catch to a loop
// condition of several instructions, a normal exit that jumps over a
// return, returns through two nested finally blocks, and a finally that
// holds its own try/catch.
public class FinallyExits {
    static int log;

    static int ifElse(int a) {
        try {
            if (a > 1) {
                log += 3;
            } else {
                log += 7;
            }
        } finally {
            log *= 2;
        }
        return log;
    }

    static int cases(int a) {
        try {
            switch (a) {
            case 1:
                log += 1;
                break;
            case 2:
                log += 2;
                break;
            default:
                log += 9;
            }
        } finally {
            log *= 3;
        }
        return log;
    }

    static int forever(int n) {
        int i = 0;
        for (;;) {
            try {
                i++;
                if (i > n) {
                    break;
                }
            } finally {
                log += 2;
            }
        }
        return i;
    }

    static int continueInCatch(int n) {
        int i = 0;
        int sum = 0;
        while (i < n * 2) {
            i++;
            try {
                if (i % 3 == 0) {
                    throw new IllegalStateException();
                }
                sum += i;
            } catch (IllegalStateException e) {
                if (i < n) {
                    continue;
                }
                break;
            } finally {
                log += 1;
            }
        }
        return sum;
    }

    static int returnBreakContinue(int n) {
        int s = 0;
        for (int i = 0; i < n; i++) {
            try {
                s += 10 / (i - 2);
                if (s > 100) {
                    return s;
                }
            } catch (ArithmeticException e) {
                if (n > 3) {
                    break;
                }
                continue;
            } finally {
                log += i;
            }
            s++;
        }
        return s;
    }

    static int twoFinally(int a) {
        try {
            try {
                if (a > 1) {
                    return a * 2;
                }
                log += 1;
            } finally {
                log *= 10;
            }
            log += 3;
        } finally {
            log = log * 10 + 4;
        }
        return a;
    }

    static int catchInFinally(int a) {
        int r = 0;
        try {
            r = 10 / a;
        } catch (ArithmeticException e) {
            r = -1;
        } finally {
            try {
                log += 5;
                if (a == 2) {
                    throw new IllegalStateException();
                }
            } catch (IllegalStateException e) {
                log += 60;
            }
        }
        return r;
    }

    public static void main(String[] args) {
        for (int a = 0; a < 5; a++) {
            log = 0;
            System.out.println(ifElse(a) + " " + cases(a) + " " + log);
            log = 0;
            System.out.println(forever(a) + " " + log);
            log = 0;
            System.out.println(continueInCatch(a) + " " + log);
            log = 0;
            System.out.println(returnBreakContinue(a + 1) + " " + log);
            log = 0;
            System.out.println(twoFinally(a) + " " + log);
            log = 0;
            System.out.println(catchInFinally(a) + " " + log);
        }
    }
}
