import java.util.Iterator;

// Fields of an enclosing anonymous instance named like the locals that a
// decompiler gives names of its own (i, j): read by the bare name from a
// nested anonymous class whose method, or whose creating method, has such a
// local, the name would mean the local.
public class AnonymousOuterFieldsHidden {
    interface Source {
        Iterator<Integer> items(int n);
    }

    static Source source(final int seed) {
        return new Source() {
            int i = seed;
            int j = seed * 3;

            public Iterator<Integer> items(int n) {
                for (int count = 0; count < n; count++)
                    j += count;
                return new Iterator<Integer>() {
                    public boolean hasNext() {
                        return i < seed + 3;
                    }

                    public Integer next() {
                        int step = i * 2;
                        i++;
                        return step + j;
                    }
                };
            }
        };
    }

    public static void main(String[] args) {
        for (int seed = 0; seed < 3; seed++) {
            StringBuilder sb = new StringBuilder();
            Source s = source(seed);
            for (Iterator<Integer> it = s.items(seed + 1); it.hasNext();)
                sb.append(it.next()).append(' ');
            System.out.println(seed + ": " + sb);
        }
    }
}
