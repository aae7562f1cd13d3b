import java.util.ArrayList;
import java.util.List;

// A generic base class outside the subclass's own file: the subclass's
// calls of its methods cannot see their generic parameter types.
public abstract class Settable<V> {
    private final List<V> values = new ArrayList<V>();

    protected boolean setFrom(Source<? extends V> source) {
        V value = source.get();
        if (value == null)
            return false;
        values.add(value);
        return true;
    }

    protected int count() {
        return values.size();
    }

    public String toString() {
        return values.toString();
    }
}

interface Source<T> {
    T get();
}
