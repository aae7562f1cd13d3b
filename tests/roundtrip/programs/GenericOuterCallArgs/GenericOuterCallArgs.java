import java.util.AbstractSet;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Iterator;
import java.util.LinkedHashSet;
import java.util.List;
import java.util.Set;

// A method of an enclosing generic class called from an inner or anonymous
// class with a value cast to the class's type variable: javac checks nothing
// for the cast, the bytecode passes an Object.
public class GenericOuterCallArgs {
    static final class Edge<N> {
        final N u;
        final N v;

        Edge(N u, N v) {
            this.u = u;
            this.v = v;
        }
    }

    static final class Graph<N> {
        private final List<N> nodes = new ArrayList<N>();
        private final List<Edge<N>> edges = new ArrayList<Edge<N>>();

        void connect(N u, N v) {
            if (!nodes.contains(u))
                nodes.add(u);
            if (!nodes.contains(v))
                nodes.add(v);
            edges.add(new Edge<N>(u, v));
        }

        Set<N> successors(N node) {
            Set<N> out = new LinkedHashSet<N>();
            for (Edge<N> e : edges) {
                if (e.u.equals(node))
                    out.add(e.v);
            }
            return out;
        }

        int degree(N node, boolean outgoing) {
            int n = 0;
            for (Edge<N> e : edges) {
                if ((outgoing ? e.u : e.v).equals(node))
                    n++;
            }
            return n;
        }

        Set<Edge<N>> edgeSet() {
            return new AbstractSet<Edge<N>>() {
                public Iterator<Edge<N>> iterator() {
                    return edges.iterator();
                }

                public int size() {
                    return edges.size();
                }

                @SuppressWarnings("unchecked")
                public boolean contains(Object o) {
                    if (!(o instanceof Edge))
                        return false;
                    Edge<?> e = (Edge<?>) o;
                    return nodes.contains(e.u) && successors((N) e.u).contains(e.v);
                }
            };
        }

        final class Counter {
            @SuppressWarnings("unchecked")
            int count(Object node) {
                return degree((N) node, true) + 10 * degree((N) node, false);
            }
        }
    }

    public static void main(String[] args) {
        Graph<String> g = new Graph<String>();
        g.connect("a", "b");
        g.connect("b", "c");
        g.connect("a", "c");
        Set<Edge<String>> set = g.edgeSet();
        Graph<String>.Counter counter = g.new Counter();
        for (String[] pair : Arrays.asList(new String[] {"a", "b"}, new String[] {"b", "a"}, new String[] {"a", "c"},
                                           new String[] {"x", "c"})) {
            System.out.println(pair[0] + pair[1] + " " + set.contains(new Edge<String>(pair[0], pair[1])) + " "
                               + counter.count(pair[0]) + " " + counter.count(pair[1]));
        }
        System.out.println(set.contains("a") + " " + set.size());
    }
}
