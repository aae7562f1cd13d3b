public class Holder<T> {
    final T value;

    Holder(T value) {
        this.value = value;
    }

    T get() {
        return value;
    }
}
