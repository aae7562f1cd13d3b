import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Set;

// A for-each over a collection whose hidden iterator (no debug entry) shares
// its slot with a later local of another type; a for-each whose body uses
// its element in a finally; for-each loops over an array in sibling
// branches whose hidden temporaries share slots with later loop counters.
public class IteratorSlotReuse {
    static void add(String s, List<String> into) {
        into.add(s.toUpperCase());
    }

    static String hull(List<String> points) {
        List<String> lower = new ArrayList<>();
        for (String p : points) {
            add(p, lower);
        }
        List<String> upper = new ArrayList<>();
        for (int idx = points.size() - 1; idx >= 0; idx--) {
            String p = points.get(idx);
            add(p, upper);
        }
        List<String> all = new ArrayList<>(lower.size() + upper.size());
        for (int idx = 0; idx < lower.size() - 1; idx++) {
            all.add(lower.get(idx));
        }
        for (int idx = 0; idx < upper.size() - 1; idx++) {
            all.add(upper.get(idx));
        }
        return all.toString();
    }

    static final Set<String> visited = new HashSet<>();

    static String visit(String... names) {
        StringBuilder b = new StringBuilder();
        for (String name : names) {
            if (name == null || !visited.add(name)) {
                continue;
            }
            boolean succeeded = false;
            try {
                if (name.startsWith("x")) {
                    throw new IllegalStateException(name);
                }
                b.append(name);
                succeeded = true;
            } catch (IllegalStateException e) {
                b.append('!');
            } finally {
                if (!succeeded) {
                    visited.remove(name);
                }
            }
        }
        return b + " " + visited.size();
    }

    static int pairs(Object kind, Object[] array) {
        int sum = 0;
        if (kind instanceof String) {
            for (Object element : array) {
                sum += element.hashCode() % 7;
            }
        } else if (kind instanceof Integer) {
            for (Object element : array) {
                sum += element.toString().length();
            }
        } else if (kind instanceof Long) {
            for (int i = 0; i < array.length; i++) {
                sum += i * 3;
            }
        } else {
            for (int i = 0; i < array.length - 1;) {
                sum += array[i++].toString().length() * array[i++].toString().length();
            }
        }
        return sum;
    }

    public static void main(String[] args) {
        List<String> pts = new ArrayList<>();
        for (int n = 0; n < 4; n++) {
            System.out.println(hull(pts));
            pts.add("p" + n);
        }
        System.out.println(visit("a", "xb", null, "c", "a"));
        System.out.println(visit("xb", "d"));
        Object[] kinds = {"s", 1, 2L, 'c'};
        Object[] array = {"ab", "cde", 4, 5.5};
        for (Object k : kinds) {
            System.out.println(pairs(k, array) + " " + pairs(k, new Object[] {"z"}));
        }
    }
}
