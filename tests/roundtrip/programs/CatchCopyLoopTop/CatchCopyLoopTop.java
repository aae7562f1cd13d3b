// ecj: a try/catch/finally at the end of a while (true) loop whose first
// statement is its exit test: the catch block's copy of the finally code
// leads straight back to the loop's top, as the copy after the rethrow does.
public class CatchCopyLoopTop {
    static StringBuilder log = new StringBuilder();

    static int f(int k) {
        if (k % 3 == 0) throw new IllegalStateException("k" + k);
        return k;
    }

    static int run(int n) {
        int i = 0;
        int s = 0;
        while (true) {
            if (i >= n) break;
            i++;
            try {
                s += f(i);
            } catch (IllegalStateException e) {
                log.append('c');
            } finally {
                if (i % 2 == 0) log.append('-');
            }
        }
        return s;
    }

    static int plainFinally(int n) {
        int i = 0;
        int s = 0;
        while (true) {
            if (i >= n) break;
            i++;
            try {
                s += f(i);
            } catch (IllegalStateException e) {
                log.append(e.getMessage());
            } finally {
                log.append('.');
            }
        }
        return s;
    }

    public static void main(String[] args) {
        for (int n = 0; n < 8; n += 2) {
            log.setLength(0);
            int r = run(n);
            int p = plainFinally(n);
            System.out.println(n + " " + r + " " + p + " " + log);
        }
    }
}
