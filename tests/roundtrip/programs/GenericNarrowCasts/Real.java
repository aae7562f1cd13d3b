public interface Real<T> extends Field<T> {
    T half();
}
