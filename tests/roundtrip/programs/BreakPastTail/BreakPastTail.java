import java.util.ArrayDeque;
import java.util.Arrays;

// A loop closed by its test at the bottom, with a jump from its body past
// the code its test falls into (while (true) { ... break; ... if (c) return
// ...; }); a loop left at the top; an empty if on an or-condition of calls
// before a statement.
public class BreakPastTail {
    static int calls;

    static int search(int[] values, int wanted) {
        int i = 0;
        while (true) {
            if (i >= values.length) {
                break;
            }
            if (values[i] == wanted) {
                return i;
            }
            i++;
        }
        if (wanted > 3) {
            return -2;
        }
        return -1;
    }

    static int scan(int[] values, int limit) {
        int i = 0;
        int sum = 0;
        while (true) {
            sum += values[i % values.length];
            if (sum > limit) {
                break;
            }
            i++;
            if (i > 20) {
                return -i;
            }
        }
        if (i > 2) {
            return i * 100;
        }
        return sum;
    }

    static boolean mark(boolean v) {
        calls++;
        return v;
    }

    static String removeCalls(ArrayDeque<String> queue, boolean a, boolean b, String s) {
        calls = 0;
        if (mark(a) || mark(b));
        boolean removed = queue.removeLastOccurrence(s);
        return removed + " " + calls;
    }

    public static void main(String[] args) {
        int[] values = {4, 7, 1, 9};
        for (int a = 0; a < 5; a++) {
            System.out.println(search(values, a * 2 + 1));
            System.out.println(search(values, a + 5));
            System.out.println(scan(values, a * 9));
            System.out.println(scan(values, a * 40));
            System.out.println(removeCalls(new ArrayDeque<>(Arrays.asList("x", "z")), a > 2, a == 1, "z"));
        }
    }
}
