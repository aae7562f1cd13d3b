public class Num implements Elem<Num> {
    final double value;

    Num(double value) {
        this.value = value;
    }

    public Num add(Num other) {
        return new Num(value + other.value);
    }

    public Num scale(double k) {
        return new Num(value * k);
    }

    public Num negate() {
        return new Num(-value);
    }

    @Override
    public String toString() {
        return String.valueOf(value);
    }
}
