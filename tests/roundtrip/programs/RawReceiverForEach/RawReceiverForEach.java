import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

// For-each loops over a call on a local whose type arguments are lost without
// debug information: the local is written raw, so the call's result is erased.
public class RawReceiverForEach {
    static class Box<T> {
        private final List<T> items = new ArrayList<T>();

        void add(T t) {
            items.add(t);
        }

        List<T> all() {
            return new ArrayList<T>(items);
        }
    }

    static class Table<K, V> extends LinkedHashMap<K, V> {
        private static final long serialVersionUID = 1L;
    }

    static double total(int n) {
        Box<Double> box = new Box<Double>();
        for (int i = 1; i <= n; i++) {
            box.add(i * 1.5);
        }
        double sum = 0;
        for (Double d : box.all()) {
            sum += d;
        }
        return sum;
    }

    static int weigh(int n) {
        Table<Integer, String> t = new Table<Integer, String>();
        for (int i = 0; i < n; i++) {
            t.put(i % 3, "v" + i);
        }
        int w = 0;
        for (Map.Entry<Integer, String> e : t.entrySet()) {
            w = w * 7 + e.getKey() * e.getValue().length();
        }
        for (String v : t.values()) {
            w += v.charAt(1);
        }
        return w;
    }

    public static void main(String[] args) {
        for (int n = 0; n < 4; n++) {
            System.out.println(total(n) + " " + weigh(n * 4));
        }
    }
}
