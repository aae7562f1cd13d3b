import java.util.ArrayList;
import java.util.List;

// Values of members of other classes (whose Signatures the decompiler does
// not see) stored, returned and assigned into types naming type variables.
public class GenericOutsideResults<T> {
    private final Class<? super T> type;
    private Parcel<T> parcel;

    @SuppressWarnings("unchecked")
    GenericOutsideResults(Object sample) {
        this.type = (Class<? super T>) Shelf.rawOf(sample);
        this.parcel = (Parcel<T>) Shelf.EMPTY;
    }

    @SuppressWarnings("unchecked")
    Parcel<T> wrap(Object v) {
        return (Parcel<T>) Shelf.parcelOf(v);
    }

    @SuppressWarnings("unchecked")
    void replace(Object v, boolean held) {
        if (held)
            parcel = (Parcel<T>) new Shelf().held(v);
        else
            parcel = (Parcel<T>) Shelf.parcelOf(v);
    }

    @SuppressWarnings("unchecked")
    static <E> List<E> listOf(E e, int n) {
        List<E> out = new ArrayList<E>();
        for (int i = 0; i < n; i++) {
            Parcel<E> local = (Parcel<E>) Shelf.parcelOf(i + ":" + e);
            out.add(local.value);
        }
        return out;
    }

    private final List<String> seen = new ArrayList<String>();

    <E> void accept(Parcel<E> p, E e) {
        seen.add(p + "/" + e);
    }

    @SuppressWarnings("unchecked")
    void acceptAll(Object o) {
        accept((Parcel<Object>) Shelf.parcelOf(o), o);
        accept((Parcel<Object>) new Shelf().held(o), o);
    }

    public static void main(String[] args) {
        Object[] samples = {"text", 7, 2.5, 'c'};
        for (Object sample : samples) {
            GenericOutsideResults<Object> g = new GenericOutsideResults<Object>(sample);
            System.out.println(g.type.getSimpleName() + " " + g.parcel + " " + g.wrap(sample));
            g.replace(sample, true);
            System.out.println(g.parcel);
            g.replace(sample, false);
            System.out.println(g.parcel + " " + listOf(sample, 2));
            g.acceptAll(sample);
            System.out.println(g.seen);
        }
    }
}
