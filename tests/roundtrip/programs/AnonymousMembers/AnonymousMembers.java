import java.util.Iterator;

// A member class of an anonymous class, named in that class's body and in
// an anonymous class nested in it: only its simple name reaches it there.
public class AnonymousMembers {
    interface Source {
        Iterator<String> items();
    }

    static Source wrap(final String[] values, final String mark) {
        return new Source() {
            class Marked {
                final String text;

                Marked(String text) {
                    this.text = mark + text;
                }

                class Twice {
                    String show() {
                        return text + text;
                    }
                }
            }

            final Marked first = new Marked(values.length > 0 ? values[0] : "-");

            public Iterator<String> items() {
                return new Iterator<String>() {
                    private int at;
                    private final Marked head = new Marked("h");

                    public boolean hasNext() {
                        return at < values.length;
                    }

                    public String next() {
                        Marked m = new Marked(values[at++]);
                        Marked.Twice t = m.new Twice();
                        return m.text + "/" + t.show() + "/" + head.text;
                    }

                    public void remove() {
                        throw new UnsupportedOperationException();
                    }
                };
            }
        };
    }

    public static void main(String[] args) {
        for (int i = 0; i < 3; i++) {
            String[] values = new String[i + 1];
            for (int k = 0; k <= i; k++)
                values[k] = "v" + (k * i);
            StringBuilder sb = new StringBuilder();
            for (Iterator<String> it = wrap(values, "#" + i).items(); it.hasNext();)
                sb.append(it.next()).append(' ');
            System.out.println(sb);
        }
    }
}
