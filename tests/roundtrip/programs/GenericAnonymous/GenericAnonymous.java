import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.Comparator;
import java.util.Iterator;
import java.util.List;

// Anonymous classes of generic types: an interface with a type argument, one
// with a type variable of the class, a generic abstract class and a class of
// the program's own with two type arguments; their methods override only
// with the type arguments in place.
public class GenericAnonymous<T extends Comparable<T>> {
    abstract static class Pair<A, B> {
        abstract String join(A a, B b);
    }

    List<T> reversed(List<T> in) {
        List<T> out = new ArrayList<T>(in);
        Collections.sort(out, new Comparator<T>() {
            public int compare(T a, T b) {
                return b.compareTo(a);
            }
        });
        return out;
    }

    static Iterable<Integer> upTo(final int n) {
        return new Iterable<Integer>() {
            public Iterator<Integer> iterator() {
                List<Integer> values = new ArrayList<Integer>();
                for (int i = 0; i < n; i++) {
                    values.add(i * i);
                }
                return values.iterator();
            }
        };
    }

    public static void main(String[] args) {
        List<String> words = new ArrayList<String>(Arrays.asList("pear", "fig", "apple", "kiwi"));
        Collections.sort(words, new Comparator<String>() {
            public int compare(String a, String b) {
                return a.length() != b.length() ? a.length() - b.length() : a.compareTo(b);
            }
        });
        System.out.println(words);
        System.out.println(new GenericAnonymous<String>().reversed(words));
        Pair<String, Integer> pair = new Pair<String, Integer>() {
            String join(String a, Integer b) {
                return a + "#" + (b + 1);
            }
        };
        System.out.println(pair.join("x", 41));
        int sum = 0;
        for (Integer v : upTo(5)) {
            sum += v;
        }
        System.out.println(sum);
    }
}
