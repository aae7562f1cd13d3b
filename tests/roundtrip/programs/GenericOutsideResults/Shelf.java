// Members of a class outside the decompiled class: their results carry
// wildcard types that the caller's source cast unchecked.
class Shelf {
    static final Parcel<?> EMPTY = new Parcel<Object>("empty");

    static Class<?> rawOf(Object o) {
        return o.getClass();
    }

    static Parcel<?> parcelOf(Object o) {
        return new Parcel<Object>(o);
    }

    Parcel<?> held(Object o) {
        return new Parcel<Object>("held " + o);
    }
}
