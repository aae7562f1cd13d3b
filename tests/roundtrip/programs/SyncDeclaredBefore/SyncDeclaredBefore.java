import java.util.HashMap;
import java.util.Map;

// A local declared before a synchronized block, stored and returned inside it
// and read after it.
public class SyncDeclaredBefore {
    private final Map<String, String> cache = new HashMap<>();
    private boolean reuse;

    SyncDeclaredBefore(boolean reuse) {
        this.reuse = reuse;
    }

    String lookup(String key) {
        if (!reuse) {
            return key.toUpperCase();
        }
        String value;
        synchronized (this) {
            value = cache.get(key);
            if (value != null) {
                return value;
            }
            value = key.toUpperCase() + cache.size();
            cache.put(key, value);
        }
        return value;
    }

    static int count(int[] xs) {
        int n;
        synchronized (SyncDeclaredBefore.class) {
            n = 0;
            for (int x : xs) {
                if (x < 0) {
                    return -1;
                }
                n += x;
            }
        }
        return n * 2;
    }

    public static void main(String[] args) {
        SyncDeclaredBefore a = new SyncDeclaredBefore(true);
        SyncDeclaredBefore b = new SyncDeclaredBefore(false);
        String[] keys = {"a", "b", "a", "c", "b"};
        for (String k : keys) {
            System.out.println(a.lookup(k) + " " + b.lookup(k));
        }
        System.out.println(count(new int[] {1, 2, 3}));
        System.out.println(count(new int[] {1, -2, 3}));
        System.out.println(count(new int[0]));
    }
}
