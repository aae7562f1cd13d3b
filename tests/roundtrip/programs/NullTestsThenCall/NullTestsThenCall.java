// A run of tests that jump to the value false of a boolean, then a last
// test whose call takes a ?: or a boolean of && as an argument: the earlier
// tests land in the second value of the outer ?:, and only once they are
// joined with the last test is the outer ?: one expression.
public class NullTestsThenCall {
    private final boolean sensitive;

    NullTestsThenCall(boolean sensitive) {
        this.sensitive = sensitive;
    }

    boolean startsWith(String str, String start) {
        return str != null && start != null && str.regionMatches(!sensitive, 0, start, 0, start.length());
    }

    static boolean same(Object a, Object b) {
        return a == null ? b == null : a.equals(b);
    }

    static boolean region(String tag, String otherTag, int n, int m, boolean dummy, boolean valid) {
        return same(tag, otherTag) && n == m && same(Boolean.valueOf(dummy), Boolean.valueOf(valid && same(tag, "x")));
    }

    int count;

    boolean counted(String s) {
        return s != null && s.length() > 1 && s.startsWith(count++ > 2 ? "a" : "b");
    }

    public static void main(String[] args) {
        String[] texts = {null, "", "ab", "AB", "b"};
        NullTestsThenCall on = new NullTestsThenCall(true);
        NullTestsThenCall off = new NullTestsThenCall(false);
        StringBuilder sb = new StringBuilder();
        for (String s : texts) {
            for (String p : texts) {
                sb.append(on.startsWith(s, p) ? 'T' : 'F').append(off.startsWith(s, p) ? 'T' : 'F');
                sb.append(region(s, p, s == null ? 0 : s.length(), 1, p == null, s != null) ? 'r' : '-');
                sb.append(on.counted(s) ? 'c' : '.');
            }
            sb.append(' ').append(on.count).append('\n');
        }
        System.out.print(sb);
    }
}
