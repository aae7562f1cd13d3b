import java.util.Collections;
import java.util.Iterator;
import java.util.Map;
import java.util.stream.Stream;

// Chains of calls on the result of a generic method of another class whose
// type arguments the source gave explicitly: as a receiver, Java 8 infers
// them from no target, so the chain's result fits only with them (or a cast)
// in a static field, an instance field, a local and a return.
public class ChainTypeArguments {
    static final Map<String, Integer> SIZES = Registry.<String, Integer>builder().put("one", 1).put("three", 3)
            .put("eleven", 11).build();

    private final Map<Integer, String> names;

    ChainTypeArguments(int n) {
        names = Registry.<Integer, String>builder().put(n, "n").put(n * 2, "twice").build();
    }

    static Iterator<String> none() {
        return Collections.<String>emptyList().iterator();
    }

    static String joined(String first, String second) {
        Stream<String> words = Stream.<String>builder().add(first).add(second).add(first + second).build();
        StringBuilder out = new StringBuilder();
        for (Iterator<String> i = words.iterator(); i.hasNext();) {
            out.append('[').append(i.next().toUpperCase()).append(']');
        }
        return out.toString();
    }

    public static void main(String[] args) {
        System.out.println(SIZES);
        for (int n = 1; n < 4; n++) {
            System.out.println(new ChainTypeArguments(n).names);
        }
        System.out.println(none().hasNext());
        System.out.println(joined("ab", "cd"));
        System.out.println(joined("", "x"));
    }
}
