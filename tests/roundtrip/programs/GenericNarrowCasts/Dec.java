public class Dec implements Real<Dec> {
    final int value;

    Dec(int value) {
        this.value = value;
    }

    public Dec add(Dec other) {
        return new Dec(value + other.value);
    }

    public Dec times(int k) {
        return new Dec(value * k);
    }

    public Dec half() {
        return new Dec(value / 2);
    }

    @Override
    public String toString() {
        return "d" + value;
    }
}
