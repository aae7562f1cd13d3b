// Finally blocks that end in continue or break and whose code runs straight
// on into the loop's test, its increment or the code after the loop: the
// exception of the try (and of its catches) is dropped, and nothing marks
// where the finally code ends.
public class FinallyRunsOn {
    static StringBuilder log = new StringBuilder();

    static int check(int a) {
        if (a % 3 == 1) {
            throw new IllegalArgumentException("one");
        }
        log.append(a);
        return a;
    }

    @SuppressWarnings("finally")
    static int intoIncrement(int n) {
        int s = 0;
        for (int i = 0; i < n; i++) {
            try {
                s += check(i);
            } finally {
                int d = i * 2;
                s += d;
                continue;
            }
        }
        return s;
    }

    @SuppressWarnings("finally")
    static int doWhile(int n) {
        int s = 0;
        do {
            try {
                s += check(s + n);
            } finally {
                s += 5;
                continue;
            }
        } while (s < 3 * n);
        return s;
    }

    @SuppressWarnings("finally")
    static int afterLoop(int n) {
        int s = 1;
        while (s < n) {
            try {
                s += check(n);
            } finally {
                log.append('b');
                break;
            }
        }
        s *= 3;
        return s;
    }

    @SuppressWarnings("finally")
    static int innerLoopThrows(int n) {
        int s = 0;
        for (int i = 0; i < n; i++) {
            try {
                for (int j = 0; j < 4; j++) {
                    if (j == i) {
                        throw new IllegalStateException("at " + j);
                    }
                    s += check(j);
                }
            } finally {
                s += 100;
                continue;
            }
        }
        return s;
    }

    @SuppressWarnings("finally")
    static int catchesContinue(int n) {
        int s = 0;
        for (int i = 0; i < n; i++) {
            try {
                s += check(i + 1);
            } catch (IllegalArgumentException e) {
                s += 1000;
            } catch (RuntimeException e) {
                log.append('r');
            } finally {
                s += 7;
                continue;
            }
        }
        return s;
    }

    @SuppressWarnings("finally")
    static int catchBreaks(int n) {
        int s = 2;
        while (s < 50) {
            try {
                s += check(s + n);
            } catch (IllegalArgumentException e) {
                s += 20;
                log.append('c');
            } finally {
                s *= 2;
                break;
            }
        }
        return s + 1;
    }

    public static void main(String[] args) {
        for (int n = 0; n < 6; n++) {
            log.setLength(0);
            System.out.println(n + ": " + intoIncrement(n) + " " + doWhile(n) + " "
                    + afterLoop(n) + " " + innerLoopThrows(n) + " " + catchesContinue(n) + " " + catchBreaks(n) + " " + log);
        }
    }
}
