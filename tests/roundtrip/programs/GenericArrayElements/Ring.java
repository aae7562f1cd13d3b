public interface Ring<T extends Ring<T>> {
    T add(T other);

    T times(int k);
}
