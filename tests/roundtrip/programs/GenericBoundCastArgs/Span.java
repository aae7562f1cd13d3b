final class Span<C extends Comparable<? super C>> {
    private final C low;
    private final C high;

    Span(C low, C high) {
        this.low = low;
        this.high = high;
    }

    boolean contains(C c) {
        return low.compareTo(c) <= 0 && c.compareTo(high) <= 0;
    }
}
