import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

// Instance initialiser blocks of anonymous classes: blocks on their own
// lines after field initialisers, double-brace collections, blocks that read
// captured variables and the enclosing instance, with super arguments.
public class AnonymousInitializers {
    interface Counter {
        int next();
    }

    static abstract class Base {
        final int seed;

        Base(int seed) {
            this.seed = seed;
        }

        abstract String show();
    }

    private final int scale;

    AnonymousInitializers(int scale) {
        this.scale = scale;
    }

    static Counter counter(final int start) {
        return new Counter() {
            int calls = 5;
            {
                calls = calls + 1000 + start;
            }
            String tag;
            {
                tag = "t" + calls;
            }

            public int next() {
                return calls++ + tag.length();
            }
        };
    }

    static Map<String, Integer> map(final int v) {
        return new HashMap<String, Integer>() {{
            put("k", v);
            put("j", v * 2);
        }};
    }

    Base base(final int n, final String s) {
        return new Base(n * 2) {
            final List<String> parts = new ArrayList<String>();
            {
                for (int i = 0; i < n; i++)
                    parts.add(s + i * scale);
            }

            String show() {
                return seed + " " + parts;
            }
        };
    }

    public static void main(String[] args) {
        for (int s = 0; s < 3; s++) {
            Counter c = counter(s);
            c.next();
            System.out.println("calls=" + c.next());
            Map<String, Integer> m = map(s);
            System.out.println(m.get("k") + " " + m.get("j") + " " + m.size());
            System.out.println(new AnonymousInitializers(s + 1).base(s + 1, "p").show());
        }
    }
}
