import java.util.ArrayList;
import java.util.List;

// A generic method's result inferred from a value with a wildcard (a
// capture of "?" or "? super", never the caller's variable) returned as that variable through
// an unchecked cast, which leaves nothing in the bytecode.
public class GenericInferredCaptures {
    static Class<?> load(String name, Class<?> fallback) {
        if (name == null)
            return fallback;
        try {
            return Class.forName(name);
        } catch (ClassNotFoundException e) {
            return fallback;
        }
    }

    static <T> T make(Class<T> type) {
        try {
            return type.newInstance();
        } catch (Exception e) {
            throw new IllegalStateException(e);
        }
    }

    @SuppressWarnings("unchecked")
    static <T> T make(String name, Class<T> fallback) {
        return (T) make(load(name, fallback));
    }

    static <T> T head(List<T> list) {
        return list.isEmpty() ? null : list.get(list.size() - 1);
    }

    @SuppressWarnings("unchecked")
    static <T> T headOf(List<? super T> list) {
        return (T) head(list);
    }

    public static void main(String[] args) {
        List<Object> values = new ArrayList<Object>();
        for (int n = 0; n < 4; n++) {
            Integer last = GenericInferredCaptures.<Integer>headOf(values);
            System.out.println(n + " " + last);
            values.add(n * n - 3);
        }
        String[] names = {"java.util.ArrayList", null, "no.such.Type", "java.lang.StringBuilder"};
        for (String name : names) {
            Object made = make(name, ArrayList.class);
            System.out.println(made.getClass().getName() + " " + made);
        }
    }
}
