import java.util.ArrayList;
import java.util.List;

// Locals the source declares raw although what is stored in them has a
// generic type: through the raw local the calls are unchecked and take any
// argument, where the generic type would capture a wildcard twice.
public class RawDebugLocals {
    static final class Pair<T> {
        final Class<T> type;
        final T value;

        Pair(Class<T> type, T value) {
            this.type = type;
            this.value = value;
        }
    }

    static final class Sink<K> {
        private final Class<K> type;
        private final List<K> taken = new ArrayList<K>();

        Sink(Class<K> type) {
            this.type = type;
        }

        String put(K k) {
            taken.add(k);
            return type.getSimpleName() + "=" + type.cast(k) + "#" + taken.size();
        }
    }

    static <K> Sink<K> sink(Class<K> type) {
        return new Sink<K>(type);
    }

    static Pair<?> pick(int i) {
        switch (i % 3) {
        case 0:
            return new Pair<Integer>(Integer.class, i * 11);
        case 1:
            return new Pair<String>(String.class, "s" + i);
        default:
            return new Pair<Long>(Long.class, (long) i << 33);
        }
    }

    static List<? extends Number> numbers(int n) {
        List<Integer> out = new ArrayList<Integer>();
        for (int i = 0; i < n; i++)
            out.add(i * i - 3);
        return out;
    }

    @SuppressWarnings({"unchecked", "rawtypes"})
    static String describe(int i) {
        Pair pair = pick(i);
        return sink(pair.type).put(pair.value);
    }

    @SuppressWarnings({"unchecked", "rawtypes"})
    static int widen(int n) {
        List list = numbers(n);
        list.add("extra");
        int total = 0;
        for (Object o : list)
            total += o instanceof Number ? ((Number) o).intValue() : o.toString().length();
        return total;
    }

    public static void main(String[] args) {
        for (int i = 0; i < 6; i++)
            System.out.println(describe(i) + " " + widen(i));
    }
}
