// Conditions whose inner && or || spreads over lines: the tests of the
// inner group lie two lines or more apart, and the tests before it jump
// past the whole group.
public class SpreadConditions {
    static int calls;

    static int size(String s) {
        calls++;
        return s.length();
    }

    static boolean test(boolean v) {
        calls++;
        return v;
    }

    static String classify(Object value) {
        String r;
        if (value instanceof Long
            || value instanceof Double
            || (value instanceof String

                && size((String) value) == 2)) {
            r = "wide";
        } else {
            r = "narrow";
        }
        return r;
    }

    static int weigh(boolean a, boolean b, boolean c, boolean d) {
        int w = 1;
        if (test(a) && test(b)
            && (test(c)

                || test(d))) {
            w += 10;
        } else {
            w += 20;
        }
        return w * 3;
    }

    static boolean supports(int size, int method, boolean a, boolean b) {
        return size != -1
            || method == 8
            || test(a) && test(b)

                && method == 0;
    }

    public static void main(String[] args) {
        Object[] values = {1L, 2.0, "ab", "abc", 7, null, 'c'};
        for (Object value : values) {
            calls = 0;
            System.out.println(value + " " + classify(value) + " " + calls);
        }
        for (int m = 0; m < 16; m++) {
            calls = 0;
            int w = weigh((m & 1) != 0, (m & 2) != 0, (m & 4) != 0, (m & 8) != 0);
            System.out.println(m + " " + w + " " + calls);
        }
        for (int m = 0; m < 32; m++) {
            calls = 0;
            boolean s = supports((m & 1) != 0 ? 5 : -1, (m & 2) != 0 ? 8 : (m & 4) != 0 ? 0 : 3,
                (m & 8) != 0, (m & 16) != 0);
            System.out.println(m + " " + s + " " + calls);
        }
    }
}
