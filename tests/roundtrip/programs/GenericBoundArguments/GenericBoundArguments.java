import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;

// Values typed with the bound of a type variable (Comparable<T> for
// T extends Comparable<T>) passed where a library method takes that variable:
// the source's unchecked cast (T) leaves nothing in the bytecode.
public class GenericBoundArguments {
    static class Natural<T extends Comparable<T>> implements Comparator<Comparable<T>> {
        @SuppressWarnings("unchecked")
        public int compare(Comparable<T> a, Comparable<T> b) {
            return a.compareTo((T) b);
        }
    }

    static class Collector<T extends Comparable<T>> {
        final List<T> items = new ArrayList<T>();

        @SuppressWarnings("unchecked")
        void add(Comparable<T> value) {
            items.add((T) value);
        }

        @SuppressWarnings("unchecked")
        void insertFirst(Comparable<T> value) {
            items.add(0, (T) value);
        }

        @SuppressWarnings("unchecked")
        int countBelow(Comparable<T> limit, Comparable<T> floor) {
            int n = 0;
            for (Comparable<T> item : items) {
                if (limit.compareTo((T) item) > 0 && item.compareTo((T) floor) >= 0)
                    n++;
            }
            return n;
        }
    }

    public static void main(String[] args) {
        Natural<String> natural = new Natural<String>();
        String[] words = {"pear", "apple", "fig", "apple"};
        for (int i = 0; i + 1 < words.length; i++)
            System.out.println(words[i] + " " + words[i + 1] + " " + Integer.signum(natural.compare(words[i], words[i + 1])));
        Collector<Integer> collector = new Collector<Integer>();
        int[] values = {5, 3, 9, 1};
        for (int v : values) {
            collector.add(v);
            collector.insertFirst(v * 10);
        }
        System.out.println(collector.items);
        for (int limit : new int[] {2, 6, 40})
            System.out.println(limit + " " + collector.countBelow(limit, 3));
    }
}
