import java.util.List;

public class CaptureView<K, V> {
    final CaptureBase<K> owner;
    final List<V> sink;

    CaptureView(CaptureBase<K> owner, List<V> sink) {
        this.owner = owner;
        this.sink = sink;
    }

    int size() {
        sink.add(null);
        return owner.items.size();
    }
}
