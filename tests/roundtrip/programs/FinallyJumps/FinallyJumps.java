// Finally blocks that end in break or continue: the jump drops the pending
// exception, a return or a break of the try body. Locals of the finally
// block, a catch before it, a labelled loop and a do-while.
public class FinallyJumps {
    static StringBuilder log = new StringBuilder();

    static int check(int a) {
        if (a % 3 == 2) {
            throw new IllegalStateException("bad");
        }
        log.append(a);
        return a;
    }

    @SuppressWarnings("finally")
    static int ownLocal(int n) {
        int s = 0;
        for (int i = 0; i < n; i++) {
            try {
                s += check(i);
            } finally {
                int d = i * 10;
                s += d;
                continue;
            }
        }
        return s;
    }

    @SuppressWarnings("finally")
    static int withCatch(int n) {
        int s = 0;
        int i = 0;
        while (i < n) {
            i++;
            try {
                s += check(i + n);
            } catch (IllegalStateException e) {
                s += 100;
            } finally {
                s += 1000;
                log.append('x');
                break;
            }
        }
        return s * 10 + i;
    }

    @SuppressWarnings("finally")
    static int labelled(int n) {
        int s = 0;
        outer:
        for (int i = 0; i < n; i++) {
            for (int j = 0; j < 3; j++) {
                try {
                    s += check(i + j);
                } finally {
                    s++;
                    continue outer;
                }
            }
            s += 500;
        }
        return s;
    }

    @SuppressWarnings("finally")
    static int breakInDo(int n) {
        int s = 0;
        do {
            try {
                s += check(n);
            } finally {
                log.append('f');
                break;
            }
        } while (s < 100);
        return s + 1;
    }

    public static void main(String[] args) {
        for (int a = 0; a < 6; a++) {
            log.setLength(0);
            System.out.println(a + ": " + ownLocal(a) + " " + withCatch(a) + " " + labelled(a) + " "
                    + breakInDo(a) + " " + log);
        }
    }
}
