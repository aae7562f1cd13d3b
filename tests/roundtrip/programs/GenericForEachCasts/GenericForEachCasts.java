import java.util.ArrayList;
import java.util.Collection;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;
import java.util.TreeSet;

// A for-each over a value whose generic type the text loses: a value read
// from a generic map or entry (javac checks it against the raw collection
// class), the entry set of such a map, and a collection view of a local whose
// type arguments only the source knew. The loop variable keeps the element
// type.
public class GenericForEachCasts<V extends Comparable<V>> {
    private final Map<String, List<String>> groups = new HashMap<String, List<String>>();
    private final Map<String, Collection<V>> values = new TreeMap<String, Collection<V>>();
    private static final Map<Integer, Set<String>> PREFIXES = new HashMap<Integer, Set<String>>();

    static {
        Set<String> two = new TreeSet<String>();
        two.add("ab");
        two.add("cd");
        PREFIXES.put(2, two);
        PREFIXES.put(3, new TreeSet<String>());
    }

    void add(String group, String item) {
        List<String> list = groups.get(group);
        if (list == null) {
            list = new ArrayList<String>();
            groups.put(group, list);
        }
        list.add(item);
    }

    void put(String key, V value) {
        Collection<V> list = values.get(key);
        if (list == null) {
            list = new ArrayList<V>();
            values.put(key, list);
        }
        list.add(value);
    }

    int lengths(String group) {
        int total = 0;
        if (groups.containsKey(group)) {
            for (String item : groups.get(group)) {
                total += item.length();
            }
        }
        return total;
    }

    String largest() {
        StringBuilder out = new StringBuilder();
        for (Map.Entry<String, Collection<V>> entry : values.entrySet()) {
            V best = null;
            for (V value : entry.getValue()) {
                if (best == null || value.compareTo(best) > 0) {
                    best = value;
                }
            }
            out.append(entry.getKey()).append('=').append(best).append(' ');
        }
        return out.toString();
    }

    static String prefixes(int length) {
        StringBuilder out = new StringBuilder();
        for (String prefix : PREFIXES.get(length)) {
            out.append(prefix.toUpperCase());
        }
        return out.toString();
    }

    static int nested(Map<String, Map<String, Set<Integer>>> table) {
        int total = 0;
        for (Map.Entry<String, Map<String, Set<Integer>>> outer : table.entrySet()) {
            for (Map.Entry<String, Set<Integer>> inner : outer.getValue().entrySet()) {
                total += inner.getKey().length() * inner.getValue().size();
            }
        }
        return total;
    }

    static String sorted(String[] words) {
        TreeMap<Integer, String> byLength = new TreeMap<Integer, String>();
        for (String word : words) {
            byLength.put(word.length(), word);
        }
        StringBuilder out = new StringBuilder();
        for (String word : byLength.values()) {
            out.append(word.charAt(0));
        }
        for (Integer length : byLength.keySet()) {
            out.append(length.intValue());
        }
        return out.toString();
    }

    // Left as they are: an unboxed loop variable, and a class of this
    // program that iterates its own elements.
    static final class Bag implements Iterable<String> {
        private final List<String> items = new ArrayList<String>();

        public java.util.Iterator<String> iterator() {
            return items.iterator();
        }
    }

    private static final Map<String, List<Integer>> COUNTS = new HashMap<String, List<Integer>>();
    private static final Map<String, Bag> BAGS = new HashMap<String, Bag>();

    static int unboxed(String key) {
        int total = 0;
        for (int count : COUNTS.get(key)) {
            total += count;
        }
        for (String item : BAGS.get(key)) {
            total += item.length();
        }
        return total;
    }

    // The local's other store is a call that returns an implementation.
    private static final Map<String, Map<String, Integer>> CACHES = new HashMap<String, Map<String, Integer>>();

    static HashMap<String, Integer> createCache() {
        return new HashMap<String, Integer>();
    }

    static int cached(String key, String word) {
        Map<String, Integer> cache = CACHES.get(key);
        if (cache == null) {
            CACHES.put(key, cache = createCache());
        }
        Integer old = cache.get(word);
        cache.put(word, old == null ? 1 : old + 1);
        return cache.get(word);
    }

    public static void main(String[] args) {
        System.out.println(cached("a", "x") + cached("a", "x") * 10 + cached("b", "x") * 100);
        List<Integer> counts = new ArrayList<Integer>();
        counts.add(4);
        counts.add(5);
        COUNTS.put("c", counts);
        Bag bag = new Bag();
        bag.items.add("four");
        BAGS.put("c", bag);
        System.out.println(unboxed("c"));
        GenericForEachCasts<String> g = new GenericForEachCasts<String>();
        g.add("a", "one");
        g.add("a", "three");
        g.add("b", "x");
        System.out.println(g.lengths("a") + " " + g.lengths("b") + " " + g.lengths("c"));
        g.put("k", "pear");
        g.put("k", "apple");
        g.put("j", "fig");
        System.out.println(g.largest());
        System.out.println(prefixes(2) + "|" + prefixes(3));
        Map<String, Map<String, Set<Integer>>> table = new TreeMap<String, Map<String, Set<Integer>>>();
        Map<String, Set<Integer>> row = new TreeMap<String, Set<Integer>>();
        Set<Integer> cell = new TreeSet<Integer>();
        cell.add(1);
        cell.add(2);
        row.put("abc", cell);
        table.put("r", row);
        System.out.println(nested(table));
        System.out.println(sorted(new String[] {"kiwi", "banana", "fig", "plum"}));
    }
}
