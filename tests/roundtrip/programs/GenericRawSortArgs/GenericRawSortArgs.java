import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

// A raw cast that makes a call applicable whose bounds the generic value
// does not meet: a list of a type variable that is not Comparable sorted by
// the natural order, a Comparable bound asked of an Object variable.
public class GenericRawSortArgs {
    @SuppressWarnings({"unchecked", "rawtypes"})
    static <K, V> List<K> sortedKeys(Map<K, V> map) {
        List<K> ks = new ArrayList<K>(map.keySet());
        Collections.sort((List) ks);
        return ks;
    }

    @SuppressWarnings({"unchecked", "rawtypes"})
    static <T> T largest(List<T> values) {
        return (T) Collections.max((List) values);
    }

    @SuppressWarnings({"unchecked", "rawtypes"})
    static <E> int position(List<E> sorted, E key) {
        return Collections.binarySearch((List) sorted, key);
    }

    public static void main(String[] args) {
        List<List<String>> inputs = Arrays.asList(Arrays.asList("b", "a", "c"), Arrays.asList("z"),
                                                  Arrays.asList("m", "k", "q", "a"));
        for (List<String> input : inputs) {
            Map<String, Integer> map = new LinkedHashMap<String, Integer>();
            for (String s : input)
                map.put(s, s.length());
            List<String> keys = sortedKeys(map);
            System.out.println(keys + " " + largest(input) + " " + position(keys, input.get(0)));
        }
    }
}
