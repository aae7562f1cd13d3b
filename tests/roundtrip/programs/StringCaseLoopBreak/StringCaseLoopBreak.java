import java.util.Arrays;
import java.util.List;

// A String switch as the last statement of a loop body whose case only
// breaks: ecj's equals test for that case jumps straight on to the loop's
// next round, where the switch ends. Without a default, a case that
// continues the loop before statements after the switch goes the same way. A case that continues the loop while
// the switch is followed by more statements keeps its continue.
public class StringCaseLoopBreak {
    static int arrayLoop(String[] toks) {
        int r = 0;
        for (String t : toks) {
            switch (t) {
            case "a":
                r++;
                break;
            case "b":
                break;
            default:
                r--;
            }
        }
        return r;
    }

    static int listLoop(List<String> toks) {
        int r = 0;
        for (String t : toks) {
            switch (t) {
            case "x":
                break;
            case "y":
                r += 10;
                break;
            default:
                r += 100;
            }
        }
        return r;
    }

    static int noDefault(String[] toks) {
        int r = 0;
        int i = 0;
        while (i < toks.length) {
            String t = toks[i++];
            switch (t) {
            case "a":
                r += 3;
                break;
            case "b":
                break;
            case "c":
                r *= 2;
            }
        }
        return r;
    }

    static int continueNoDefault(String[] toks) {
        int r = 0;
        for (String t : toks) {
            switch (t) {
            case "a":
                r++;
                break;
            case "b":
                continue;
            }
            r += 1000;
        }
        return r;
    }

    static int insideIf(String[] toks) {
        int r = 0;
        int n = toks.length;
        while (n-- > 0) {
            if (n % 2 == 0) {
                switch (toks[n]) {
                case "a":
                    r += 7;
                    break;
                case "c":
                    break;
                default:
                    r -= 2;
                }
            }
        }
        return r;
    }

    static int breakBeforeTail(String[] toks) {
        int r = 0;
        for (int i = 0; i < toks.length; i++) {
            switch (toks[i]) {
            case "a":
                r++;
                break;
            case "b":
                break;
            default:
                r--;
            }
            r *= 3;
        }
        return r;
    }

    public static void main(String[] args) {
        String[][] inputs = {{}, {"a"}, {"b"}, {"c"}, {"a", "b", "c", "a"}, {"x", "y", "b", "x", "z"},
                             {"b", "b", "a", "c", "c", "q"}};
        for (String[] in : inputs) {
            System.out.println(Arrays.toString(in) + " " + arrayLoop(in) + " " + listLoop(Arrays.asList(in)) + " "
                               + noDefault(in) + " " + continueNoDefault(in) + " " + insideIf(in) + " "
                               + breakBeforeTail(in));
        }
    }
}
