// Endless loops whose body starts with a try/catch/finally: the try body
// and a catch both continue the loop, jumping to the try's first
// instruction after their copy of the finally code.
public class CatchContinueTryHead {
    static StringBuilder log = new StringBuilder();

    static int step(int a) {
        if (a % 4 == 1) {
            throw new IllegalStateException("state");
        }
        if (a % 5 == 3) {
            throw new IllegalArgumentException("arg");
        }
        return a * 2;
    }

    static int oneCatch(int n) {
        int a = 0;
        int s = 0;
        while (true) {
            try {
                a++;
                if (a > n) break;
                if (a % 3 == 0) continue;
                s += step(a);
            } catch (IllegalStateException e) {
                log.append('c');
                continue;
            } finally {
                log.append('f');
            }
            s++;
        }
        return s;
    }

    static int twoCatches(int n) {
        int a = 0;
        int s = 0;
        for (;;) {
            try {
                a++;
                if (a % 2 == 0) continue;
                if (a > n) return s;
                s += step(a);
            } catch (IllegalStateException e) {
                s += 100;
                continue;
            } catch (IllegalArgumentException e) {
                if (a > 2) {
                    continue;
                }
                s += 1000;
            } finally {
                int d = a % 3;
                s += d;
            }
            log.append(a);
        }
    }

    public static void main(String[] args) {
        for (int n = 0; n < 8; n++) {
            log.setLength(0);
            System.out.println(n + ": " + oneCatch(n) + " " + twoCatches(n) + " " + log);
        }
    }
}
