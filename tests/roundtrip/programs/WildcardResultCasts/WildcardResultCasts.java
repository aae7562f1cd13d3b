import java.util.ArrayList;
import java.util.EnumMap;
import java.util.List;
import java.util.Map;

// The result of a generic method whose type has a wildcard, cast unchecked
// to a parameterisation that names a type there: the cast has no
// instruction, and no inference makes the value fit without it.
public class WildcardResultCasts<T extends Comparable<T>> {
    enum Colour { RED, GREEN, BLUE }

    enum Size { SMALL, LARGE }

    private final List<T> items = new ArrayList<T>();

    static <E extends Enum<E>> Map<? extends E, String> names(Class<E> type) {
        Map<E, String> out = new EnumMap<E, String>(type);
        for (E e : type.getEnumConstants())
            out.put(e, e.name().toLowerCase() + e.ordinal());
        return out;
    }

    @SuppressWarnings("unchecked")
    static <E extends Enum<E>> String order(Class<E> type, int skip) {
        Map<E, String> map = (Map<E, String>) names(type);
        StringBuilder out = new StringBuilder();
        for (Map.Entry<E, String> entry : map.entrySet()) {
            if (entry.getKey().ordinal() != skip)
                out.append(entry.getValue()).append(',');
        }
        return out.toString();
    }

    <X extends T> List<? extends T> above(X floor) {
        List<T> out = new ArrayList<T>();
        for (T t : items) {
            if (t.compareTo(floor) > 0)
                out.add(t);
        }
        return out;
    }

    @SuppressWarnings("unchecked")
    List<T> copyAbove(T floor) {
        List<T> found = (List<T>) above(floor);
        found.add(floor);
        return found;
    }

    @SuppressWarnings("unchecked")
    List<T> directAbove(T floor) {
        return (List<T>) above(floor);
    }

    public static void main(String[] args) {
        for (int skip = -1; skip < 3; skip++)
            System.out.println(order(Colour.class, skip) + " " + order(Size.class, skip));
        WildcardResultCasts<String> words = new WildcardResultCasts<String>();
        for (String s : new String[] {"pear", "fig", "apple", "kiwi", "date"})
            words.items.add(s);
        for (String floor : new String[] {"b", "e", "k", "z"})
            System.out.println(words.copyAbove(floor) + " " + words.directAbove(floor));
    }
}
