// An element whose operations return the implementing type, declared
// without a bound: its methods return Object in the class file.
public interface Elem<T> {
    T add(T other);

    T scale(double k);

    T negate();
}
