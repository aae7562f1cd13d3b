import java.util.ArrayList;
import java.util.Arrays;
import java.util.Iterator;
import java.util.List;

// For-each loops straight over the creation of a generic class: the text
// writes the creation without type arguments, so its supertypes are erased.
public class RawCreationForEach {
    // Iterable of Strings whatever its own type arguments.
    static class Pairs<A, B> implements Iterable<String> {
        final List<A> as; final List<B> bs;
        Pairs(List<A> as, List<B> bs) { this.as = as; this.bs = bs; }
        public Iterator<String> iterator() {
            List<String> out = new ArrayList<String>();
            for (int i = 0; i < as.size() && i < bs.size(); i++) out.add(as.get(i) + "=" + bs.get(i));
            return out.iterator();
        }
    }

    // Iterable of its own type argument.
    static class Repeat<E> implements Iterable<E> {
        final E e; final int n;
        Repeat(E e, int n) { this.e = e; this.n = n; }
        public Iterator<E> iterator() {
            List<E> out = new ArrayList<E>();
            for (int i = 0; i < n; i++) out.add(e);
            return out.iterator();
        }
    }

    public static void main(String[] args) {
        for (int n = 0; n < 4; n++) {
            StringBuilder sb = new StringBuilder();
            for (String s : new Pairs<Integer, Character>(Arrays.asList(1, 2, 3).subList(0, n), Arrays.asList('a', 'b', 'c')))
                sb.append(s.toUpperCase()).append(';');
            int total = 0;
            for (Integer k : new Repeat<Integer>(n + 1, n)) total += k;
            int len = 0;
            for (String w : new Repeat<String>("ab", n)) len += w.length();
            System.out.println(n + " " + sb + " " + total + " " + len);
        }
    }
}
