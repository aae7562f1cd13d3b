import java.util.ArrayDeque;
import java.util.Deque;

// A break out of a synchronized block under an || condition: the jump of
// the first test lands on the lock's release before the break.
public class SyncOrBreak {
    private final Object lock = new Object();
    private final Deque<Integer> queue = new ArrayDeque<Integer>();
    private int tick;

    String drain(int max) {
        StringBuilder out = new StringBuilder();
        while (true) {
            Integer t;
            synchronized (lock) {
                if (queue.isEmpty() || tick >= max) break;
                t = queue.poll();
                tick++;
            }
            out.append(t).append(',');
        }
        return out.toString();
    }

    int untilBoth(int[] xs, int stop) {
        int sum = 0;
        int i = 0;
        while (true) {
            synchronized (this) {
                if (i >= xs.length || xs[i] == stop && sum > 0) break;
                sum += xs[i];
            }
            i++;
        }
        return sum * 100 + i;
    }

    public static void main(String[] args) {
        for (int max = 0; max < 6; max += 2) {
            SyncOrBreak s = new SyncOrBreak();
            for (int i = 0; i < 3; i++) s.queue.add(i * 10);
            System.out.println(max + " [" + s.drain(max) + "] left " + s.queue.size() + " until " + s.untilBoth(new int[] { 0, max, 3, max, 5 }, max));
        }
    }
}
