import java.util.ArrayList;
import java.util.Collections;
import java.util.Comparator;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

// For-each loops over the result of a generic method of this class given a
// local whose type arguments the text loses without debug information: the
// raw argument erases the call's result, whose elements the loop's typed
// variable does not take.
public class GenericRawArgumentLoops {
    static <K extends Comparable<K>, V> List<Map.Entry<K, V>> sortedEntries(Map<K, V> map) {
        List<Map.Entry<K, V>> entries = new ArrayList<Map.Entry<K, V>>(map.entrySet());
        Collections.sort(entries, new Comparator<Map.Entry<K, V>>() {
            public int compare(Map.Entry<K, V> a, Map.Entry<K, V> b) {
                return a.getKey().compareTo(b.getKey());
            }
        });
        return entries;
    }

    static <T> List<List<T>> pairs(List<T> items) {
        List<List<T>> out = new ArrayList<List<T>>();
        for (int i = 0; i + 1 < items.size(); i += 2)
            out.add(items.subList(i, i + 2));
        return out;
    }

    public static void main(String[] args) {
        Map<String, Integer> counts = new HashMap<String, Integer>();
        String[] words = {"pear", "fig", "pear", "apple", "fig", "pear"};
        for (String w : words) {
            Integer c = counts.get(w);
            counts.put(w, c == null ? 1 : c + 1);
        }
        for (Map.Entry<String, Integer> e : sortedEntries(counts))
            System.out.println(e.getKey().toUpperCase() + " " + (e.getValue() * 10));
        List<String> list = new ArrayList<String>();
        for (String w : words)
            list.add(w);
        for (List<String> pair : pairs(list))
            System.out.println(pair.get(0).length() + pair.get(1).length());
    }
}
