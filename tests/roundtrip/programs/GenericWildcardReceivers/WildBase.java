import java.util.Collection;
import java.util.Map;

// A super class of another top-level class whose result has a wildcard
// argument that a subclass narrows.
public class WildBase<E> {
    private final Map<String, ? extends Collection<E>> map;

    public WildBase(Map<String, ? extends Collection<E>> map) {
        this.map = map;
    }

    protected Map<String, ? extends Collection<E>> getMap() {
        return map;
    }
}
