import java.util.ArrayList;
import java.util.Iterator;
import java.util.List;

// An inner for loop whose body continues the outer loop, followed by a tail
// that returns or continues: ecj enters the for loop at its closing test,
// below the first test of the body, so the loop must not be read as one
// whose test is the body's first statement.
public class ContinueOuterTail {
    static String firstMatch(String[] words, String prefix, int minLen) {
        int k = 0;
        outer:
        while (k < words.length) {
            String w = words[k++];
            for (int i = 0; i < prefix.length(); i++) {
                if (i >= w.length() || w.charAt(i) != prefix.charAt(i)) continue outer;
            }
            if (w.length() < minLen) continue;
            return w;
        }
        return "<none>";
    }

    static String firstIn(List<String> words, String letters) {
        Iterator<String> it = words.iterator();
        outer:
        while (it.hasNext()) {
            String w = it.next();
            if (w == null) continue;
            for (int i = 0; i < w.length(); i++) {
                if (letters.indexOf(w.charAt(i)) < 0) continue outer;
            }
            if (w.isEmpty()) continue;
            return w;
        }
        return "-";
    }

    public static void main(String[] args) {
        String[] ws = { "apple", "ap", "apricot", "banana" };
        System.out.println(firstMatch(ws, "ap", 3) + " " + firstMatch(ws, "b", 0) + " " + firstMatch(ws, "apr", 10) + " "
            + firstMatch(ws, "", 6) + " " + firstMatch(new String[0], "", 0));
        List<String> list = new ArrayList<String>();
        list.add(null);
        list.add("");
        list.add("cab");
        list.add("abc");
        System.out.println(firstIn(list, "abc") + " " + firstIn(list, "ab") + " " + firstIn(list, "") + " " + firstIn(list, "bca"));
    }
}
