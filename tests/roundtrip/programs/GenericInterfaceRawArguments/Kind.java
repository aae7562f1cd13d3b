// A class outside the decompiled class: its factory's result type is not
// known there.
final class Kind<T> {
    private final Class<T> type;

    private Kind(Class<T> type) {
        this.type = type;
    }

    static <T> Kind<T> of(Class<T> type) {
        return new Kind<T>(type);
    }

    public String toString() {
        return type.getSimpleName();
    }
}
