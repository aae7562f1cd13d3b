import java.math.BigDecimal;
import java.util.ArrayList;
import java.util.LinkedList;
import java.util.List;

// Locals set from a conditional expression whose values have two types, one
// of them a new object: the local takes a type both fit, whichever value is
// the created one.
public class ConditionalCreations {
    static int text(int k) {
        CharSequence cs = k % 2 == 0 ? "even" : new StringBuilder("odd").append(k);
        return cs.length() * 10 + cs.charAt(0);
    }

    static String created(int k) {
        CharSequence cs = k > 2 ? new StringBuilder("big") : "small";
        Number n = k > 1 ? Integer.valueOf(k) : new BigDecimal("2.5");
        return cs.toString() + cs.length() + n.intValue();
    }

    static int lists(int k) {
        List<String> list = k > 0 ? new ArrayList<String>() : new LinkedList<String>();
        list.add("x" + k);
        Object o = k < 0 ? new int[] {k, k} : "text";
        int size = o instanceof int[] ? ((int[]) o).length : ((String) o).length();
        return list.size() * 100 + size;
    }

    public static void main(String[] args) {
        for (int k = -1; k < 5; k++) {
            System.out.println(text(k) + " " + created(k) + " " + lists(k));
        }
    }
}
