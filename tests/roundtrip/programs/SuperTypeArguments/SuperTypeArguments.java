import java.util.ArrayList;
import java.util.List;

// A subclass that binds its super class's type variables to parameterised
// types and passes its own values on to the super constructor.
public abstract class SuperTypeArguments<I, O, F, T> {
    interface Fn<A, B> {
        B apply(A a);
    }

    interface AsyncFn<A, B> {
        List<B> apply(A a);
    }

    private final List<? extends I> input;
    private F function;

    SuperTypeArguments(List<? extends I> input, F function) {
        this.input = input;
        this.function = function;
    }

    abstract T transform(F function, I value);

    abstract String show(T result);

    String run() {
        StringBuilder out = new StringBuilder();
        F local = function;
        for (I value : input)
            out.append(show(transform(local, value))).append(' ');
        return out.toString().trim();
    }

    private static final class Direct<I, O> extends SuperTypeArguments<I, O, Fn<? super I, ? extends O>, O> {
        Direct(List<? extends I> input, Fn<? super I, ? extends O> function) {
            super(input, function);
        }

        O transform(Fn<? super I, ? extends O> function, I value) {
            return function.apply(value);
        }

        String show(O result) {
            return String.valueOf(result);
        }
    }

    private static final class Spread<I, O> extends SuperTypeArguments<I, O, AsyncFn<? super I, ? extends O>, List<? extends O>> {
        Spread(List<? extends I> input, AsyncFn<? super I, ? extends O> function) {
            super(input, function);
        }

        List<? extends O> transform(AsyncFn<? super I, ? extends O> function, I value) {
            return function.apply(value);
        }

        String show(List<? extends O> result) {
            return result.size() + ":" + result;
        }
    }

    public static void main(String[] args) {
        List<Integer> numbers = new ArrayList<>();
        for (int i = -2; i < 4; i++)
            numbers.add(i * 7);
        Fn<Number, String> hex = new Fn<Number, String>() {
            public String apply(Number n) {
                return Integer.toHexString(n.intValue());
            }
        };
        System.out.println(new Direct<Integer, String>(numbers, hex).run());
        AsyncFn<Integer, Integer> digits = new AsyncFn<Integer, Integer>() {
            public List<Integer> apply(Integer n) {
                List<Integer> out = new ArrayList<>();
                for (int v = Math.abs(n); v > 0; v /= 10)
                    out.add(v % 10);
                return out;
            }
        };
        System.out.println(new Spread<Integer, Integer>(numbers, digits).run());
    }
}
