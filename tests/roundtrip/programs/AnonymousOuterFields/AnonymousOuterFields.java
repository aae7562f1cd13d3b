import java.util.Iterator;

// Classes nested in an anonymous class that read and write the fields of
// the enclosing anonymous instance: an anonymous class has no name to
// qualify this with, so only the bare field name reaches them.
public class AnonymousOuterFields {
    interface Counter {
        Iterator<Integer> steps();

        int total();
    }

    abstract static class Base implements Counter {
        int scale = 2;
    }

    static Counter counter(final int limit) {
        return new Base() {
            int total;
            int calls;

            public Iterator<Integer> steps() {
                calls++;
                return new Iterator<Integer>() {
                    int at;

                    public boolean hasNext() {
                        return at < limit + calls;
                    }

                    public Integer next() {
                        int step = at++ * scale;
                        total += step;
                        return step + calls;
                    }
                };
            }

            public int total() {
                Runnable r = new Runnable() {
                    public void run() {
                        total = total * 10 + calls;
                        scale++;
                    }
                };
                r.run();
                return total;
            }
        };
    }

    public static void main(String[] args) {
        for (int limit = 0; limit < 4; limit++) {
            Counter c = counter(limit);
            StringBuilder sb = new StringBuilder();
            for (int round = 0; round < 2; round++)
                for (Iterator<Integer> it = c.steps(); it.hasNext();)
                    sb.append(it.next()).append(' ');
            System.out.println(limit + ": " + sb + "| " + c.total() + " " + c.total());
        }
    }
}
