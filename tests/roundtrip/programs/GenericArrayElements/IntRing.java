public class IntRing implements Ring<IntRing> {
    final int value;

    IntRing(int value) {
        this.value = value;
    }

    public IntRing add(IntRing other) {
        return new IntRing(value + other.value);
    }

    public IntRing times(int k) {
        return new IntRing(value * k);
    }
}
