// Finally blocks that hold an if and end in break or continue: the jump
// drops a pending exception or the try body's own exit; the if decides what
// the finally adds first.
public class FinallyJumpIf {
    static StringBuilder log = new StringBuilder();

    static int check(int a) {
        if (a % 4 == 3) {
            throw new IllegalStateException("bad");
        }
        log.append(a);
        return a;
    }

    @SuppressWarnings("finally")
    static int continues(int n) {
        int s = 0;
        for (int i = 0; i < n; i++) {
            try {
                s += check(i);
            } finally {
                if (i % 2 == 0) {
                    s += 10;
                } else {
                    log.append('o');
                }
                continue;
            }
        }
        return s;
    }

    @SuppressWarnings("finally")
    static int breaks(int n) {
        int s = 0;
        int i = 0;
        while (i < n) {
            i++;
            try {
                s += check(i + n);
            } catch (IllegalStateException e) {
                s += 100;
            } finally {
                if (s > 5) {
                    log.append('b');
                    break;
                }
                s += 1;
                break;
            }
        }
        return s * 10 + i;
    }

    // The finally code itself may throw; an if without else continues early.
    @SuppressWarnings("finally")
    static int throwsInFinally(int n) {
        int s = 0;
        for (int i = 0; i < n; i++) {
            try {
                s += check(i * 5);
            } finally {
                if (i == 2) {
                    s += 7;
                    continue;
                }
                s += check(i + 1);
                continue;
            }
        }
        return s;
    }

    // One if breaks, the end continues.
    @SuppressWarnings("finally")
    static int twoWays(int n) {
        int s = 0;
        for (int i = 0; i < n; i++) {
            try {
                s += check(i);
            } finally {
                if (s > 6) {
                    break;
                }
                s++;
                continue;
            }
        }
        return s;
    }

    static String run(int k, int a) {
        try {
            return String.valueOf(k == 0 ? continues(a) : k == 1 ? breaks(a) : k == 2 ? throwsInFinally(a) : twoWays(a));
        } catch (IllegalStateException e) {
            return e.getMessage();
        }
    }

    public static void main(String[] args) {
        for (int a = 0; a < 8; a++) {
            log.setLength(0);
            System.out.println(a + ": " + run(0, a) + " " + run(1, a) + " " + run(2, a) + " " + run(3, a) + " " + log);
        }
    }
}
