import java.util.ArrayList;
import java.util.List;

// Calls on receivers of classes outside the decompiled class (whose
// Signatures the decompiler does not see) parameterised with type variables:
// the source's unchecked casts of Object values to those variables leave
// nothing in the bytecode.
public class GenericOutsideReceivers<C, K> {
    private final Namer<C, String> namer;
    private final Pairing<C, K> pairing;
    private final List<String> log = new ArrayList<String>();

    GenericOutsideReceivers(Namer<C, String> namer, Pairing<C, K> pairing) {
        this.namer = namer;
        this.pairing = pairing;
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
        return pairing.matches((C) left, (K) right);
    }

    @SuppressWarnings("unchecked")
    void record(Object left, Object right) {
        pairing.note((C) left, (K) right, log.size());
        log.add(left + "~" + right);
    }

    public static void main(String[] args) {
        GenericOutsideReceivers<String, Integer> g = new GenericOutsideReceivers<String, Integer>(
            new Namer<String, String>() {
                public String name(String s) { return "<" + s + ">"; }
                public int weight(String s, int extra) { return s.length() * extra; }
            },
            new Pairing<String, Integer>() {
                public boolean matches(String s, Integer n) { return s.length() == n.intValue(); }
                public void note(String s, Integer n, int at) { System.out.println("note " + s + " " + n + " @" + at); }
            });
        String[] words = {"ab", "abc", ""};
        for (int i = 0; i < words.length; i++) {
            System.out.println(g.nameOf(words[i]) + " " + g.nameLength(words[i], i) + " " + g.pairs(words[i], 3));
            g.record(words[i], i);
        }
        System.out.println(g.log);
    }
}
