import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.Map;
import java.util.SortedSet;
import java.util.TreeMap;
import java.util.TreeSet;

// Calls on receivers of wildcard-parameterised types: the source's
// unchecked casts (to the "? super" bound, or of the receiver to a type
// with a fixed argument) leave nothing in the bytecode, and a capture of
// the wildcard takes no value of another type.
public class GenericWildcardReceivers<K> {
    final WildTransformer<? super K, ? extends String> namer;
    final Sink<? super K> sink;

    GenericWildcardReceivers(WildTransformer<? super K, ? extends String> namer, Sink<? super K> sink) {
        this.namer = namer;
        this.sink = sink;
    }

    @SuppressWarnings("unchecked") String name(Object key) {
        return namer.transform((K) key);
    }

    @SuppressWarnings("unchecked") String store(Object key) {
        return sink.accept((K) key);
    }

    @SuppressWarnings("unchecked") static int compare(Comparable<?> left, Comparable<?> right) {
        return ((Comparable<Object>) left).compareTo(right);
    }

    @SuppressWarnings("unchecked") static int compareWith(Comparator<?> comparator, Object a, Object b) {
        if (comparator == null)
            return ((Comparable<Object>) a).compareTo(b);
        return ((Comparator<Object>) comparator).compare(a, b);
    }

    @SuppressWarnings("unchecked") static String offer(Sink<?> sink, Object value) {
        return ((Sink<Object>) sink).accept(value);
    }

    @SuppressWarnings("unchecked") static <L> String componentOf(L[] listeners) {
        Class<L> type = (Class<L>) listeners.getClass().getComponentType();
        return type.getSimpleName();
    }

    @SuppressWarnings("unchecked") static String orderOf(SortedSet<String> set, String a, String b) {
        Comparator<String> c = (Comparator<String>) set.comparator();
        if (c == null)
            return "natural " + Integer.signum(a.compareTo(b));
        return "custom " + Integer.signum(c.compare(a, b));
    }

    @SuppressWarnings("unchecked") static <K, V> Map<K, V> putPairs(Map<K, V> map, Object[] pairs) {
        for (int i = 0; i + 1 < pairs.length; i += 2)
            map.put((K) pairs[i], (V) pairs[i + 1]);
        return map;
    }

    @SuppressWarnings("unchecked") static int putAny(Map<?, ?> map, Object key, List<?> values) {
        ((Map<Object, Object>) map).put(key, values.get(0));
        ((List<Object>) values).add(key);
        return map.size() * 10 + values.size();
    }

    public static void main(String[] args) {
        final List<Object> seen = new ArrayList<Object>();
        GenericWildcardReceivers<Integer> receivers = new GenericWildcardReceivers<Integer>(
            new WildTransformer<Number, String>() {
                public String transform(Number input) {
                    return "n" + (input.intValue() * 2);
                }
            },
            new Sink<Object>() {
                public String accept(Object value) {
                    seen.add(value);
                    return "s" + seen.size();
                }
            });
        Comparator<String> byLength = new Comparator<String>() {
            public int compare(String a, String b) {
                return a.length() - b.length();
            }
        };
        Object[] keys = {3, -1, 40};
        for (int i = 0; i < keys.length; i++) {
            Object next = keys[(i + 1) % keys.length];
            System.out.println(receivers.name(keys[i]) + " " + receivers.store(keys[i]) + " "
                + Integer.signum(compare((Integer) keys[i], (Integer) next)) + " "
                + Integer.signum(compareWith(null, keys[i], next)) + " "
                + Integer.signum(compareWith(byLength, "k" + keys[i], "k" + next)) + " "
                + offer(receivers.sink, "v" + i));
        }
        System.out.println(seen);
        Map<String, Integer> pairs = putPairs(new TreeMap<String, Integer>(), new Object[] {"b", 2, "a", 1, "c"});
        Map<String, List<Object>> lists = new TreeMap<String, List<Object>>();
        lists.put("seen", seen);
        Lists<Object> view = new Lists<Object>(lists);
        System.out.println(view.first("seen") + " " + view.first("none") + " " + componentOf(new String[0])
            + " " + componentOf(new Integer[] {1}) + " " + orderOf(new TreeSet<String>(), "x", "y") + " "
            + orderOf(new TreeSet<String>(byLength), "xx", "y"));
        System.out.println(pairs + " " + putAny(pairs, "z", new ArrayList<Object>(seen)) + " " + pairs);
    }

    static class Lists<E> extends WildBase<E> {
        Lists(Map<String, List<E>> map) {
            super(map);
        }

        @SuppressWarnings("unchecked") @Override
        protected Map<String, List<E>> getMap() {
            return (Map<String, List<E>>) super.getMap();
        }

        int first(String key) {
            List<E> values = getMap().get(key);
            return values == null ? -1 : values.size();
        }
    }

    interface Sink<T> {
        String accept(T value);
    }
}
