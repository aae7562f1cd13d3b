// break and continue leaving try and catch blocks with a finally, in for,
// while and for(;;) loops, and a labelled break through two finally blocks.
public class FinallyLoops {
    static int log;

    static void g() {
        log = log * 3 + 1;
    }

    static int forLoop(int n) {
        int sum = 0;
        for (int i = 0; i < n; i++) {
            try {
                if (i == 5) {
                    break;
                }
                if (i % 2 == 1) {
                    continue;
                }
                sum += i;
            } finally {
                g();
            }
        }
        return sum;
    }

    static int whileLoop(int n) {
        int i = 0;
        int sum = 0;
        while (i < n) {
            i++;
            try {
                if (i == 3) {
                    throw new IllegalStateException("three");
                }
                sum += i;
            } catch (IllegalStateException e) {
                if (n > 4) {
                    continue;
                }
                break;
            } finally {
                g();
            }
        }
        return sum;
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
                log++;
            }
        }
        return i;
    }

    static int labelled(int n) {
        int count = 0;
        outer:
        for (int i = 0; i < n; i++) {
            try {
                for (int j = 0; j < n; j++) {
                    try {
                        count++;
                        if (i + j == 3) {
                            break outer;
                        }
                    } finally {
                        log += 2;
                    }
                }
            } finally {
                log += 5;
            }
        }
        return count;
    }

    public static void main(String[] args) {
        for (int n = 0; n < 7; n++) {
            log = 0;
            System.out.println(forLoop(n));
            System.out.println(whileLoop(n));
            System.out.println(forever(n));
            System.out.println(labelled(n));
            System.out.println(log);
        }
    }
}
