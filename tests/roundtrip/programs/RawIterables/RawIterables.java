import java.util.*;

// For-each loops over values whose type arguments are lost without debug
// information: a local of a generic class of this program, and the result of
// a call that takes a raw collection.
public class RawIterables {
    static class Ring<E> implements Iterable<E> {
        private final List<E> items = new ArrayList<>();
        void add(E e) { items.add(e); if (items.size() > 3) items.remove(0); }
        public Iterator<E> iterator() { return items.iterator(); }
    }

    static List<List<Integer>> chunks(List<Integer> xs, int n) {
        List<List<Integer>> out = new ArrayList<>();
        for (int i = 0; i < xs.size(); i += n) out.add(new ArrayList<>(xs.subList(i, Math.min(xs.size(), i + n))));
        return out;
    }

    static String join(int limit) {
        Ring<String> ring = new Ring<>();
        for (int i = 0; i < limit; i++) ring.add("w" + i);
        StringBuilder sb = new StringBuilder();
        for (String s : ring) sb.append(s.toUpperCase()).append(s.length());
        return sb.toString();
    }

    static int sums(int size, int n) {
        List<Integer> xs = new ArrayList<>();
        for (int i = 1; i <= size; i++) xs.add(i * i);
        int total = 0;
        for (List<Integer> chunk : chunks(new ArrayList<>(xs), n)) {
            int s = 0;
            for (Integer x : chunk) s += x;
            total = total * 3 + s + chunk.size();
        }
        return total;
    }

    public static void main(String[] args) {
        for (int limit : new int[] {0, 2, 5}) System.out.println(join(limit));
        for (int n = 1; n <= 4; n++) System.out.println(sums(7, n));
    }
}
