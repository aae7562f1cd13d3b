import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.ConcurrentMap;

// A local read from a generic map, replaced by a new value when absent and
// published with putIfAbsent: the cache of a factory method. Its value is
// passed where an Object is taken (putIfAbsent) and returned or indexed as
// its own type.
public class GenericCacheLocals {
    static final class Zone {
        final String id;

        Zone(String id) {
            this.id = id;
        }

        @Override
        public String toString() {
            return "Zone " + id;
        }
    }

    private static final ConcurrentMap<String, Zone> CACHE = new ConcurrentHashMap<String, Zone>();
    private static final ConcurrentHashMap<String, Zone[]> ARRAYS = new ConcurrentHashMap<String, Zone[]>();

    static Zone forId(String id) {
        if (id == null) {
            id = "UTC";
        }
        Zone zone = CACHE.get(id);
        if (zone == null) {
            zone = new Zone(id);
            Zone old = CACHE.putIfAbsent(id, zone);
            if (old != null) {
                zone = old;
            }
        }
        return zone;
    }

    static Zone forIndex(String id, int index) {
        Zone[] zones = ARRAYS.get(id);
        if (zones == null) {
            zones = new Zone[4];
            Zone[] old = ARRAYS.putIfAbsent(id, zones);
            if (old != null) {
                zones = old;
            }
        }
        Zone zone = zones[index];
        if (zone == null) {
            synchronized (zones) {
                zone = zones[index];
                if (zone == null) {
                    zone = new Zone(id + "/" + index);
                    zones[index] = zone;
                }
            }
        }
        return zone;
    }

    static int hull(List<String> points) {
        final List<String> upper = new ArrayList<String>();
        for (int i = points.size() - 1; i >= 0; i--) {
            final String p = points.get(i);
            keep(p, upper);
        }
        List<String> all = new ArrayList<String>(upper.size() + 1);
        for (int i = 0; i < upper.size(); i++) {
            all.add(upper.get(i));
        }
        return all.size();
    }

    // The for-each's hidden iterator takes the slot that the next local
    // (a generic list) takes after the loop.
    static int sortedHull(List<String> points) {
        final List<String> lower = new ArrayList<String>();
        for (final String p : points) {
            keep(p, lower);
        }
        final List<String> upper = new ArrayList<String>();
        for (int i = points.size() - 1; i >= 0; i--) {
            final String p = points.get(i);
            keep(p, upper);
        }
        List<String> all = new ArrayList<String>(lower.size() + upper.size());
        for (int i = 0; i < upper.size(); i++) {
            all.add(upper.get(i));
        }
        return all.size() + lower.size();
    }

    // A local first set to null, then to an element whose slot comes after
    // its own.
    static String shortest(String[] words, List<String> others) {
        int min = Integer.MAX_VALUE;
        String best = null;
        for (String word : words) {
            if (word.length() < min) {
                min = word.length();
                best = word;
            }
        }
        int same = 0;
        for (String other : others) {
            if (other.equalsIgnoreCase(best)) {
                same++;
            }
        }
        return best + same;
    }

    static void keep(String p, List<String> into) {
        if (p.length() > 1) {
            into.add(p);
        }
    }

    public static void main(String[] args) {
        System.out.println(forId("Paris"));
        System.out.println(forId(null));
        System.out.println(forId("Paris") == forId("Paris"));
        System.out.println(forIndex("a", 1));
        System.out.println(forIndex("a", 1) == forIndex("a", 1));
        System.out.println(forIndex("b", 3));
        List<String> points = new ArrayList<String>();
        points.add("xy");
        points.add("z");
        points.add("uvw");
        System.out.println(hull(points));
        System.out.println(hull(new ArrayList<String>()));
        System.out.println(sortedHull(points));
        System.out.println(shortest(new String[] {"abc", "Z", "de"}, points));
        System.out.println(shortest(new String[] {"xy", "uv"}, points));
        System.out.println(shortest(new String[0], points));
    }
}
