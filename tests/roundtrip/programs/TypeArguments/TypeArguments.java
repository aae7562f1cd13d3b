import java.util.ArrayList;
import java.util.List;

public class TypeArguments {
    static final class Builder<K, V> {
        private final List<String> items = new ArrayList<String>();
        Builder<K, V> put(K key, V value) {
            items.add(key + "=" + value);
            return this;
        }
        Pair<K, V> build() {
            return new Pair<K, V>(items.toString());
        }
    }

    static final class Pair<K, V> {
        final String text;
        Pair(String text) { this.text = text; }
        public String toString() { return text; }
    }

    static <K, V> Builder<K, V> builder() {
        return new Builder<K, V>();
    }

    interface Chain<T> {
        Chain<T> then(T value);
        List<T> done();
    }

    static <T> Chain<T> chain() {
        final List<T> values = new ArrayList<T>();
        return new Chain<T>() {
            public Chain<T> then(T value) {
                values.add(value);
                return this;
            }
            public List<T> done() {
                return values;
            }
        };
    }

    private final Pair<String, Integer> field;

    <T> Builder<T, T> twin() {
        return new Builder<T, T>();
    }

    Pair<String, String> instance(int n) {
        return this.<String>twin().put("t", "u" + n).build();
    }

    static String describe(Pair<String, Integer> pair) {
        return "[" + pair + "]";
    }

    static String argument(int n) {
        return describe(TypeArguments.<String, Integer>builder().put("p", n).build());
    }

    static List<Integer> throughInterface(int n) {
        return TypeArguments.<Integer>chain().then(n).then(n + 1).done();
    }

    TypeArguments(int n) {
        field = TypeArguments.<String, Integer>builder().put("f", n).build();
    }

    static Pair<String, Integer> returned(int n) {
        return TypeArguments.<String, Integer>builder().put("a", n).put("b", n * 2).build();
    }

    static String local(int n) {
        Pair<String, Long> pair = TypeArguments.<String, Long>builder().put("x", (long) n).build();
        return pair.toString();
    }

    public static void main(String[] args) {
        for (int n = 0; n < 3; n++) {
            System.out.println(returned(n));
            System.out.println(local(n));
            System.out.println(new TypeArguments(n).field);
            System.out.println(new TypeArguments(n).instance(n));
            System.out.println(argument(n));
            System.out.println(throughInterface(n));
        }
    }
}
