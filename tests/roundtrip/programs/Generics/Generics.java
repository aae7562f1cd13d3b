import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;

// Generics: generic classes and methods, bounded and wildcard types, bridge
// methods from overriding with a narrower type (Comparable, Comparator, a
// generic interface and a covariant return), and raw use through a bridge.
public class Generics {
    interface Transformer<A, B> {
        B apply(A a);
    }

    static class Box<T extends Comparable<T>> implements Comparable<Box<T>> {
        final T value;

        Box(T value) {
            this.value = value;
        }

        public int compareTo(Box<T> other) {
            return value.compareTo(other.value);
        }

        Box<T> max(Box<T> other) {
            return compareTo(other) >= 0 ? this : other;
        }

        @Override
        public String toString() {
            return "Box(" + value + ")";
        }
    }

    static class Length implements Transformer<String, Integer> {
        public Integer apply(String s) {
            return s.length();
        }
    }

    static class ByLength implements Comparator<String> {
        public int compare(String a, String b) {
            return a.length() != b.length() ? a.length() - b.length() : a.compareTo(b);
        }
    }

    static class Animal {
        Animal self() {
            return this;
        }

        String kind() {
            return "animal";
        }
    }

    static class Cat extends Animal {
        @Override
        Cat self() {
            return this;
        }

        @Override
        String kind() {
            return "cat";
        }
    }

    static <T extends Comparable<? super T>> T largest(List<? extends T> items) {
        T best = null;
        for (T t : items) {
            if (best == null || t.compareTo(best) > 0) {
                best = t;
            }
        }
        return best;
    }

    static <A, B> List<B> map(List<A> in, Transformer<? super A, ? extends B> f) {
        List<B> out = new ArrayList<B>();
        for (A a : in) {
            out.add(f.apply(a));
        }
        return out;
    }

    static double sum(List<? extends Number> xs) {
        double s = 0;
        for (Number n : xs) {
            s += n.doubleValue();
        }
        return s;
    }

    static void fill(List<? super Integer> xs, int n) {
        for (int i = 0; i < n; i++) {
            xs.add(i);
        }
    }

    @SuppressWarnings({"rawtypes", "unchecked"})
    static Object rawCall(Transformer t, Object arg) {
        return t.apply(arg);
    }

    public static void main(String[] args) {
        List<String> words = new ArrayList<String>();
        words.add("pear");
        words.add("fig");
        words.add("banana");
        words.add("kiwi");
        System.out.println(largest(words) + " " + map(words, new Length()) + " " + rawCall(new Length(), "four"));
        try {
            rawCall(new Length(), 4);
        } catch (ClassCastException e) {
            System.out.println("bridge cast");
        }
        List<String> sorted = new ArrayList<String>(words);
        java.util.Collections.sort(sorted, new ByLength());
        System.out.println(sorted);
        Box<Integer> a = new Box<Integer>(3);
        Box<Integer> b = new Box<Integer>(8);
        @SuppressWarnings({"rawtypes", "unchecked"})
        int raw = ((Comparable) a).compareTo(b);
        System.out.println(a.max(b) + " " + b.max(a) + " " + raw);
        List<Box<Integer>> boxes = new ArrayList<Box<Integer>>();
        boxes.add(a);
        boxes.add(b);
        System.out.println(largest(boxes));
        List<Number> nums = new ArrayList<Number>();
        fill(nums, 5);
        nums.add(2.5);
        System.out.println(sum(nums) + " " + nums);
        Animal c = new Cat();
        System.out.println(c.self().kind() + " " + new Cat().self().kind() + " " + new Animal().self().kind());
        int n = 0;
        for (java.lang.reflect.Method m : Cat.class.getDeclaredMethods()) {
            if (m.isBridge()) {
                n++;
            }
        }
        System.out.println("bridges " + n);
    }
}
