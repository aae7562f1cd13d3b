public abstract class Stepper<T extends Elem<T>> {
    T step;

    protected void setStep(T step) {
        this.step = step;
    }

    @SafeVarargs
    protected final T[] combine(T... values) {
        for (int i = 0; i < values.length; i++)
            values[i] = values[i].add(step);
        return values;
    }
}
