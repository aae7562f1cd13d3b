import java.io.IOException;
import java.util.Arrays;
import java.util.Iterator;
import java.util.List;

// Overloads of a generic method beside a narrower plain one, in a class that
// is not generic: the source sends a call to the generic overload through an
// upcast, which leaves nothing in the bytecode. Without the cast the narrower
// overload takes the call: it calls itself, or another method whose result
// differs (the text compiles and means something else).
public class GenericMethodOverloads {
    static <A extends Appendable> A write(A out, Iterator<?> parts) throws IOException {
        out.append('[');
        while (parts.hasNext()) {
            out.append(String.valueOf(parts.next()));
            if (parts.hasNext())
                out.append(',');
        }
        out.append(']');
        return out;
    }

    // The overloads differ at the second parameter too: its cast keeps the
    // generic type, so that the call's result is still an A.
    static <A extends Appendable> A write(A out, Iterable<?> parts) throws IOException {
        return write(out, parts.iterator());
    }

    static <A extends Appendable> A write(A out, Object[] parts) throws IOException {
        return write(out, Arrays.asList(parts));
    }

    static StringBuilder write(StringBuilder builder, Iterator<?> parts) {
        try {
            write((Appendable) builder, parts);
        } catch (IOException impossible) {
            throw new AssertionError(impossible);
        }
        return builder.append('!');
    }

    <N extends Number> String describe(N value, String tag) {
        return tag + " number " + value.longValue();
    }

    String describe(Integer value, String tag) {
        return tag + " integer " + (value * 2);
    }

    String both(Integer value) {
        return describe((Number) value, "wide") + " / " + describe(value, "narrow");
    }

    public static void main(String[] args) {
        GenericMethodOverloads overloads = new GenericMethodOverloads();
        int[] inputs = {0, 7, -3};
        for (int input : inputs) {
            List<Integer> parts = Arrays.asList(input, input + 1);
            System.out.println(write(new StringBuilder("s"), parts.iterator()));
            System.out.println(overloads.both(input));
            try {
                System.out.println(write(new StringBuilder("o"), new Object[] {input, "x" + input}).length());
            } catch (IOException impossible) {
                throw new AssertionError(impossible);
            }
        }
    }
}
