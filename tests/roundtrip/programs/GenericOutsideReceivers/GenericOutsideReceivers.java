import java.util.ArrayList;
import java.util.List;

// Calls on receivers of a class outside the decompiled class (whose
// Signatures the decompiler does not see) parameterised with one type
// variable that erases to Object: the source's unchecked casts of Object
// values to that variable leave nothing in the bytecode.
public class GenericOutsideReceivers<C, K> {
    private final Namer<C, String> namer;
    private final Namer<K, K> echo;
    private final List<String> log = new ArrayList<String>();

    GenericOutsideReceivers(Namer<C, String> namer, Namer<K, K> echo) {
        this.namer = namer;
        this.echo = echo;
    }

    @SuppressWarnings("unchecked")
    String nameOf(Object value) {
        return namer.name((C) value);
    }

    @SuppressWarnings("unchecked")
    int nameLength(Object value, int extra) {
        return namer.name((C) value).length() + namer.weight((C) value, extra);
    }

    @SuppressWarnings("unchecked")
    boolean pairs(Object left, Object right) {
        return namer.weight((C) left, log.size()) == echo.weight((K) right, 1);
    }

    @SuppressWarnings("unchecked")
    void record(Object left, Object right) {
        K k = echo.name((K) right);
        log.add(left + "~" + k);
    }

    public static void main(String[] args) {
        GenericOutsideReceivers<String, Integer> g = new GenericOutsideReceivers<String, Integer>(
            new Namer<String, String>() {
                public String name(String s) { return "<" + s + ">"; }
                public int weight(String s, int extra) { return s.length() * extra; }
            },
            new Namer<Integer, Integer>() {
                public Integer name(Integer n) { return n * 100; }
                public int weight(Integer n, int extra) { return n + extra; }
            });
        String[] words = {"ab", "abc", ""};
        for (int i = 0; i < words.length; i++) {
            System.out.println(g.nameOf(words[i]) + " " + g.nameLength(words[i], i) + " " + g.pairs(words[i], i * 2 - 1));
            g.record(words[i], i);
        }
        System.out.println(g.log);
    }
}
