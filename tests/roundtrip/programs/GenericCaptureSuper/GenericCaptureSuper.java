import java.util.ArrayList;
import java.util.Collection;
import java.util.List;

// A decorator whose constructor takes a wildcard-parameterised collection
// and hands it to the super class (another top-level class) through an
// unchecked cast that leaves nothing in the bytecode; a nested view does the
// same with a wildcard type argument in the middle.
public class GenericCaptureSuper<E> extends CaptureBase<E> {
    @SuppressWarnings("unchecked")
    GenericCaptureSuper(Collection<? extends E> items) {
        super((Collection<E>) items);
    }

    static class Keys<V> extends CaptureView<Object, V> {
        @SuppressWarnings("unchecked")
        Keys(CaptureBase<?> owner, List<? super V> sink) {
            super((CaptureBase<Object>) owner, (List<V>) sink);
        }
    }

    static <E> GenericCaptureSuper<E> of(Collection<? extends E> items) {
        return new GenericCaptureSuper<E>(items);
    }

    static List<Integer> range(int n) {
        List<Integer> values = new ArrayList<Integer>();
        for (int i = 0; i < n; i++)
            values.add(i * 3 - n);
        return values;
    }

    public static void main(String[] args) {
        for (int n = 0; n < 4; n++) {
            GenericCaptureSuper<Number> decorated = of(range(n));
            Keys<String> keys = new Keys<String>(decorated, new ArrayList<Object>());
            System.out.println(decorated.describe() + " " + keys.size() + " " + keys.sink);
        }
    }
}
