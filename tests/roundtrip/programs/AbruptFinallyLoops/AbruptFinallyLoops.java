// Finally blocks that cannot complete normally inside loops: the finally
// continues or breaks the loop, and ecj lets its code run on into the
// loop's increment or the code after the loop.
public class AbruptFinallyLoops {
    static int log;

    static int check(int a) {
        if (a == 2) {
            throw new IllegalStateException("two");
        }
        log = log + a;
        return a * 3;
    }

    @SuppressWarnings("finally")
    static int continuesLoop(int n) {
        int s = 0;
        for (int i = 0; i < n; i++) {
            try {
                s = s + check(i);
            } finally {
                s = s + 1;
                continue;
            }
        }
        return s;
    }

    @SuppressWarnings("finally")
    static int breaksLoop(int n) {
        int s = 0;
        while (s < n) {
            try {
                s = s + check(s + 1);
            } finally {
                s = s + 10;
                break;
            }
        }
        return s;
    }

    public static void main(String[] args) {
        for (int a = 0; a < 4; a++) {
            log = 0;
            System.out.println(a + ": " + continuesLoop(a) + " " + breaksLoop(a) + " " + log);
        }
    }
}
