import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

// finally blocks that hold a loop: the handler's copy of the loop leaves to
// the rethrow, which is where the finally block ends.
public class FinallyHoldsLoop {
    static StringBuilder log = new StringBuilder();

    static int pad(int[] a) throws Exception {
        try {
            if (a.length > 1) {
                return a[1];
            }
            throw new Exception("short");
        } finally {
            while (log.length() < 3) {
                log.append('x');
            }
        }
    }

    static String each(List<Integer> items, int stop) {
        List<Integer> seen = new ArrayList<>();
        try {
            for (int v : items) {
                if (v == stop) {
                    return "stop" + v;
                }
                seen.add(v * 2);
            }
            throw new IllegalStateException("none of " + seen.size());
        } finally {
            for (Integer s : seen) {
                log.append(s).append(',');
            }
        }
    }

    static int inLoop(int[] a) {
        int total = 0;
        for (int i = 0; i < a.length; i++) {
            try {
                if (a[i] < 0) {
                    break;
                }
                if (a[i] == 0) {
                    continue;
                }
                total += a[i];
            } finally {
                while (total > 10) {
                    total -= 7;
                    log.append('-');
                }
            }
        }
        return total;
    }

    public static void main(String[] args) {
        int[][] inputs = { {}, {4}, {1, 9}, {5, 8, 0, 6}, {3, 0, -1, 9} };
        for (int[] a : inputs) {
            log.setLength(0);
            String r;
            try {
                r = "ok " + pad(a);
            } catch (Exception e) {
                r = e.getMessage();
            }
            r += " " + inLoop(a);
            List<Integer> items = new ArrayList<>();
            for (int v : a) {
                items.add(v);
            }
            try {
                r += " " + each(items, 8);
            } catch (IllegalStateException e) {
                r += " " + e.getMessage();
            }
            System.out.println(Arrays.toString(a) + " -> " + r + " log " + log);
        }
    }
}
