// A loop inside a synchronized block left both by a break (to the block's
// monitor exit) and by a return.
public class SyncLoopExits {
    static final Object lock = new Object();
    static int counter;

    static int loop(int n) {
        synchronized (lock) {
            while (true) {
                counter++;
                if (counter >= n) {
                    break;
                }
                if (counter % 7 == 6) {
                    return -counter;
                }
            }
        }
        return counter;
    }

    public static void main(String[] args) {
        for (int n = 1; n < 20; n += 4) {
            counter = 0;
            System.out.println(loop(n) + " " + counter);
        }
    }
}
