public class FinallyContinueLoopEnd {
    static void check(int i, int k) {
        if (i % k == 0) throw new IllegalStateException("t" + i);
    }

    // the finally's continue swallows the exception of the try body
    static int whileTop(int n, int k) {
        int i = 0, s = 0;
        while (i < n) {
            i++;
            try {
                check(i, k);
                s += i;
            } finally {
                s += 10;
                continue;
            }
        }
        return s;
    }

    static int forStep(int n, int k) {
        int s = 0;
        for (int i = 1; i <= n; i++) {
            try {
                check(i, k);
                s += i * 2;
            } finally {
                s += 100;
                continue;
            }
        }
        return s;
    }

    static int doWhile(int n, int k) {
        int i = 0, s = 0;
        do {
            i++;
            try {
                check(i, k);
                s += i;
            } finally {
                s += 1000;
                continue;
            }
        } while (i < n);
        return s;
    }

    static String withCatch(int n, int k) {
        StringBuilder b = new StringBuilder();
        int i = 0;
        while (i < n) {
            i++;
            try {
                check(i, k);
                if (i == 2) throw new RuntimeException("r" + i);
                b.append(i);
            } catch (IllegalStateException e) {
                b.append('c');
                if (i == 4) throw new IllegalArgumentException("a" + i);
            } finally {
                b.append('f');
                continue;
            }
        }
        return b.toString();
    }

    static int breakOut(int n, int k) {
        int i = 0, s = 0;
        while (i < n) {
            i++;
            try {
                check(i, k);
                s += i;
            } finally {
                s += 10;
                break;
            }
        }
        return s * 100 + i;
    }

    static int condContinue(int n, int k) {
        int i = 0, s = 0;
        while (i < n) {
            i++;
            try {
                check(i, k);
                s += i;
            } finally {
                s += 10;
                if (i < 5) continue;
                s += 1;
            }
        }
        return s;
    }

    static Object run(int which, int n, int k) {
        switch (which) {
            case 0: return whileTop(n, k);
            case 1: return forStep(n, k);
            case 2: return doWhile(n, k);
            case 3: return withCatch(n, k);
            case 4: return breakOut(n, k);
            default: return condContinue(n, k);
        }
    }

    public static void main(String[] args) {
        String[] names = { "while", "for", "do", "catch", "break", "cond" };
        int[][] inputs = { {0, 7}, {1, 7}, {3, 7}, {3, 2}, {6, 3}, {7, 1}, {8, 4} };
        for (int[] in : inputs) {
            StringBuilder line = new StringBuilder(in[0] + "," + in[1]);
            for (int w = 0; w < names.length; w++) {
                String r;
                try {
                    r = String.valueOf(run(w, in[0], in[1]));
                } catch (RuntimeException e) {
                    r = e.getClass().getSimpleName() + ":" + e.getMessage();
                }
                line.append(' ').append(names[w]).append('=').append(r);
            }
            System.out.println(line);
        }
    }
}
