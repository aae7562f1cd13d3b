import java.util.AbstractList;
import java.util.AbstractSet;
import java.util.Iterator;
import java.util.List;
import java.util.Set;

// Anonymous classes inside anonymous classes that call methods of the
// enclosing anonymous instance, whose own super types are library classes
// (AbstractSet, Iterator) that have no method of those names.
public class AnonymousOuterCalls {
    interface Graph {
        Set<Integer> nodes();

        boolean has(int n);
    }

    abstract static class Base implements Graph {
        int offset = 1;

        int offset() {
            return offset;
        }

        protected boolean compatible(Object o) {
            return o instanceof Integer;
        }
    }

    static Graph graph(final int limit) {
        return new Base() {
            int seen;

            public Set<Integer> nodes() {
                return new AbstractSet<Integer>() {
                    public Iterator<Integer> iterator() {
                        touch();
                        final Iterator<Integer> all = range(limit).iterator();
                        return new Iterator<Integer>() {
                            public boolean hasNext() {
                                return all.hasNext() && has(limit - 1);
                            }

                            public Integer next() {
                                return all.next() + offset() - 1;
                            }
                        };
                    }

                    public int size() {
                        return limit + offset() - 1;
                    }

                    public boolean contains(Object o) {
                        return compatible(o) && has((Integer) o) && seen() >= 0;
                    }
                };
            }

            void touch() {
                seen++;
            }

            int seen() {
                return seen;
            }

            public boolean has(int n) {
                return n >= 0 && n < limit;
            }
        };
    }

    static List<Integer> range(final int n) {
        return new AbstractList<Integer>() {
            public Integer get(int i) {
                return i;
            }

            public int size() {
                return n;
            }
        };
    }

    public static void main(String[] args) {
        for (int limit = 0; limit < 4; limit++) {
            Graph g = graph(limit);
            Set<Integer> nodes = g.nodes();
            int sum = 0;
            for (int v : nodes)
                sum += v;
            System.out.println(limit + " " + nodes.size() + " " + sum + " " + nodes.contains(1) + " "
                    + nodes.contains("x") + " " + nodes.contains(limit));
        }
    }
}
