import java.util.ArrayList;
import java.util.List;

// Shared instances of a nested subclass held under a wildcard type and
// returned (or stored) as the parent type with the caller's variables.
public class GenericCapturedSubtypes {
    abstract static class Mapper<A, B> {
        abstract B map(A a);
    }

    static final class Identity<T> extends Mapper<T, T> {
        static final Identity<?> INSTANCE = new Identity<Object>();

        T map(T t) {
            return t;
        }
    }

    static final class Pairing<T> extends Mapper<T, List<T>> {
        static final Pairing<? extends Object> INSTANCE = new Pairing<Object>();

        List<T> map(T t) {
            List<T> out = new ArrayList<T>();
            out.add(t);
            out.add(t);
            return out;
        }
    }

    static final class Holder<E> {
        Mapper<E, E> mapper;
        Mapper<?, ?> any = Identity.INSTANCE;

        @SuppressWarnings("unchecked")
        Holder() {
            mapper = (Mapper<E, E>) (Identity<E>) Identity.INSTANCE;
        }

        E apply(E e) {
            return mapper.map(e);
        }
    }

    @SuppressWarnings("unchecked")
    static <T> Mapper<T, T> identity() {
        return (Identity<T>) Identity.INSTANCE;
    }

    @SuppressWarnings("unchecked")
    static <T> Mapper<T, List<T>> pairing() {
        return (Pairing<T>) Pairing.INSTANCE;
    }

    public static void main(String[] args) {
        Object[] values = {"a", 3, 4.5, null};
        for (Object v : values) {
            Mapper<Object, Object> id = identity();
            Mapper<Object, List<Object>> pair = pairing();
            Holder<Object> holder = new Holder<Object>();
            System.out.println(id.map(v) + " " + pair.map(v) + " " + holder.apply(v) + " " + (holder.any == id));
        }
    }
}
