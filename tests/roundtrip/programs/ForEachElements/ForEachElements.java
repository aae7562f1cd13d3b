import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

// Element variables of for-each loops without debug information: the
// element of a nested array loop whose slot held an iterator before (ecj),
// and elements of a generic type taken by a wildcard consumer or kept in a
// local of that type.
public class ForEachElements {
    interface Sink<A> {
        String take(A a);
    }

    static int nested(Iterable<Integer> numbers, int extra) {
        int total = 0;
        for (Integer n : numbers) {
            total += n;
        }
        char[][] grid = {{'a', 'b'}, {(char) ('c' + extra)}};
        for (char[] row : grid) {
            for (char c : row) {
                total += c;
            }
        }
        return total;
    }

    static <A> List<String> feed(List<A> in, Sink<? super A> sink) {
        List<String> out = new ArrayList<String>();
        for (A a : in) {
            out.add(sink.take(a));
        }
        return out;
    }

    static <T extends Comparable<? super T>> T largest(List<? extends T> items) {
        T best = null;
        for (T t : items) {
            if (best == null || t.compareTo(best) > 0) {
                best = t;
            }
        }
        return best;
    }

    public static void main(String[] args) {
        Sink<Object> sink = new Sink<Object>() {
            public String take(Object o) {
                return "<" + o + ">";
            }
        };
        for (int i = 0; i < 3; i++) {
            System.out.println(nested(Arrays.asList(i, i * 2), i));
            System.out.println(feed(Arrays.asList("x" + i, "y"), sink));
            System.out.println(largest(Arrays.asList(i, 5 - i, 2)));
        }
        System.out.println(largest(new ArrayList<String>()));
    }
}
