import java.util.Arrays;

// A String switch followed by more statements of the loop body, whose case
// continues the loop: ecj's equals test for that case jumps straight on to
// the loop's next round, past the statements after the switch. The case
// must keep its continue (a break would run the statements after the
// switch).
public class StringCaseContinueTail {
    static int continueBeforeTail(String[] toks) {
        int r = 0;
        for (String t : toks) {
            switch (t) {
            case "a":
                r++;
                break;
            case "b":
                continue;
            default:
                r--;
            }
            r += 1000;
        }
        return r;
    }

    public static void main(String[] args) {
        String[][] inputs = {{}, {"a"}, {"b"}, {"c"}, {"a", "b", "c", "a"}, {"b", "b", "a", "c", "c", "q"}};
        for (String[] in : inputs) {
            System.out.println(Arrays.toString(in) + " " + continueBeforeTail(in));
        }
    }
}
