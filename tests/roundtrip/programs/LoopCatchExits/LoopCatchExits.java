// Loops that end only by return or throw, whose try blocks have catch
// blocks that return, continue or rethrow: each exit stays in its catch
// block, and nothing follows a loop that cannot complete normally.
public class LoopCatchExits {
    // The catch returns from inside while (true): the loop has no exit
    // but returns.
    static int firstNumber(String[] items) {
        int i = 0;
        while (true) {
            try {
                int v = Integer.parseInt(items[i]);
                if (v > 10) {
                    return v;
                }
                i++;
            } catch (NumberFormatException e) {
                return -i;
            } catch (ArrayIndexOutOfBoundsException e) {
                return -100;
            }
        }
    }

    // The catch returns a value computed from the loop's state, after the
    // try block has its own return.
    static String scan(String s) {
        int pos = 0;
        for (;;) {
            try {
                char c = s.charAt(pos);
                if (c == '.') {
                    return "dot@" + pos;
                }
                pos += 2;
            } catch (StringIndexOutOfBoundsException e) {
                return "end@" + pos;
            }
        }
    }

    // The try holds only the last statement of the loop body; its catch
    // returns, and the loop's other exits are returns too.
    static int rows;

    static int skipSpaces(String s) {
        int i = 0;
        char c = ' ';
        while (true) {
            if (c > ' ') {
                if (c == '#') {
                    return -c;
                }
                return c;
            }
            if (c == '\n') {
                rows++;
            }
            try {
                c = s.charAt(i++);
            } catch (StringIndexOutOfBoundsException e) {
                return -1000 - i;
            }
        }
    }

    // The catch continues on one cause and rethrows otherwise.
    static int countParsed(String[] items) {
        int n = 0;
        int i = 0;
        while (i < items.length) {
            try {
                if (items[i] == null) {
                    return -1;
                }
                n += Integer.parseInt(items[i]);
                i++;
            } catch (RuntimeException e) {
                i++;
                if (e instanceof NumberFormatException) {
                    continue;
                }
                throw e;
            }
        }
        return n;
    }

    // A field-driven loop: the catch skips one kind of failure and
    // rethrows the rest.
    static int pos;

    static boolean advance(String[] items) {
        while (pos < items.length) {
            try {
                if (items[pos].isEmpty()) {
                    return false;
                }
                pos++;
                return true;
            } catch (NullPointerException e) {
                if (pos % 2 == 0) {
                    pos++;
                    continue;
                }
                throw e;
            }
        }
        return true;
    }

    public static void main(String[] args) {
        String[][] inputs = {
            {"1", "2", "30"}, {"1", "x"}, {"3"}, {"x"}, {"11", "12"},
        };
        for (String[] in : inputs) {
            System.out.println(firstNumber(in));
        }
        String[] texts = {"ab.cd", "abcd.", "abc", "", "..."};
        for (String t : texts) {
            System.out.println(scan(t));
        }
        String[] spaced = {"  a", "\n\n #", "   ", "", "\nz"};
        for (String t : spaced) {
            rows = 0;
            System.out.println(skipSpaces(t) + " " + rows);
        }
        String[][] lists = {
            {"1", "2"}, {"1", "a", "4"}, {"1", null, "2"}, {}, {"q"},
        };
        for (String[] in : lists) {
            try {
                System.out.println(countParsed(in));
            } catch (RuntimeException e) {
                System.out.println("threw " + e.getClass().getSimpleName());
            }
        }
        String[][] seqs = {
            {"a", "b"}, {null, "b"}, {"a", null}, {null, null, ""}, {""},
        };
        for (String[] in : seqs) {
            pos = 0;
            StringBuilder sb = new StringBuilder();
            try {
                for (int k = 0; k < 4; k++) {
                    sb.append(advance(in)).append(pos).append(' ');
                }
            } catch (NullPointerException e) {
                sb.append("npe").append(pos);
            }
            System.out.println(sb);
        }
    }
}
