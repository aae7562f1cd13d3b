import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

// Overloads of a generic class whose parameters are a type and its subtype
// (and a type variable): a call from the class's own code that the source
// sends to the wider overload through an upcast, which leaves nothing in the
// bytecode. Without the cast the narrower overload takes the call (a
// constructor would call itself).
public class GenericOverloadCasts<T extends Comparable<T>> {
    private final List<T> data;
    private final String how;

    public GenericOverloadCasts(List<T> a, List<T> b) {
        data = new ArrayList<T>(a);
        data.addAll(b);
        how = "lists";
    }

    public GenericOverloadCasts(ArrayList<T> a, ArrayList<T> b) {
        this((List<T>) a, (List<T>) b);
    }

    public GenericOverloadCasts(Object a, T b) {
        data = new ArrayList<T>();
        data.add(b);
        how = "object " + a;
    }

    public GenericOverloadCasts(String a, T b) {
        this((Object) a, b);
    }

    String describe(List<T> values) {
        return "list " + values;
    }

    String describe(ArrayList<T> values) {
        return "arraylist " + describe((List<T>) values) + " " + values.size();
    }

    String show() {
        return how + " " + describe(new ArrayList<T>(data)) + " " + describe(data.subList(0, data.size() > 0 ? 1 : 0));
    }

    public static void main(String[] args) {
        String[][] inputs = {{}, {"b", "a"}, {"x", "y", "z"}};
        for (String[] input : inputs) {
            ArrayList<String> left = new ArrayList<String>(Arrays.asList(input));
            ArrayList<String> right = new ArrayList<String>(left);
            System.out.println(new GenericOverloadCasts<String>(left, right).show());
            System.out.println(new GenericOverloadCasts<String>("k" + input.length, "v").show());
        }
    }
}
