// An if-else whose then-block ends in a try/catch: the try and its catch
// both jump past the else, so the else is no part of the then-block's way on.
public class TryThenElse {
    static String collect(String[] names, boolean[] parsed, int[] counts) {
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < names.length; i++) {
            String value = names[i];
            if (parsed[i]) {
                if (counts[i] == 0) {
                    try {
                        b.append(Integer.parseInt(value));
                    } catch (RuntimeException e) {
                        b.append('?');
                    }
                }
            } else if (!("yes".equals(value) || "true".equals(value) || "1".equals(value))) {
                continue;
            }
            b.append('[').append(value).append(']');
        }
        return b.toString();
    }

    static int pick(String s, boolean strict) {
        int r;
        if (strict) {
            try {
                r = Integer.parseInt(s);
            } catch (NumberFormatException e) {
                return -1;
            }
        } else {
            r = s.length();
        }
        return r * 2;
    }

    public static void main(String[] args) {
        String[] names = {"1", "x", "yes", "no", "3", "true", "7"};
        boolean[] parsed = {true, true, false, false, true, false, true};
        int[][] counts = {{0, 0, 0, 0, 1, 0, 0}, {1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0}};
        for (int k = 0; k < counts.length; k++)
            System.out.println(collect(names, parsed, counts[k]));
        for (int k = 0; k < names.length; k++)
            System.out.println(names[k] + " " + pick(names[k], true) + " " + pick(names[k], false));
    }
}
