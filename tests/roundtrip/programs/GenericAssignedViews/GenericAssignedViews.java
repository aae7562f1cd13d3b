import java.util.ArrayList;
import java.util.Collection;
import java.util.List;

// A lazily made view stored by an assignment inside a conditional whose
// result goes to another parameterisation of the view's type.
public class GenericAssignedViews<V> {
    private Collection<V> view;
    private static List<String> names;
    private final List<V> items = new ArrayList<V>();

    GenericAssignedViews(V first, V second) {
        items.add(first);
        items.add(second);
    }

    @SuppressWarnings("unchecked")
    Collection<Object> values() {
        Collection<V> vs = view;
        return (Collection<Object>) (vs != null ? vs : (view = new ArrayList<V>(items)));
    }

    static List<? extends CharSequence> names(int n) {
        List<String> ns = names;
        return ns != null && ns.size() == n ? ns : (names = make(n));
    }

    static List<String> make(int n) {
        List<String> out = new ArrayList<String>();
        for (int i = 0; i < n; i++)
            out.add("n" + i);
        return out;
    }

    public static void main(String[] args) {
        Object[][] pairs = {{"a", "b"}, {1, 2}, {null, 3.5}};
        for (Object[] pair : pairs) {
            GenericAssignedViews<Object> g = new GenericAssignedViews<Object>(pair[0], pair[1]);
            System.out.println(g.values() + " " + g.values() + " " + (g.values() == g.values()));
        }
        for (int n = 0; n < 4; n++)
            System.out.println(names(n) + " " + names(n).size() + " " + names(2));
    }
}
