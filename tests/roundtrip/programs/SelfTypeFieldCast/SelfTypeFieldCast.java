import java.util.ArrayList;
import java.util.List;

public class SelfTypeFieldCast {
    static abstract class Node<N extends Node<N>> {
        N parent;
        N last;
        final List<N> kids = new ArrayList<N>();
        final int weight;
        Node(int weight) { this.weight = weight; }

        @SuppressWarnings("unchecked")
        void adopt(N child) {
            child.parent = (N) this;
            kids.add(child);
            last = child;
            child.last = last.parent;
        }

        int depth() { return parent == null ? 0 : 1 + parent.depth(); }
        int weightUp() { return weight + (parent == null ? 0 : parent.weightUp()); }
    }

    static final class Leaf extends Node<Leaf> {
        final String name;
        Leaf(String name, int w) { super(w); this.name = name; }
    }

    public static void main(String[] args) {
        Leaf root = new Leaf("r", 1);
        Leaf a = new Leaf("a", 2);
        Leaf b = new Leaf("b", 3);
        root.adopt(a);
        a.adopt(b);
        Leaf[] all = { root, a, b };
        for (Leaf l : all) {
            System.out.println(l.name + " depth=" + l.depth() + " up=" + l.weightUp() + " parent=" + (l.parent == null ? "-" : l.parent.name) + " last=" + (l.last == null ? "-" : l.last.name) + " kids=" + l.kids.size());
        }
    }
}
