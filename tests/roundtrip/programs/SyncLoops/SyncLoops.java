// Loops inside synchronized blocks: a while (true) left only by return,
// a do-while, a while, and a synchronized block as a loop's whole body. The
// loop's back edge stays inside the block (javac: a goto before the handler;
// ecj: the handler keeps the exception on the stack).
public class SyncLoops {
    final Object lock = new Object();
    int count;

    int drain(int n) {
        synchronized (lock) {
            while (true) {
                count += n;
                n--;
                if (n <= 0) {
                    return count;
                }
            }
        }
    }

    int waitFor(int n) {
        synchronized (lock) {
            while (true) {
                if (count > n) {
                    return count;
                }
                count += 3;
            }
        }
    }

    int around(int n) {
        int s = 0;
        while (n-- > 0) {
            synchronized (lock) {
                s += n;
            }
        }
        return s;
    }

    int drainLoop(int n) {
        int steps = 0;
        synchronized (lock) {
            while (n > 0) {
                steps += n;
                n -= 2;
            }
        }
        return steps;
    }

    public static void main(String[] args) {
        SyncLoops f = new SyncLoops();
        for (int a = 0; a < 5; a++) {
            System.out.println(f.drain(a));
            System.out.println(f.waitFor(a * 7));
            System.out.println(f.around(a));
            System.out.println(f.drainLoop(a));
        }
    }
}
