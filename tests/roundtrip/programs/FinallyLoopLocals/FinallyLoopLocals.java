// finally blocks whose loops and comparisons use the block's own variables:
// javac gives each copy other slots, and a slot past 3 takes a longer
// instruction, so each copy's jumps span other distances.
public class FinallyLoopLocals {
    static StringBuilder log = new StringBuilder();

    static int counted(int[] a) throws Exception {
        try {
            if (a.length > 1) {
                return a[1];
            }
            throw new Exception("short");
        } finally {
            for (int i = 0; i < a.length; i++) {
                log.append(a[i]);
            }
        }
    }

    static String exits(int n, int stop) {
        String r = "r";
        try {
            if (n == stop) {
                return r + "=";
            }
            r += n;
        } finally {
            int k = 0;
            int limit = n;
            while (k < limit) {
                if (k == stop) {
                    break;
                }
                k += 2;
            }
            if (k > 3) {
                log.append('k').append(k);
            }
            log.append(';');
        }
        return r;
    }

    static int caught(int x) {
        int v = 0;
        try {
            v = 100 / x;
        } catch (ArithmeticException e) {
            v = -1;
        } finally {
            int lo = v;
            int hi = x;
            if (lo > hi) {
                log.append('>');
            } else if (lo == hi) {
                log.append('=');
            }
        }
        return v;
    }

    public static void main(String[] args) {
        int[][] inputs = { {}, {4}, {1, 9}, {5, 8, 0} };
        for (int[] a : inputs) {
            log.setLength(0);
            String r;
            try {
                r = "ok " + counted(a);
            } catch (Exception e) {
                r = e.getMessage();
            }
            System.out.println(r + " log " + log);
        }
        for (int n = 0; n < 8; n += 3) {
            for (int stop = 0; stop < 7; stop += 2) {
                log.setLength(0);
                System.out.println(exits(n, stop) + " log " + log);
            }
        }
        for (int x = -2; x < 12; x += 3) {
            log.setLength(0);
            System.out.println(caught(x) + " log " + log);
        }
    }
}
