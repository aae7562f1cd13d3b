// A variable that takes the value of a local kept in a slot first used
// later in the code (ecj gives `Counter c = p;` the slot of a finished
// for-each's length, which comes before p's slot): it keeps the type its
// uses need instead of Object.
public class LaterSlotCopies {
    interface Counter {
        int next();
    }

    static class Ticker implements Counter {
        int v;

        Ticker(int v) {
            this.v = v;
        }

        public int next() {
            return v += 3;
        }
    }

    static String run(Object[] items, int start) {
        StringBuilder sb = new StringBuilder();
        for (Object o : items)
            sb.append(o);
        Ticker t = new Ticker(start);
        int first = t.next();
        Counter c = t;
        sb.append(' ').append(first).append(' ').append(c.next());
        for (Object o : items)
            sb.append(o.hashCode() % 7);
        CharSequence text = sb;
        return text.length() + ":" + text;
    }

    static int lengths(String[] words, String extra) {
        int n = 0;
        for (String w : words)
            n += w.length();
        String e = extra;
        CharSequence s = e;
        return n * 10 + s.length() + e.indexOf('b');
    }

    public static void main(String[] args) {
        Object[][] sets = { { "a", "b" }, {}, { 7, 'x' } };
        for (int i = 0; i < sets.length; i++)
            System.out.println(run(sets[i], i * 5));
        System.out.println(lengths(new String[] { "ab", "c" }, "abc") + " " + lengths(new String[0], ""));
    }
}
