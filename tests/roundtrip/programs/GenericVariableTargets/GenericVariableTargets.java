// Values of a plain class type that the source cast unchecked to a type
// variable or to another parameterisation, with no cast left in the
// bytecode: a nested class's instance stored in a field of the class's type
// variable, a shared constant of the variable's bound passed where a
// nested generic class's member takes the variable, a class literal returned as a
// Class of the method's variable; the result of a generic call made
// unchecked by a raw cast of a captured value, returned as the variable.
import java.util.AbstractMap;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;

public class GenericVariableTargets<Q extends Qualifier, T> {
    interface Source<S> {
        S get();
    }

    static <V> V firstOf(Iterable<? extends Map.Entry<?, V>> entries) {
        for (Map.Entry<?, V> entry : entries)
            return entry.getValue();
        return null;
    }

    static <V> Source<V> firstOf(final Source<Iterable<? extends Map.Entry<String, V>>> entries) {
        return new Source<V>() {
            public V get() {
                return firstOf(entries.get());
            }
        };
    }

    static final Qualifier DEFAULT = new Plain("default");

    static final class Plain implements Qualifier {
        private final String text;

        Plain(String text) {
            this.text = text;
        }

        public String name() {
            return text;
        }
    }

    static class QualifiedCache<Q extends Qualifier, T> {
        final List<String> made = new ArrayList<String>();

        String create(Q qualifier, T value, int rank) {
            String text = qualifier.name() + "=" + value + "@" + rank;
            made.add(text);
            return text;
        }
    }

    private final Q qualifier;
    private final QualifiedCache<Q, T> beans = new QualifiedCache<Q, T>();

    @SuppressWarnings("unchecked")
    GenericVariableTargets(Q qualifier) {
        if (qualifier != null && qualifier.name().startsWith("x"))
            this.qualifier = (Q) new Plain(qualifier.name().toUpperCase());
        else
            this.qualifier = qualifier;
    }

    @SuppressWarnings("unchecked")
    String fallback(T value, int rank) {
        if (rank < 0)
            return beans.create(qualifier, value, -rank);
        return beans.create((Q) DEFAULT, value, rank);
    }

    @SuppressWarnings("unchecked")
    static <T> Class<T> rawOf(Object type) {
        if (type instanceof Class)
            return (Class<T>) type;
        if (type instanceof String)
            return (Class<T>) String[].class;
        return (Class<T>) Object[].class;
    }

    public static void main(String[] args) {
        String[] names = {"xa", "b", "xyz", null};
        for (int i = 0; i < names.length; i++) {
            final String name = names[i];
            Qualifier given = name == null ? null : new Plain(name);
            GenericVariableTargets<Qualifier, Integer> targets = new GenericVariableTargets<Qualifier, Integer>(given);
            System.out.println((targets.qualifier == null ? "null" : targets.qualifier.name()) + " "
                               + targets.fallback(i * 7, i - 1) + " " + targets.beans.made.size());
        }
        for (int n = 0; n < 3; n++) {
            final List<Map.Entry<String, Integer>> list = new ArrayList<Map.Entry<String, Integer>>();
            for (int k = 0; k < n; k++)
                list.add(new AbstractMap.SimpleEntry<String, Integer>("k" + k, k * 5 + n));
            Source<Iterable<? extends Map.Entry<String, Integer>>> source = new Source<Iterable<? extends Map.Entry<String, Integer>>>() {
                public Iterable<? extends Map.Entry<String, Integer>> get() {
                    return list;
                }
            };
            System.out.println(firstOf(source).get());
        }
        Object[] types = {Integer.class, "s", 3L};
        for (Object type : types)
            System.out.println(rawOf(type).getSimpleName());
    }
}
