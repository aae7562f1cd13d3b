import java.util.ArrayList;
import java.util.List;

// Raw locals holding a wildcard-typed result whose members one statement
// must read in agreement (a key and a value of one capture), next to
// wildcard locals whose other uses need the generic type (a for-each).
public class RawCaptureLocals {
    static final class Box<T> {
        private final Class<T> kind;
        private final T item;
        final List<String> tags = new ArrayList<String>();

        Box(Class<T> kind, T item) {
            this.kind = kind;
            this.item = item;
            tags.add(kind.getSimpleName().toLowerCase());
        }

        Class<T> kind() { return kind; }

        T item() { return item; }
    }

    static <K> String show(Class<K> kind, K item) {
        return kind.getSimpleName() + ":" + kind.cast(item);
    }

    static Box<?> make(int i) {
        if (i % 2 == 0)
            return new Box<Integer>(Integer.class, i * 7);
        return new Box<String>(String.class, "v" + i);
    }

    @SuppressWarnings({"unchecked", "rawtypes"})
    static String agree(int i) {
        Box box = make(i);
        return show(box.kind(), box.item());
    }

    static String tagged(int i) {
        Box<?> box = make(i);
        StringBuilder out = new StringBuilder();
        for (String tag : box.tags)
            out.append(tag).append(box.item()).append(',');
        return out.toString();
    }

    public static void main(String[] args) {
        for (int i = 0; i < 5; i++)
            System.out.println(agree(i) + " " + tagged(i));
    }
}
