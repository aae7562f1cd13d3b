// A subclass passing a value of a wildcard type on to an inherited method
// whose parameter names its own type argument: the source's unchecked cast
// leaves no instruction.
public class InheritedCapturedArguments<I, O> extends Settable<O> {
    private final Source<? extends I> input;

    InheritedCapturedArguments(Source<? extends I> input) {
        this.input = input;
    }

    @SuppressWarnings("unchecked")
    boolean forward() {
        Source<? extends I> local = input;
        boolean taken = setFrom((Source<O>) local);
        return taken && count() > 0;
    }

    @SuppressWarnings("unchecked")
    boolean forwardField() {
        return setFrom((Source<O>) input);
    }

    public static void main(String[] args) {
        for (int i = 0; i < 4; i++) {
            final int n = i;
            Source<Integer> numbers = new Source<Integer>() {
                public Integer get() {
                    return n == 2 ? null : Integer.valueOf(n * n);
                }
            };
            InheritedCapturedArguments<Integer, Integer> f = new InheritedCapturedArguments<Integer, Integer>(numbers);
            boolean a = f.forward();
            boolean b = f.forwardField();
            System.out.println(a + " " + b + " " + f);
        }
    }
}
