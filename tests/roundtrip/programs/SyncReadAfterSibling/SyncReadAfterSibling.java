import java.util.HashMap;
import java.util.Map;

// A local declared before a synchronized block and read after it, where an
// earlier block of the method has a variable of the same name and type in
// the same slot: the two are separate variables.
public class SyncReadAfterSibling {
    private final Map<String, String> cache = new HashMap<>();

    String lookup(String key) {
        for (int i = 0; i < 2; i++) {
            String value = key + i;
            System.out.println(value);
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

    String lookupShown(String key) {
        if (key.length() > 3) {
            String value = key + "!";
            Runnable r = new Runnable() {
                public void run() {
                    System.out.println(value);
                }
            };
            r.run();
        }
        String value;
        synchronized (this) {
            value = cache.get(key);
            if (value != null) {
                return value;
            }
            value = key.toLowerCase() + cache.size();
            cache.put(key, value);
        }
        return value;
    }

    public static void main(String[] args) {
        SyncReadAfterSibling a = new SyncReadAfterSibling();
        for (String k : new String[] {"a", "bbbb", "a", "cc", "bbbb"}) {
            System.out.println(a.lookup(k) + " " + a.lookupShown(k + "x"));
        }
    }
}
