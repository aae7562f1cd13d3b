// A catch block that returns a conditional expression, after a try block
// that returns: the code of the ?: is reached only from the handler and
// belongs to the catch block, its last value too.
public class CatchReturnsChoice {
    static String resolve(String base, String rel, boolean keep) {
        try {
            return base.substring(Integer.parseInt(rel));
        } catch (NumberFormatException e) {
            return keep ? base : "";
        }
    }

    static int parse(String s, int fallback) {
        try {
            return Integer.parseInt(s) * 2;
        } catch (NumberFormatException e) {
            return s.isEmpty() ? fallback : s.length() > 3 ? -1 : fallback + 1;
        }
    }

    public static void main(String[] args) {
        String[] rels = {"1", "x", "2", ""};
        for (String rel : rels) {
            System.out.println("[" + resolve("abcdef", rel, true) + "] [" + resolve("abcdef", rel, false) + "]");
        }
        String[] texts = {"21", "", "abcd", "ab"};
        for (String t : texts) {
            System.out.println(parse(t, 7));
        }
    }
}
