import java.io.Closeable;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;

final class Registry {
    private final List<Closeable> items = new ArrayList<Closeable>();

    <C extends Closeable> C register(C c) {
        items.add(c);
        return c;
    }

    int count() {
        return items.size();
    }

    void closeAll() throws IOException {
        for (Closeable c : items)
            c.close();
    }
}
