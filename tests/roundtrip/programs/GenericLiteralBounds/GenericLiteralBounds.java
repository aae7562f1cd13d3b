import java.util.ArrayList;
import java.util.Collection;
import java.util.HashMap;
import java.util.LinkedList;
import java.util.Map;
import java.util.TreeMap;

// A generic factory given a class literal for its Class<C> parameter, with a
// map whose value wildcard's bound names the caller's variable: the source
// casts the map unchecked, which leaves nothing in the bytecode.
public class GenericLiteralBounds<K, V> {
    private final Map<K, Object> map;
    private final Class<?> kind;
    private GenericLiteralBounds<K, V> previous;

    private GenericLiteralBounds(Map<K, Object> map, Class<?> kind) {
        this.map = map;
        this.kind = kind;
    }

    @SuppressWarnings({"unchecked", "rawtypes"})
    static <K, V> GenericLiteralBounds<K, V> listing(Map<K, ? super Collection<V>> map) {
        return GenericLiteralBounds.<K, V, ArrayList>of((Map<K, ? super Collection>) map, ArrayList.class);
    }

    @SuppressWarnings({"unchecked", "rawtypes"})
    static <K, V> GenericLiteralBounds<K, V> linked(Map<K, ? super Collection<V>> map) {
        GenericLiteralBounds<K, V> made = GenericLiteralBounds.<K, V, LinkedList>of((Map<K, ? super Collection>) map, LinkedList.class);
        return made;
    }

    @SuppressWarnings({"unchecked", "rawtypes"})
    void chain(Map<K, ? super Collection<V>> other) {
        previous = GenericLiteralBounds.<K, V, ArrayList>of((Map<K, ? super Collection>) other, ArrayList.class);
    }

    @SuppressWarnings("unchecked")
    static <K, V, C extends Collection<V>> GenericLiteralBounds<K, V> of(Map<K, ? super C> map, Class<C> kind) {
        return new GenericLiteralBounds<K, V>((Map<K, Object>) map, kind);
    }

    @SuppressWarnings("unchecked")
    void add(K key, V value) throws Exception {
        Collection<V> values = (Collection<V>) map.get(key);
        if (values == null) {
            values = (Collection<V>) kind.newInstance();
            map.put(key, values);
        }
        values.add(value);
    }

    public static void main(String[] args) throws Exception {
        Map<String, Collection<Integer>> store = new TreeMap<String, Collection<Integer>>();
        GenericLiteralBounds<String, Integer> a = listing(store);
        GenericLiteralBounds<String, Integer> b = linked(new HashMap<String, Object>());
        for (int i = 0; i < 5; i++) {
            a.add(i % 2 == 0 ? "even" : "odd", i);
            b.add("all", i * i);
        }
        a.chain(store);
        System.out.println(store + " " + a.kind.getSimpleName() + " " + b.map + " " + b.kind.getSimpleName());
        System.out.println(a.previous.kind.getSimpleName() + " " + (a.previous.map == a.map));
    }
}
