// A local of an inner class of a generic outer class, assigned one of two
// fields by a conditional: it keeps the outer's type arguments so that its
// key field is a K.
public class InnerNodeConditionalLocal<K extends Comparable<K>> {
    class Node {
        K key;
        Node left, right;
        java.util.List<K> seen = new java.util.ArrayList<K>();
        Node(K k) { key = k; }
    }

    Node root;

    void add(K key) {
        if (root == null) {
            root = new Node(key);
            return;
        }
        Node n = root;
        while (true) {
            int c = key.compareTo(n.key);
            if (c == 0) return;
            Node next = c < 0 ? n.left : n.right;
            if (next == null) {
                if (c < 0) n.left = new Node(key); else n.right = new Node(key);
                return;
            }
            n = next;
        }
    }

    boolean has(K key) {
        Node n = root;
        while (n != null) {
            int c = key.compareTo(n.key);
            if (c == 0) return true;
            n = c < 0 ? n.left : n.right;
        }
        return false;
    }

    // The greatest key not above the given one, or null.
    K floor(K key) {
        Node n = root;
        K best = null;
        while (n != null) {
            int c = n.key.compareTo(key);
            if (c == 0) return n.key;
            if (c < 0) best = n.key;
            n = c > 0 ? n.left : n.right;
        }
        return best;
    }

    int depthOf(K key) {
        Node n = root;
        int depth = 0;
        while (n != null && !n.key.equals(key)) {
            n = key.compareTo(n.key) < 0 ? n.left : n.right;
            depth++;
        }
        return n == null ? -1 : depth;
    }

    // The keys looked for on the path to the given one, each noted in the
    // node where the search passed.
    String path(K key) {
        Node n = root;
        StringBuilder out = new StringBuilder();
        while (n != null) {
            n.seen.add(key);
            for (K k : n.seen) {
                out.append(k.compareTo(key) == 0 ? "=" : "~");
            }
            int c = key.compareTo(n.key);
            if (c == 0) break;
            n = c < 0 ? n.left : n.right;
        }
        return out.toString();
    }

    public static void main(String[] args) {
        InnerNodeConditionalLocal<String> t = new InnerNodeConditionalLocal<String>();
        for (String s : new String[] { "m", "c", "x", "a", "q" }) t.add(s);
        for (String s : new String[] { "a", "b", "m", "q", "z" }) {
            System.out.println(s + " " + t.has(s) + " " + t.floor(s) + " " + t.depthOf(s) + " " + t.path(s));
        }
    }
}
