import java.util.Collection;

public class CaptureBase<E> {
    final Collection<E> items;

    CaptureBase(Collection<E> items) {
        this.items = items;
    }

    String describe() {
        return items.size() + ":" + items;
    }
}
