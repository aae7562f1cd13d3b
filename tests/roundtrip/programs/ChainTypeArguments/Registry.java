import java.util.LinkedHashMap;
import java.util.Map;

// A builder whose type arguments only the place that receives its result
// tells: Registry.builder() used as a receiver infers Object for both.
public class Registry {
    public static final class Builder<K, V> {
        private final Map<K, V> entries = new LinkedHashMap<K, V>();

        public Builder<K, V> put(K key, V value) {
            entries.put(key, value);
            return this;
        }

        public Map<K, V> build() {
            return new LinkedHashMap<K, V>(entries);
        }
    }

    public static <K, V> Builder<K, V> builder() {
        return new Builder<K, V>();
    }
}
