// An int-typed local that takes the value of a local kept in a slot first
// used later in the code (ecj gives `boolean copy = even;` the slot of a
// finished for-each's temporaries, before even's slot): it takes the type
// that local has, a boolean stays a boolean and a char a char.
public class LaterSlotBooleans {
    static boolean even(int k) {
        return k % 2 == 0;
    }

    static int flags(Object[] items, int k) {
        int n = 0;
        for (Object o : items)
            n += o.hashCode() % 3;
        boolean e = even(k);
        boolean copy = e;
        if (copy)
            n += 10;
        return n;
    }

    static String chars(String[] words, int k) {
        StringBuilder sb = new StringBuilder();
        for (String w : words)
            sb.append(w.length());
        char c = (char) ('a' + k);
        char d = c;
        d += 2;
        sb.append(d).append(c);
        return sb.toString();
    }

    static String mixed(int[] xs, int k) {
        int total = 0;
        for (int x : xs)
            total += x;
        boolean big = total > k;
        boolean saved = big;
        int count = total;
        int again = count;
        return saved + " " + !saved + " " + (saved ^ k > 2) + " " + again;
    }

    public static void main(String[] args) {
        Object[] items = { "x", 5, 'q' };
        for (int k = 0; k < 3; k++)
            System.out.println(flags(items, k) + " " + chars(new String[] { "ab", "c" }, k) + " " + mixed(new int[] { 1, 2, k }, k + 2));
    }
}
