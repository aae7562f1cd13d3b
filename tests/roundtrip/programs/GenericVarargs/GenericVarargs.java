import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;

// Generic varargs: a call of an E... method whose array the compiler made of
// E's erasure, with one, two and three elements, a bounded variable, and
// an explicit array passed as it is.
public class GenericVarargs {
    static <E extends Comparable<? super E>> List<E> construct(Comparator<? super E> order, int n, E... elements) {
        List<E> out = new ArrayList<E>();
        for (int i = 0; i < n && i < elements.length; i++) {
            out.add(elements[i]);
        }
        out.sort(order);
        return out;
    }

    static <T> int count(T... items) {
        return items.length;
    }

    static <E extends Comparable<? super E>> List<E> pair(E e1, E e2) {
        return construct(Comparator.<E>naturalOrder(), 2, e1, e2);
    }

    static <E extends Comparable<? super E>> List<E> triple(E e1, E e2, E e3) {
        return construct(Comparator.<E>reverseOrder(), 3, e1, e2, e3);
    }

    static <E extends Comparable<? super E>> E smallest(E e1, E e2, E e3) {
        E first = construct(Comparator.<E>naturalOrder(), 3, e1, e2, e3).get(0);
        return first;
    }

    static <T> List<T> listOf(T... items) {
        List<T> out = new ArrayList<T>();
        for (T t : items) {
            out.add(t);
        }
        return out;
    }

    static <T> List<T> two(T a, T b) {
        return listOf(a, b);
    }

    static <T> int counted(T a, T b) {
        return count(a) + count(a, b) * 10;
    }

    public static void main(String[] args) {
        System.out.println(pair("pear", "apple") + " " + pair(3, -1) + " " + triple(2.5, 9.0, -4.0) + " " + smallest("b", "c", "a")
                + " " + smallest(5, 2, 8));
        System.out.println(two("p", "q") + " " + two(1, null) + " " + listOf().size());
        System.out.println(counted("x", "y") + " " + counted(1, null));
        String[] given = {"c", "a", "b"};
        System.out.println(construct(Comparator.<String>naturalOrder(), 2, given) + " " + count((Object[]) given));
    }
}
