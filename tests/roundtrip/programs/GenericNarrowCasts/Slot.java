// A holder whose variable is bounded by the wider interface: its get
// returns Field in the class file.
public class Slot<T extends Field<T>> {
    T value;

    Slot(T value) {
        this.value = value;
    }

    T get() {
        return value;
    }
}
