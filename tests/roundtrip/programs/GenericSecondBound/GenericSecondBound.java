import java.io.Closeable;
import java.io.IOException;
import java.nio.CharBuffer;
import java.util.ArrayList;
import java.util.List;

// A value of a type variable with two bounds (R extends Readable & Closeable)
// passed where its second bound is wanted: javac checks it against the first
// bound's class only, and the interface call takes it unchecked.
public class GenericSecondBound {
    interface Source<T> {
        T open();
    }

    static final class Text implements Readable, Closeable {
        private final String text;
        private int at;
        final List<String> log;

        Text(String text, List<String> log) {
            this.text = text;
            this.log = log;
        }

        public int read(CharBuffer buffer) {
            if (at >= text.length())
                return -1;
            buffer.put(text.charAt(at++));
            return 1;
        }

        public void close() {
            log.add("closed " + text);
        }
    }

    static final class Keeper {
        private final List<Closeable> kept = new ArrayList<Closeable>();

        <C extends Closeable> C keep(C c) {
            kept.add(c);
            return c;
        }

        void closeAll() throws IOException {
            for (int i = kept.size() - 1; i >= 0; i--)
                kept.get(i).close();
        }
    }

    static String drain(Readable r) throws IOException {
        StringBuilder b = new StringBuilder();
        CharBuffer buffer = CharBuffer.allocate(4);
        while (r.read(buffer) >= 0) {
            buffer.flip();
            b.append(buffer);
            buffer.clear();
        }
        return b.toString();
    }

    static void shut(Closeable c) throws IOException {
        c.close();
    }

    // The value of the source goes to a generic method bounded by the second bound.
    static <R extends Readable & Closeable> String kept(Source<R> source) throws IOException {
        Keeper keeper = new Keeper();
        try {
            R r = keeper.keep(source.open());
            return drain(r);
        } finally {
            keeper.closeAll();
        }
    }

    // Outside the request: a top-level class's generic method.
    static <R extends Readable & Closeable> String registered(Source<R> source) throws IOException {
        Registry registry = new Registry();
        R r = registry.register(source.open());
        String s = drain(r);
        registry.closeAll();
        return s + "/" + registry.count();
    }

    // A plain parameter of the second bound's type, the value straight from a call.
    static <R extends Readable & Closeable> String shutAfter(Source<R> source) throws IOException {
        String s = drain(source.open());
        shut(source.open());
        return s;
    }

    // A local of the variable passed to the second bound's parameter.
    static <R extends Readable & Closeable> int both(Source<R> source) throws IOException {
        R r = source.open();
        String s = drain(r);
        shut(r);
        return s.length();
    }

    public static void main(String[] args) throws IOException {
        final List<String> log = new ArrayList<String>();
        String[] inputs = {"", "a", "abc", "hello world"};
        for (final String input : inputs) {
            Source<Text> source = new Source<Text>() {
                public Text open() {
                    return new Text(input, log);
                }
            };
            System.out.println(kept(source) + " " + registered(source) + " " + shutAfter(source) + " " + both(source));
        }
        System.out.println(log);
    }
}
