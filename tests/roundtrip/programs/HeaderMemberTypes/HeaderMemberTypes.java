import java.util.ArrayList;
import java.util.Iterator;
import java.util.List;

// Member classes named in the type arguments and bounds of their own class's
// header, and of a nested class's header, in the unnamed package.
public class HeaderMemberTypes<T extends HeaderMemberTypes.Weighted> implements Iterable<HeaderMemberTypes.Entry> {
    interface Weighted { int weight(); }

    static class Entry {
        final String name; final int weight;
        Entry(String name, int weight) { this.name = name; this.weight = weight; }
        public String toString() { return name + ":" + weight; }
    }

    static class Box implements Weighted {
        final int w;
        Box(int w) { this.w = w; }
        public int weight() { return w; }
    }

    static class Shelf<E extends Shelf.Slot> implements Iterable<Shelf.Slot> {
        static class Slot { final int n; Slot(int n) { this.n = n; } }
        final List<Slot> slots = new ArrayList<Slot>();
        public Iterator<Slot> iterator() { return slots.iterator(); }
    }

    private final List<Entry> entries = new ArrayList<Entry>();

    void add(String name, T item) { entries.add(new Entry(name, item.weight())); }

    public Iterator<Entry> iterator() { return entries.iterator(); }

    public static void main(String[] args) {
        HeaderMemberTypes<Box> h = new HeaderMemberTypes<Box>();
        int[] weights = { 3, 1, 4, 1, 5 };
        for (int i = 0; i < weights.length; i++) h.add("b" + i, new Box(weights[i]));
        int total = 0;
        for (Entry e : h) {
            total += e.weight;
            System.out.println(e + " running " + total);
        }
        Shelf<Shelf.Slot> shelf = new Shelf<Shelf.Slot>();
        for (int n = 0; n < 4; n++) shelf.slots.add(new Shelf.Slot(n * n));
        int sum = 0;
        for (Shelf.Slot s : shelf) sum += s.n;
        System.out.println("slots " + sum);
    }
}
