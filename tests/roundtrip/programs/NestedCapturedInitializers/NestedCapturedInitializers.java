import java.util.Iterator;

// Variables of a method captured by an anonymous class nested in another
// anonymous class and used only in the inner class's field initialisers,
// and a variable that only an anonymous class's initialisers read and an
// anonymous class created there captures.
public class NestedCapturedInitializers {
    interface Task {
        int go();
    }

    static Task task(final int seed) {
        return new Task() {
            int hits = seed;
            final Task inner = new Task() {
                public int go() {
                    return hits++ * 2 + seed;
                }
            };

            public int go() {
                return inner.go() + hits;
            }
        };
    }
    static Iterable<Integer> range(final int from, final int to, final String tag) {
        return new Iterable<Integer>() {
            public Iterator<Integer> iterator() {
                return new Iterator<Integer>() {
                    int cur = from;
                    final String label = tag + "@" + from;

                    public boolean hasNext() {
                        return cur < to;
                    }

                    public Integer next() {
                        return cur++;
                    }

                    public String toString() {
                        return label;
                    }
                };
            }
        };
    }

    public static void main(String[] args) {
        for (int from = 0; from < 3; from++) {
            StringBuilder sb = new StringBuilder();
            Iterator<Integer> it = range(from, from * 2 + 2, "t" + from).iterator();
            sb.append(it).append(':');
            while (it.hasNext())
                sb.append(' ').append(it.next());
            Task t = task(from);
            System.out.println(sb + " " + t.go() + " " + t.go());
        }
    }
}
