class Parcel<T> {
    final T value;

    Parcel(T value) {
        this.value = value;
    }

    public String toString() {
        return "Parcel(" + value + ")";
    }
}
