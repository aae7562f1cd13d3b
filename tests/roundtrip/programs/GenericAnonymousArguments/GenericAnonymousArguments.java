import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.Comparator;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

// Anonymous classes whose super type's arguments hold wildcards, arrays,
// nested generic types, the enclosing method's type variables and a local
// class of the method: the body's methods override only with all of them in
// place.
public class GenericAnonymousArguments {
    interface Mapper<F, T> {
        T apply(F from);
    }

    abstract static class Loader<K, V> {
        abstract V load(K key);
    }

    static final Comparator<Class<?>> BY_NAME = new Comparator<Class<?>>() {
        public int compare(Class<?> a, Class<?> b) {
            return a.getName().compareTo(b.getName());
        }
    };

    static final Mapper<List<? extends Number>, Integer> SUM = new Mapper<List<? extends Number>, Integer>() {
        public Integer apply(List<? extends Number> from) {
            int total = 0;
            for (Number n : from) {
                total += n.intValue();
            }
            return total;
        }
    };

    static final Loader<String[], Map<String, Integer>> COUNTS = new Loader<String[], Map<String, Integer>>() {
        Map<String, Integer> load(String[] words) {
            Map<String, Integer> counts = new TreeMap<String, Integer>();
            for (String w : words) {
                Integer c = counts.get(w);
                counts.put(w, c == null ? 1 : c + 1);
            }
            return counts;
        }
    };

    static <E extends Comparable<? super E>> List<E> descending(List<E> in) {
        List<E> out = new ArrayList<E>(in);
        Collections.sort(out, new Comparator<E>() {
            public int compare(E a, E b) {
                return b.compareTo(a);
            }
        });
        return out;
    }

    static <A, B> Mapper<A, List<B>> twice(final Mapper<A, B> f) {
        return new Mapper<A, List<B>>() {
            public List<B> apply(A from) {
                List<B> out = new ArrayList<B>();
                out.add(f.apply(from));
                out.add(f.apply(from));
                return out;
            }
        };
    }

    static String boxes(int n) {
        class Box {
            final int value;

            Box(int value) {
                this.value = value;
            }

            public String toString() {
                return "[" + value + "]";
            }
        }
        List<Box> boxes = new ArrayList<Box>();
        boxes.add(new Box((n * 7) % 5));
        boxes.add(new Box(n % 3));
        boxes.add(new Box(4 - n));
        Collections.sort(boxes, new Comparator<Box>() {
            public int compare(Box a, Box b) {
                return a.value - b.value;
            }
        });
        return boxes.toString();
    }

    public static void main(String[] args) {
        List<Class<?>> classes = new ArrayList<Class<?>>(Arrays.<Class<?>>asList(String.class, Integer.class, List.class));
        Collections.sort(classes, BY_NAME);
        System.out.println(classes);
        System.out.println(SUM.apply(Arrays.asList(1, 2.5, 3L)));
        System.out.println(COUNTS.load(new String[] {"a", "b", "a", "c", "a"}));
        System.out.println(descending(Arrays.asList(3, 9, 1, 4)));
        System.out.println(descending(Arrays.asList("pear", "fig", "apple")));
        System.out.println(twice(SUM).apply(Arrays.asList(4, 5)));
        for (int n = 0; n < 5; n++) {
            System.out.println(boxes(n));
        }
    }
}
