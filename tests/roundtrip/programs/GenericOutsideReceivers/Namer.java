// A class outside the decompiled class, typed with its own variables.
interface Namer<T, N> {
    N name(T value);

    int weight(T value, int extra);
}
