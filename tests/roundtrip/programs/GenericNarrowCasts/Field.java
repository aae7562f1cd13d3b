// Operations returning the implementing type, declared without a bound:
// they return Object in the class file.
public interface Field<T> {
    T add(T other);

    T times(int k);
}
