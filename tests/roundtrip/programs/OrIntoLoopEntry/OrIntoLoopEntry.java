// An if whose then-branch starts with a while loop, tested by ||: ecj jumps
// from the first operand straight to the loop's test, past the goto that
// enters the loop from the last operand.
public class OrIntoLoopEntry {
    static int skip(String s, int i) {
        int kind;
        char c = i < s.length() ? s.charAt(i) : ' ';
        if (c == 'a' || c == '_') {
            while (i < s.length() && s.charAt(i) == c) {
                i++;
            }
            kind = 1;
        } else {
            kind = c == ' ' ? 0 : 2;
            i++;
        }
        return kind * 100 + i;
    }

    static String steps(int n, int limit) {
        StringBuilder sb = new StringBuilder();
        if (n < 0 || n > limit) {
            while (n < 0) {
                n += limit;
                sb.append('+');
            }
            while (n > limit) {
                n -= limit;
                sb.append('-');
            }
        } else {
            sb.append('=');
        }
        return sb.append(n).toString();
    }

    // Runs of tests that also go elsewhere (&& inside ||, a later else-if).
    static int mixed(int a, int b) {
        int r = 0;
        if ((a > 0 || b > 0) && a != b) {
            for (int i = 0; i < b; i++) {
                r += i;
            }
        } else if (a == 3 || b > 0 && a < 0) {
            while (r < 7) {
                r += a + 1;
            }
        } else {
            r = 99;
        }
        return r;
    }

    public static void main(String[] args) {
        String[] inputs = { "aaab", "__x", "b", "", "a" };
        for (String s : inputs) {
            System.out.print(skip(s, 0) + " " + skip(s, 1) + " ");
        }
        System.out.println();
        int[] ns = { -7, 3, 12, 30, 0 };
        for (int n : ns) {
            System.out.print(steps(n, 5) + " ");
            for (int m : ns) {
                System.out.print(mixed(n, m) + ",");
            }
        }
        System.out.println();
    }
}
