public interface Vec<T> {
    T at(int i);

    int size();
}
