import java.util.ArrayList;
import java.util.List;

// A generic method of a class that implements an interface, called with the
// result of a call outside the decompiled class whose type argument is a
// capture (Kind.of(o.getClass())): the source's raw cast leaves nothing in
// the bytecode, and the interface might declare other methods of the name.
public class GenericInterfaceRawArguments {
    interface Recorder {
        void record(Object instance);

        <T> void record(Kind<T> kind, T instance);
    }

    static final class ListRecorder implements Recorder {
        final List<String> seen = new ArrayList<String>();

        @SuppressWarnings({"unchecked", "rawtypes"})
        public void record(Object instance) {
            record((Kind) Kind.of(instance.getClass()), instance);
        }

        public <T> void record(Kind<T> kind, T instance) {
            seen.add(kind + "=" + instance);
        }
    }

    public static void main(String[] args) {
        ListRecorder r = new ListRecorder();
        Object[] values = {"text", 4, 2.5, 'c'};
        for (Object v : values)
            r.record(v);
        r.record(Kind.of(String.class), "typed");
        System.out.println(r.seen);
    }
}
