import java.util.ArrayList;
import java.util.List;

// A value cast to a type variable bounded by Comparable and passed to a
// method whose parameter is the receiver's type argument: javac checks the
// value against Comparable, the erasure of the variable.
public class GenericBoundCastArgs<C extends Comparable<? super C>> {
    private final Span<C> span;
    private final Box<C> box;

    GenericBoundCastArgs(C low, C high) {
        span = new Span<C>(low, high);
        box = new Box<C>(low);
    }

    static final class Box<C extends Comparable<? super C>> {
        C value;

        Box(C value) {
            this.value = value;
        }

        boolean above(C c) {
            return value.compareTo(c) < 0;
        }
    }

    @SuppressWarnings("unchecked")
    boolean contains(Object o) {
        if (o == null)
            return false;
        try {
            return span.contains((C) o);
        } catch (ClassCastException e) {
            return false;
        }
    }

    @SuppressWarnings("unchecked")
    boolean above(Object o) {
        try {
            return box.above((C) o);
        } catch (ClassCastException e) {
            return false;
        }
    }

    public static void main(String[] args) {
        GenericBoundCastArgs<Integer> ints = new GenericBoundCastArgs<Integer>(3, 7);
        List<Object> values = new ArrayList<Object>();
        values.add(1);
        values.add(3);
        values.add(5);
        values.add(9);
        values.add("x");
        values.add(null);
        for (Object v : values)
            System.out.println(v + " " + ints.contains(v) + " " + ints.above(v));
    }
}
