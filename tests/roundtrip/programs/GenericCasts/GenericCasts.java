import java.util.ArrayList;
import java.util.List;

// Casts that exist only for generics: a value of an erased type returned as
// a type variable, a raw array returned as an array of a parameterised type,
// a Throwable thrown as a type variable, and values stored where a type
// variable is expected (local, field, argument, array element).
public class GenericCasts<T> {
    static final class Pair<L, R> {
        final L left;
        final R right;

        Pair(L left, R right) {
            this.left = left;
            this.right = right;
        }

        @Override
        public String toString() {
            return left + ":" + right;
        }
    }

    @SuppressWarnings("rawtypes")
    private static final Pair[] EMPTY_ARRAY = new Pair[0];

    private final List<Object> causeList = new ArrayList<Object>();
    private T last;
    private T[] slots;

    @SuppressWarnings("unchecked")
    GenericCasts(int n) {
        slots = (T[]) new Object[n];
    }

    @SuppressWarnings("unchecked")
    T get(int i) {
        return (T) causeList.get(i);
    }

    void add(Object o) {
        causeList.add(o);
        remember(o);
    }

    @SuppressWarnings("unchecked")
    void remember(Object o) {
        last = (T) o;
        Object copy = o;
        T local = (T) copy;
        if (slots.length > 0) {
            slots[causeList.size() % slots.length] = (T) copy;
        }
        keep((T) o, local);
    }

    void keep(T a, T b) {
        if (a != b) {
            throw new IllegalStateException();
        }
    }

    @SuppressWarnings("unchecked")
    static <L, R> Pair<L, R>[] emptyArray() {
        return (Pair<L, R>[]) EMPTY_ARRAY;
    }

    @SuppressWarnings("unchecked")
    static <X extends Throwable> void sneaky(Throwable throwable) throws X {
        throw (X) throwable;
    }

    static <E extends Comparable<E>> E larger(Object a, Object b) {
        @SuppressWarnings("unchecked")
        E x = (E) a;
        @SuppressWarnings("unchecked")
        E y = (E) b;
        return x.compareTo(y) >= 0 ? x : y;
    }

    String slotsText() {
        StringBuilder b = new StringBuilder();
        for (T t : slots) {
            b.append(t).append(',');
        }
        return b.toString();
    }

    public static void main(String[] args) {
        GenericCasts<String> c = new GenericCasts<String>(2);
        c.add("x");
        c.add("yy");
        c.add("zzz");
        System.out.println(c.get(0) + c.get(2) + " " + c.last + " " + c.slotsText());
        Pair<String, Integer>[] none = emptyArray();
        System.out.println(none.length + " " + new Pair<String, Integer>("a", 1));
        try {
            GenericCasts.<RuntimeException>sneaky(new java.io.IOException("io"));
        } catch (Exception e) {
            System.out.println("caught " + e.getMessage());
        }
        System.out.println(larger("pear", "apple") + " " + larger(3, 7) + " " + larger(2.5, -1.0));
    }
}
