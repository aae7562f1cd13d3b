import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

// A super constructor with its own type variable of two bounds, given a
// value of a wildcard-parameterised type: a cast to the first bound's class
// would lose the second bound.
public class GenericSuperSecondBound {
    interface Named {
        String name();
    }

    static class Part {
        int weight() {
            return 1;
        }
    }

    static final class Box<T> extends Part implements Named {
        final T value;

        Box(T value) {
            this.value = value;
        }

        public String name() {
            return "box(" + value + ")";
        }

        int weight() {
            return 2 + String.valueOf(value).length();
        }
    }

    static class Holder<R> {
        final String text;

        <M extends Part & Named> Holder(M member) {
            text = member.name() + ":" + member.weight();
        }
    }

    static final class BoxHolder<R> extends Holder<R> {
        final Box<?> box;

        BoxHolder(Box<?> box) {
            super(box);
            this.box = box;
        }
    }

    public static void main(String[] args) {
        List<Box<?>> boxes = new ArrayList<Box<?>>();
        boxes.add(new Box<String>("a"));
        boxes.add(new Box<Integer>(42));
        boxes.add(new Box<List<String>>(Arrays.asList("x", "y")));
        for (Box<?> box : boxes) {
            BoxHolder<String> holder = new BoxHolder<String>(box);
            System.out.println(holder.text + " " + holder.box.value);
        }
    }
}
