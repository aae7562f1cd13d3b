// Loop shapes: while, do-while, while (true) left by break, for with two
// updates, with none, without init, for (;;), nested loops, bodies ending in
// return and in throw, if (c) continue, and an endless empty loop that is
// never called.
public class LoopForms {
    static int whileLoop(int n) {
        int s = 0;
        while (n > 0) {
            s = s + n;
            n--;
        }
        return s;
    }

    static int doWhileLoop(int n) {
        int c = 0;
        do {
            c++;
            n = n / 2;
        } while (n > 0);
        return c;
    }

    static int trueWithBreak(int n) {
        int i = 0;
        while (true) {
            if (i * i > n) {
                break;
            }
            i++;
        }
        return i;
    }

    static int twoUpdates() {
        int s = 0;
        for (int i = 0, j = 9; i < j; i++, j--) {
            s = s + i * j;
        }
        return s;
    }

    static int noUpdate(int n) {
        int s = 0;
        for (int i = 0; i < n;) {
            s = s + i;
            i = i + 3;
        }
        return s;
    }

    static int noInit(int i) {
        int s = 0;
        for (; i < 10; i++) {
            s = s + i;
        }
        return s;
    }

    static int forever(int n) {
        int k = 0;
        for (;;) {
            k = k + 7;
            if (k > n) {
                return k;
            }
        }
    }

    static int nested(int n) {
        int s = 0;
        for (int i = 0; i < n; i++) {
            int j = 0;
            while (j < i) {
                s = s + j;
                j++;
            }
        }
        return s;
    }

    static int firstNegative(int[] a) {
        for (int i = 0; i < a.length; i++) {
            if (a[i] < 0) {
                return i;
            }
        }
        return -1;
    }

    static int checked(int n) {
        int i = 0;
        while (i < n) {
            if (i > 100) {
                throw new IllegalStateException("too many");
            }
            i = i + 10;
        }
        return i;
    }

    static int skipOdd(int n) {
        int s = 0;
        for (int i = 0; i < n; i++) {
            if (i % 2 == 1) {
                continue;
            }
            s = s + i;
        }
        return s;
    }

    static int separateInit(int n) {
        int i = 0;
        int s = 0;
        while (i < n) {
            s = s + i;
            i++;
        }
        return s;
    }

    static void spin() {
        while (true);
    }

    public static void main(String[] args) {
        System.out.println(whileLoop(5));
        System.out.println(doWhileLoop(37));
        System.out.println(trueWithBreak(50));
        System.out.println(twoUpdates());
        System.out.println(noUpdate(20));
        System.out.println(noInit(4));
        System.out.println(forever(30));
        System.out.println(nested(6));
        System.out.println(firstNegative(new int[] {3, 1, -4, 1}));
        System.out.println(checked(55));
        System.out.println(skipOdd(9));
        System.out.println(separateInit(7));
    }
}
