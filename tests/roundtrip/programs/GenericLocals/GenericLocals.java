import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

// Locals of generic types: a list of a class, a type variable, a map entry,
// for-each variables over them, and a result held in a local of type T.
public class GenericLocals<K extends Comparable<K>, V> {
    static class Option {
        final String name;

        Option(String name) {
            this.name = name;
        }
    }

    private final Map<K, V> map = new TreeMap<K, V>();

    void put(K key, V value) {
        map.put(key, value);
    }

    String describe() {
        StringBuilder text = new StringBuilder();
        for (Map.Entry<K, V> e : map.entrySet()) {
            K key = e.getKey();
            V value = e.getValue();
            text.append(key).append('=').append(value).append(';');
        }
        return text.toString();
    }

    V firstValue() {
        V result = null;
        for (K key : map.keySet()) {
            result = map.get(key);
            break;
        }
        return result;
    }

    static List<Option> options(String... names) {
        List<Option> list = new ArrayList<Option>();
        for (String n : names) {
            list.add(new Option(n));
        }
        return list;
    }

    static int totalLength(String... names) {
        List<Option> optList = options(names);
        int total = 0;
        for (Option option : optList) {
            total += option.name.length();
        }
        return total;
    }

    static <T> T pick(List<T> items, int i) {
        T result = items.get(i % items.size());
        return result;
    }

    static Map<String, Integer> counts(String text) {
        Map<String, Integer> counts = new HashMap<String, Integer>();
        for (String w : text.split(" ")) {
            Integer old = counts.get(w);
            counts.put(w, old == null ? 1 : old + 1);
        }
        return new TreeMap<String, Integer>(counts);
    }

    public static void main(String[] args) {
        GenericLocals<String, Integer> g = new GenericLocals<String, Integer>();
        System.out.println(g.describe() + " " + g.firstValue());
        g.put("b", 2);
        g.put("a", 1);
        g.put("c", 3);
        System.out.println(g.describe() + " " + g.firstValue());
        System.out.println(totalLength() + " " + totalLength("x") + " " + totalLength("ab", "cde", ""));
        List<String> words = new ArrayList<String>();
        words.add("one");
        words.add("two");
        System.out.println(pick(words, 0) + " " + pick(words, 3) + " " + pick(words, -2 + 4));
        System.out.println(counts("a b a c b a") + " " + counts("x"));
    }
}
