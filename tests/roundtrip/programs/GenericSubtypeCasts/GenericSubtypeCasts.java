import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collection;
import java.util.Comparator;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

// Casts that exist only for generics where the value's class is another
// parameterisation of the target's type (or a subclass of one): a shared
// instance of Absent<Object> returned as Opt<T>, an enum implementing
// Fn<Object, Object> returned as Fn<E, E>, `this` returned as a narrower
// parameterisation, an array of wildcard pairs returned or stored as an
// array of typed pairs, and a value of a type variable bounded by another;
// the elements of an array of a type variable read by a for-each, a field of
// a type variable assigned inside a condition, an array of a variable
// bounded by the class's variable, the elements of a collection created in
// place (written raw).
public class GenericSubtypeCasts {
    abstract static class Opt<T> {
        abstract T or(T other);
    }

    static final class Absent<T> extends Opt<T> {
        static final Absent<Object> INSTANCE = new Absent<Object>();

        T or(T other) {
            return other;
        }
    }

    static final class Present<T> extends Opt<T> {
        final T value;

        Present(T value) {
            this.value = value;
        }

        T or(T other) {
            return value;
        }
    }

    interface Fn<A, B> {
        B apply(A a);
    }

    enum IdentityFn implements Fn<Object, Object> {
        INSTANCE;

        public Object apply(Object a) {
            return a;
        }
    }

    interface Source<S> {
        S get();
    }

    enum ListSource implements Source<List<?>> {
        INSTANCE;

        public List<?> get() {
            return new ArrayList<Object>();
        }
    }

    static final class Pair<L, R> {
        static final Pair<?, ?>[] EMPTY = new Pair<?, ?>[0];
        final L left;
        final R right;

        Pair(L left, R right) {
            this.left = left;
            this.right = right;
        }

        static <L, R> Pair<L, R>[] none() {
            return (Pair<L, R>[]) EMPTY;
        }
    }

    static <E extends Enum<E>> E byName(Class<E> type, String name) {
        for (E each : type.getEnumConstants()) {
            if (each.name().equalsIgnoreCase(name)) {
                return each;
            }
        }
        return null;
    }

    static <T> Opt<T> absent() {
        return (Opt<T>) Absent.INSTANCE;
    }

    static <T> Opt<T> of(T value) {
        return value == null ? GenericSubtypeCasts.<T>absent() : new Present<T>(value);
    }

    static <E> Fn<E, E> identity() {
        return (Fn<E, E>) IdentityFn.INSTANCE;
    }

    static <V> Source<List<V>> listSource() {
        Source<List<V>> result = (Source) ListSource.INSTANCE;
        return result;
    }

    static String keep(Fn<String, String> f, String s) {
        return f.apply(s);
    }

    public static void main(String[] args) {
        Opt<String> a = of(null);
        Opt<String> b = of("b");
        System.out.println(a.or("x") + b.or("x") + absent().or(3));
        Fn<String, String> f = identity();
        Fn<Integer, Integer> g = identity();
        System.out.println(f.apply("id") + g.apply(7) + keep(GenericSubtypeCasts.<String>identity(), "k") + keep((Fn) IdentityFn.INSTANCE, "r"));
        Source<List<String>> s = listSource();
        List<String> list = s.get();
        list.add("one");
        System.out.println(list + " " + list.size());
        Ord<String> o = AllEqual.INSTANCE.reverse();
        System.out.println(o.compare("a", "b") + " " + AllEqual.INSTANCE.<Integer>reverse().compare(1, 2));
        System.out.println(new Natural().reverse().compare(1, 2) + " " + new Natural().compare(1, 2));
        Pair<String, Integer>[] none = Pair.none();
        Pairs<Long> empty = new Pairs<Long>(true, null);
        Pair<Long, String>[] given = (Pair<Long, String>[]) new Pair<?, ?>[] {new Pair<Long, String>(5L, "five")};
        Pairs<Long> full = new Pairs<Long>(false, given);
        System.out.println(none.length + " " + empty.pairs.length + " " + full.pairs[0].left + full.pairs[0].right);
        Box<Number> box = new Box<Number>();
        box.put(Integer.class, 42);
        box.put(Double.class, 2.5);
        Integer i = box.get(Integer.class);
        Double d = box.get(Double.class);
        System.out.println(i + d + " " + box.get(Long.class));
        Node head = new Node("h");
        head.add(new Node("a"));
        head.add(null);
        head.add(new Node("b"));
        System.out.println(head.walk() + " " + byName(Color.class, "green") + " " + byName(Color.class, "blue"));
        Sorter<Object> sorter = new Sorter<Object>(new ByText());
        Object[] sorted = sorter.sorted(Arrays.asList("c", "a", "b"));
        Arrays.sort(sorted, sorter.order);
        System.out.println(Arrays.toString(sorted) + " " + sorted.length);
        int total = 0;
        for (String word : new ArrayList<String>(Arrays.asList("x", "yy", "zzz"))) {
            total += word.length();
        }
        System.out.println(total);
    }
}

abstract class Ord<T> {
    abstract int compare(T a, T b);

    <S extends T> Ord<S> reverse() {
        return new Reversed<T, S>(this);
    }
}

final class Reversed<T, S extends T> extends Ord<S> {
    final Ord<T> forward;

    Reversed(Ord<T> forward) {
        this.forward = forward;
    }

    int compare(S a, S b) {
        return forward.compare(b, a);
    }
}

final class Natural extends Ord<Integer> {
    int compare(Integer a, Integer b) {
        return a.compareTo(b);
    }
}

final class AllEqual extends Ord<Object> {
    int compare(Object a, Object b) {
        return 0;
    }

    <S> Ord<S> reverse() {
        return (Ord<S>) this;
    }

    static final AllEqual INSTANCE = new AllEqual();
}

final class Pairs<L> {
    final GenericSubtypeCasts.Pair<L, String>[] pairs;

    Pairs(boolean empty, GenericSubtypeCasts.Pair<L, String>[] given) {
        if (empty) {
            pairs = (GenericSubtypeCasts.Pair<L, String>[]) GenericSubtypeCasts.Pair.EMPTY;
        } else {
            pairs = given;
        }
    }
}

final class Box<B> {
    private final Map<Class<?>, B> values;

    Box() {
        values = new HashMap<Class<?>, B>();
    }

    void put(Class<?> key, B value) {
        values.put(key, value);
    }

    <T extends B> T get(Class<T> key) {
        return (T) values.get(key);
    }
}

class Link<E extends Link<E>> {
    final String name;
    private final List<E> table;
    private int index;
    private E current;

    Link(String name) {
        this.name = name;
        this.table = new ArrayList<E>();
    }

    void add(E e) {
        table.add(e);
    }

    String walk() {
        StringBuilder b = new StringBuilder();
        while (index < table.size()) {
            if ((current = table.get(index++)) != null) {
                b.append(current.name);
            }
        }
        return b.toString();
    }
}

final class Node extends Link<Node> {
    Node(String name) {
        super(name);
    }
}

final class Sorter<T> {
    final Comparator<T> order;

    Sorter(Comparator<T> order) {
        this.order = order;
    }

    <E extends T> E[] sorted(Collection<E> items) {
        E[] array = (E[]) items.toArray();
        return array;
    }
}

final class ByText implements Comparator<Object> {
    public int compare(Object x, Object y) {
        return x.toString().compareTo(y.toString());
    }
}

enum Color {
    RED, GREEN
}
