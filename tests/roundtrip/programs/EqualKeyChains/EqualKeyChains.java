// && chains of four and five key tests, each key test an || with a null
// test or a ?: on a null test: more tests than a full table of truth values
// is built for, so the condition is checked against the jumps test by test.
public class EqualKeyChains {
    static final class Entry {
        final Object k1, k2, k3, k4, k5;
        final int size;

        Entry(int size, Object... keys) {
            this.size = size;
            k1 = keys[0];
            k2 = keys[1];
            k3 = keys[2];
            k4 = keys[3];
            k5 = keys[4];
        }
    }

    static boolean four(Entry e, Object key1, Object key2, Object key3, Object key4) {
        return e.size == 4 &&
            (key1 == e.k1 || key1 != null && key1.equals(e.k1)) &&
            (key2 == e.k2 || key2 != null && key2.equals(e.k2)) &&
            (key3 == e.k3 || key3 != null && key3.equals(e.k3)) &&
            (key4 == e.k4 || key4 != null && key4.equals(e.k4));
    }

    static boolean five(Entry e, Object key1, Object key2, Object key3, Object key4, Object key5) {
        return e.size == 5 &&
            (key1 == e.k1 || key1 != null && key1.equals(e.k1)) &&
            (key2 == e.k2 || key2 != null && key2.equals(e.k2)) &&
            (key3 == e.k3 || key3 != null && key3.equals(e.k3)) &&
            (key4 == e.k4 || key4 != null && key4.equals(e.k4)) &&
            (key5 == e.k5 || key5 != null && key5.equals(e.k5));
    }

    static boolean fiveTernary(Entry e, Object key1, Object key2, Object key3, Object key4, Object key5) {
        return (key1 == null ? e.k1 == null : key1.equals(e.k1)) &&
            (key2 == null ? e.k2 == null : key2.equals(e.k2)) &&
            (key3 == null ? e.k3 == null : key3.equals(e.k3)) &&
            (key4 == null ? e.k4 == null : key4.equals(e.k4)) &&
            (key5 == null ? e.k5 == null : key5.equals(e.k5)) &&
            e.size > 3 && e.size < 6 && e.k5 != e.k1;
    }

    static String keys(Object... values) {
        StringBuilder sb = new StringBuilder();
        for (Object v : values) {
            sb.append(v == null ? "-" : v.toString());
        }
        return sb.toString();
    }

    public static void main(String[] args) {
        Object[][] rows = {
            {"a", "b", "c", "d", "e"},
            {"a", null, "c", "d", "e"},
            {null, null, null, null, null},
            {"a", "b", "x", "d", null},
            {new String("a"), "b", "c", new String("d"), "e"},
        };
        for (Object[] left : rows) {
            StringBuilder line = new StringBuilder(keys(left)).append(':');
            for (Object[] right : rows) {
                for (int size = 4; size <= 5; size++) {
                    Entry e = new Entry(size, right);
                    line.append(four(e, left[0], left[1], left[2], left[3]) ? '4' : '.');
                    line.append(five(e, left[0], left[1], left[2], left[3], left[4]) ? '5' : '.');
                    line.append(fiveTernary(e, left[0], left[1], left[2], left[3], left[4]) ? 't' : '.');
                }
                line.append(' ');
            }
            System.out.println(line);
        }
    }
}
