import java.util.ArrayList;
import java.util.List;

// Casts that exist only for generics, through a wildcard type: the erasures
// agree, so no checkcast is left of (Stage<Object, Object>) (Stage<?, ?>) s,
// and the value's own parameterisation does not convert to the parameter's.
public class WildcardDoubleCast<O> {
    interface Stage<A, B> { B run(A a); }

    interface Listener<E> { String on(E event); }

    static class Event { final String name; Event(String name) { this.name = name; } }

    static class Click extends Event { final int x; Click(int x) { super("click"); this.x = x; } }

    private final List<Stage<Object, Object>> stages = new ArrayList<Stage<Object, Object>>();
    private final List<Listener<? super Event>> listeners = new ArrayList<Listener<? super Event>>();

    @SuppressWarnings("unchecked")
    <N> WildcardDoubleCast<N> then(Stage<? super O, ? extends N> s) {
        stages.add((Stage<Object, Object>) (Stage<?, ?>) s);
        return (WildcardDoubleCast<N>) (WildcardDoubleCast<?>) this;
    }

    @SuppressWarnings("unchecked")
    <E extends Event> void listen(Listener<? super E> l) {
        listeners.add((Listener<? super Event>) (Listener<?>) l);
    }

    @SuppressWarnings("unchecked")
    <E extends Event> void register(Listener<? super E> l) {
        keep((Listener<? super Event>) (Listener<?>) l);
    }

    private void keep(Listener<? super Event> l) {
        listeners.add(l);
    }

    Object run(Object in) {
        for (Stage<Object, Object> s : stages)
            in = s.run(in);
        return in;
    }

    String post(Event e) {
        StringBuilder out = new StringBuilder();
        for (Listener<? super Event> l : listeners)
            out.append(l.on(e)).append(';');
        return out.toString();
    }

    public static void main(String[] args) {
        String[] inputs = {"", "abcd", "hello world"};
        for (String input : inputs) {
            WildcardDoubleCast<String> p = new WildcardDoubleCast<String>();
            WildcardDoubleCast<Integer> q = p.then(new Stage<String, Integer>() {
                public Integer run(String s) { return s.length(); }
            });
            WildcardDoubleCast<Integer> r = q.then(new Stage<Number, Integer>() {
                public Integer run(Number n) { return n.intValue() * 3; }
            });
            r.<Click>listen(new Listener<Click>() {
                public String on(Click c) { return "click@" + c.x; }
            });
            r.<Event>register(new Listener<Event>() {
                public String on(Event e) { return "event:" + e.name; }
            });
            System.out.println(r.run(input) + " " + r.stages.size() + " " + r.post(new Click(input.length())));
        }
    }
}
