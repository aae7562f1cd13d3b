public interface Source<T> {
    T one();
}
