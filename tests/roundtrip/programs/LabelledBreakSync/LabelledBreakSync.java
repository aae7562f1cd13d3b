// Labelled breaks and continues out of loops inside a synchronized block, a
// switch and a try, from a loop around them: they leave or continue that
// loop, not only the statement around the inner loop.
public class LabelledBreakSync {
    static final Object lock = new Object();
    static int f(int n) {
        int count = 0;
        outer:
        for (int i = 0; i < n; i++) {
            synchronized (lock) {
                for (int j = 0; j < n; j++) {
                    count++;
                    if (i + j == 3) break outer;
                }
            }
            count += 10;
        }
        return count;
    }
    static int g(int n) {
        int count = 0;
        outer:
        for (int i = 0; i < n; i++) {
            switch (i % 3) {
                case 0:
                    for (int j = 0; j < n; j++) {
                        count++;
                        if (i + j == 4) break outer;
                    }
                    break;
                case 1:
                    count += 5;
                    break;
                default:
                    try {
                        if (i > 4) break outer;
                        count += 2;
                    } finally {
                        count += 1000;
                    }
            }
            count += 10;
        }
        return count;
    }
    static int h(int n) {
        int count = 0;
        outer:
        while (count < 1000) {
            try {
                do {
                    count += 3;
                    if (count % 7 == 0) continue outer;
                    if (count > n) break outer;
                } while (count % 5 != 0);
            } catch (RuntimeException e) {
                count = -1;
            }
            count++;
        }
        return count;
    }
    public static void main(String[] a) { for (int n = 0; n < 9; n++) System.out.println(f(n) + " " + g(n) + " " + h(n * 10)); }
}
