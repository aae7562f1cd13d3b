import java.util.Iterator;

public class LocalClassInAnonymous {
    interface Source { String next(); }
    interface Maker { Source make(); }

    private final String tag;

    LocalClassInAnonymous(String tag) { this.tag = tag; }

    // Created only inside an anonymous class of the method.
    static Iterable<String> letters(final char from, final int step) {
        class Cursor implements Iterator<String> {
            char c = from;
            Cursor(int skip) { c += skip; }
            public boolean hasNext() { return c <= 'k'; }
            public String next() { String s = String.valueOf(c); c += step; return s; }
            public void remove() { throw new UnsupportedOperationException(); }
        }
        return new Iterable<String>() {
            int made;
            public Iterator<String> iterator() { return new Cursor(made++); }
        };
    }

    // An instance method: the local class reads a field of the outer instance.
    Source counter(final int start) {
        class Count implements Source {
            int n = start;
            public String next() { return tag + (n++); }
        }
        Source first = new Source() {
            Count inner;
            public String next() {
                if (inner == null) inner = new Count();
                return "[" + inner.next() + "]";
            }
        };
        return first;
    }

    // Created two anonymous classes deep.
    static Maker nested(final String prefix, final int times) {
        class Rep implements Source {
            final int k;
            Rep(int k) { this.k = k; }
            public String next() {
                StringBuilder sb = new StringBuilder();
                for (int i = 0; i < times + k; i++) sb.append(prefix);
                return sb.toString();
            }
        }
        final int[] calls = {0};
        return new Maker() {
            public Source make() {
                return new Source() {
                    public String next() { return new Rep(calls[0]++).next(); }
                };
            }
        };
    }

    // Created only inside another local class.
    static Source chain(final int base) {
        class Leaf {
            int value(int x) { return base * x; }
        }
        class Branch implements Source {
            int x;
            public String next() { x++; return "v" + new Leaf().value(x); }
        }
        return new Branch();
    }

    public static void main(String[] args) {
        for (char from : new char[] {'a', 'c'}) {
            Iterable<String> it = letters(from, 3);
            for (int k = 0; k < 3; k++) {
                StringBuilder sb = new StringBuilder();
                for (String s : it) sb.append(s);
                System.out.println(sb);
            }
        }
        for (String tag : new String[] {"x", "yy"}) {
            Source s = new LocalClassInAnonymous(tag).counter(tag.length() * 10);
            System.out.println(s.next() + s.next() + s.next());
        }
        for (int times = 0; times < 3; times++) {
            Maker m = nested("ab", times);
            Source s = m.make();
            System.out.println(s.next() + "|" + s.next() + "|" + m.make().next());
        }
        for (int base = 1; base < 4; base++) {
            Source s = chain(base);
            System.out.println(s.next() + s.next() + s.next());
        }
    }
}
