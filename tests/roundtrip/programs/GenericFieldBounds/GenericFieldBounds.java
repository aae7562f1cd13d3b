import java.util.ArrayList;
import java.util.List;

// A field of a generic nested class (Node<T> with T data) read where the
// outer class's variable has a bound: javac checks the value against the
// bound's erasure, and the value goes where a T is expected.
public class GenericFieldBounds<T extends Comparable<T>> {
    static class Node<T> {
        T data;
        Node<T> left, right;
        Node(T data) { this.data = data; }
    }

    static class Holder<E> {
        E value;
        Holder(E value) { this.value = value; }
    }

    static class Numbers<N extends Number> {
        final List<Holder<N>> items = new ArrayList<Holder<N>>();
        final List<N> big = new ArrayList<N>();
        void add(N n) { items.add(new Holder<N>(n)); }
        double keepBig(double limit) {
            double sum = 0;
            for (Holder<N> h : items) {
                sum += h.value.doubleValue();
                if (h.value.doubleValue() > limit) big.add(h.value);
            }
            return sum;
        }
    }

    private Node<T> root;

    boolean add(T value) {
        if (root == null) { root = new Node<T>(value); return true; }
        Node<T> cur = root;
        while (true) {
            int cmp = value.compareTo(cur.data);
            if (cmp == 0) return false;
            if (cmp < 0) {
                if (cur.left == null) { cur.left = new Node<T>(value); return true; }
                cur = cur.left;
            } else {
                if (cur.right == null) { cur.right = new Node<T>(value); return true; }
                cur = cur.right;
            }
        }
    }

    void inOrder(Node<T> n, T floor, List<T> out) {
        if (n == null) return;
        inOrder(n.left, floor, out);
        if (floor.compareTo(n.data) <= 0) out.add(n.data);
        inOrder(n.right, floor, out);
    }

    T max() {
        Node<T> n = root;
        T best = null;
        while (n != null) {
            if (best == null || best.compareTo(n.data) < 0) best = n.data;
            n = n.right;
        }
        return best;
    }

    public static void main(String[] args) {
        GenericFieldBounds<Integer> t = new GenericFieldBounds<Integer>();
        int dups = 0;
        for (int v : new int[] {50, 30, 70, 20, 40, 60, 30, 80}) if (!t.add(v)) dups++;
        List<Integer> out = new ArrayList<Integer>();
        t.inOrder(t.root, 35, out);
        System.out.println(out + " dups=" + dups + " max=" + t.max());
        GenericFieldBounds<String> s = new GenericFieldBounds<String>();
        for (String w : "pear fig apple kiwi fig".split(" ")) s.add(w);
        List<String> words = new ArrayList<String>();
        s.inOrder(s.root, "b", words);
        System.out.println(words + " max=" + s.max() + " empty=" + new GenericFieldBounds<String>().max());
        Numbers<Double> nums = new Numbers<Double>();
        for (double d : new double[] {1.5, 20.25, 3.0, 40.0}) nums.add(d);
        System.out.println(nums.keepBig(10) + " " + nums.big);
    }
}
