import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collection;
import java.util.Collections;
import java.util.Iterator;
import java.util.List;
import java.util.Map;

// Calls of generic methods given nothing, whose type arguments come from
// where the result goes: a receiver whose chain ends in one arm of a
// conditional expression, and an argument of an overloaded method.
public class GenericCallArms implements Iterable<String> {
    private final List<String> names;

    GenericCallArms(List<String> names) {
        this.names = names;
    }

    @Override
    public Iterator<String> iterator() {
        return names.size() > 0 ? names.iterator() : Collections.<String>emptySet().iterator();
    }

    Map<String, Integer> sizes(boolean some) {
        Map<String, Integer> m = some ? Collections.singletonMap("n", names.size())
                                      : Collections.<String, Map<String, Integer>>emptyMap().get("none");
        return m == null ? Collections.<String, Integer>emptyMap() : m;
    }

    static String from(String... parts) {
        if (parts == null) {
            return from(Collections.<String>emptySet());
        }
        return from(Arrays.asList(parts));
    }

    static String from(Collection<? extends String> parts) {
        return "from" + new ArrayList<String>(parts);
    }

    static String first(int k) {
        return k > 0 ? String.valueOf(k) : Collections.<String>emptyList().isEmpty() ? "empty" : "?";
    }

    public static void main(String[] args) {
        GenericCallArms a = new GenericCallArms(Arrays.asList("p", "q"));
        GenericCallArms b = new GenericCallArms(new ArrayList<String>());
        for (GenericCallArms g : Arrays.asList(a, b)) {
            StringBuilder sb = new StringBuilder();
            for (String s : g) {
                sb.append(s);
            }
            System.out.println("[" + sb + "] " + g.sizes(true) + " " + g.sizes(false));
        }
        System.out.println(from("u", "v"));
        System.out.println(from((String[]) null));
        System.out.println(first(3) + " " + first(0));
    }
}
