import java.util.ArrayList;
import java.util.List;

// Slots that a for-each's hidden copy, length and index share with later
// variables: a counter numbered across two loops, a catch variable of a
// later try, the variables of a later branch of an if chain.
public class ForEachSlotReuse {
    enum Kind { A, B, C }

    // The counter takes the slot of the first loop's hidden array copy and
    // lives across two later loops.
    static String numbered(String... args) {
        StringBuilder out = new StringBuilder();
        for (Kind kind : Kind.values()) {
            out.append(kind.ordinal());
        }
        int i = 1;
        for (String arg : args) {
            out.append(' ').append(i++).append(':').append(arg);
        }
        i = 10;
        for (String arg : args) {
            out.append(' ').append(i++).append('=').append(arg);
        }
        return out.append(' ').append(i).toString();
    }

    // A catch variable before the loops and one in a try after them share
    // the slot of each loop's hidden length.
    static String guarded(boolean fail, int[] values) {
        StringBuilder out = new StringBuilder();
        try {
            if (fail)
                throw new IllegalStateException("first");
            out.append("ok ");
        } catch (RuntimeException e) {
            out.append(e.getMessage()).append(' ');
        }
        for (Kind kind : Kind.values()) {
            out.append(kind);
        }
        for (int v : values) {
            out.append(v);
        }
        for (Kind kind : Kind.values()) {
            out.append(kind.name().toLowerCase());
        }
        try {
            if (values.length > 2) {
                try {
                    out.append(values[values.length]);
                } catch (ArrayIndexOutOfBoundsException e) {
                    out.append(" bounds");
                }
            }
        } finally {
            out.append(';');
        }
        return out.toString();
    }

    // Each branch of an if chain loops over the same array; the later
    // branches declare their own variables in the slots of the earlier
    // loops' hidden copies.
    static List<String> pairs(Object[] array) {
        List<String> result = new ArrayList<String>();
        if (array.length == 0)
            return result;
        Object first = array[0];
        if (first instanceof String) {
            for (Object element : array) {
                String text = (String) element;
                result.add(text.toUpperCase());
            }
        } else if (first instanceof Integer) {
            for (Object element : array) {
                Integer number = (Integer) element;
                result.add("#" + (number + 1));
            }
        } else if (first instanceof Object[]) {
            for (int i = 0; i < array.length; i++) {
                Object[] sub = (Object[]) array[i];
                if (sub.length < 2)
                    throw new IllegalArgumentException("short " + i);
                result.add(sub[0] + "->" + sub[1]);
            }
        } else {
            for (int i = 0; i < array.length - 1;) {
                result.add(array[i++] + "/" + array[i++]);
            }
        }
        return result;
    }

    public static void main(String[] args) {
        System.out.println(numbered());
        System.out.println(numbered("x"));
        System.out.println(numbered("a", "b", "c"));
        System.out.println(guarded(false, new int[0]));
        System.out.println(guarded(true, new int[] {4, 5}));
        System.out.println(guarded(false, new int[] {7, 8, 9}));
        System.out.println(pairs(new Object[0]));
        System.out.println(pairs(new Object[] {"a", "b"}));
        System.out.println(pairs(new Object[] {1, 2, 3}));
        System.out.println(pairs(new Object[] {new Object[] {"k", "v"}, new Object[] {"x", 'y'}}));
        System.out.println(pairs(new Object[] {'p', 'q', 'r', 's'}));
        try {
            pairs(new Object[] {new Object[] {"k"}});
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage());
        }
    }
}
