import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

// Casts between generic types that javac checks against nothing: a builder
// returning itself as its self type, and the elements of a collection of E
// stored into a caller's T[].
public class GenericSelfCasts {
    abstract static class Builder<B extends Builder<B>> {
        final StringBuilder text = new StringBuilder();

        @SuppressWarnings("unchecked")
        B add(String part) {
            text.append(part).append(';');
            return (B) this;
        }
    }

    static class Named extends Builder<Named> {
        Named name(String n) {
            text.append('<').append(n).append('>');
            return this;
        }
    }

    static class Bag<E> {
        final List<E> items = new ArrayList<E>();

        Bag(List<E> items) {
            this.items.addAll(items);
        }

        @SuppressWarnings("unchecked")
        <T> T[] copyInto(T[] array) {
            int i = 0;
            for (E current : items) {
                T unchecked = (T) current;
                array[i++] = unchecked;
            }
            for (E current : items)
                if (i < array.length)
                    array[i++] = (T) current;
            return array;
        }
    }

    public static void main(String[] args) {
        String[][] inputs = {{}, {"a"}, {"x", "y", "z"}};
        for (String[] input : inputs) {
            Named named = new Named();
            for (String s : input)
                named = named.add(s).name(s.toUpperCase());
            System.out.println(named.text);
            Bag<String> bag = new Bag<String>(Arrays.asList(input));
            String[] out = bag.copyInto(new String[input.length * 2 + 1]);
            System.out.println(Arrays.toString(out));
        }
    }
}
