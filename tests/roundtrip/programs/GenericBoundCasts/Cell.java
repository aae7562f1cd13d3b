public class Cell<T extends Elem<T>> {
    T value;

    void set(T value) {
        this.value = value;
    }

    T get() {
        return value;
    }
}
