import java.util.ArrayList;
import java.util.Iterator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

// Anonymous and inner classes whose methods return a type variable of the
// enclosing class: the value comes from a raw view (an entry checked against
// its raw class, an element of a list of Object), so the text needs the
// enclosing class's variable in its cast.
public class GenericOuterVariables<K, V extends CharSequence> {
    abstract static class Decorator<I, O> implements Iterator<O> {
        private final Iterator<I> iterator;

        Decorator(Iterator<I> iterator) {
            this.iterator = iterator;
        }

        protected Iterator<I> getIterator() {
            return iterator;
        }

        public boolean hasNext() {
            return iterator.hasNext();
        }

        public void remove() {
            iterator.remove();
        }
    }

    private final Map<K, Object> keyed = new LinkedHashMap<K, Object>();
    private final Map<Object, V> valued = new LinkedHashMap<Object, V>();
    private final List<Object> raw = new ArrayList<Object>();

    void put(K key, V value) {
        keyed.put(key, value);
        valued.put(key, value);
        raw.add(value);
    }

    Iterator<K> keys() {
        return new Decorator<Map.Entry<K, Object>, K>(keyed.entrySet().iterator()) {
            public K next() {
                return getIterator().next().getKey();
            }
        };
    }

    Iterator<V> values() {
        return new Decorator<Map.Entry<Object, V>, V>(valued.entrySet().iterator()) {
            public V next() {
                return getIterator().next().getValue();
            }
        };
    }

    class Slot {
        private final int index;

        Slot(int index) {
            this.index = index;
        }

        @SuppressWarnings("unchecked")
        V get() {
            return (V) raw.get(index);
        }
    }

    public static void main(String[] args) {
        GenericOuterVariables<Integer, String> m = new GenericOuterVariables<Integer, String>();
        m.put(3, "three");
        m.put(1, "one");
        m.put(2, "two");
        StringBuilder out = new StringBuilder();
        for (Iterator<Integer> it = m.keys(); it.hasNext();) {
            out.append(it.next() * 10).append(' ');
        }
        for (Iterator<String> it = m.values(); it.hasNext();) {
            out.append(it.next().length()).append(' ');
        }
        GenericOuterVariables<Integer, String>.Slot slot = m.new Slot(1);
        out.append(slot.get().toUpperCase());
        System.out.println(out);
    }
}
