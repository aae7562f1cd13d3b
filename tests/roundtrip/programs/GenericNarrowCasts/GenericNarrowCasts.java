// Values of a type variable bounded by an interface narrower than the one
// the called method's variable has, calls on such values passed back into
// calls of the variable's type, and a cast to the class's own parameterised
// type passed to its own method.
public class GenericNarrowCasts<T extends Real<T>> implements Vec<T> {
    T[] items;

    GenericNarrowCasts(T[] items) {
        this.items = items;
    }

    public T at(int i) {
        return items[i];
    }

    public int size() {
        return items.length;
    }

    // javac checks Slot.get()'s Field against Real.
    T halved(Slot<T> slot, T other) {
        return other.add(slot.get().half());
    }

    // The argument of the outer add is a chain of calls on values of T.
    T mixed(T w, T x, T y, T z) {
        return w.add(x.add(y).add(z.times(2)));
    }

    T dot(GenericNarrowCasts<T> other) {
        T sum = items[0].times(0);
        for (int i = 0; i < items.length; i++)
            sum = sum.add(items[i].add(other.items[i]));
        return sum;
    }

    T dot(Vec<T> other) {
        if (other instanceof GenericNarrowCasts)
            return dot((GenericNarrowCasts<T>) other);
        T sum = items[0].times(0);
        for (int i = 0; i < items.length; i++)
            sum = sum.add(other.at(i));
        return sum;
    }

    // Fields of another instance of the class, read through a parameter.
    T cross(T w, T x, GenericNarrowCasts<T> other) {
        return w.add(x.add(w).add(other.items[0].times(2)));
    }

    // Fields of the enclosing instance, written from an inner class.
    class Doubler {
        void run() {
            items = java.util.Arrays.copyOf(items, items.length);
            for (int i = 0; i < items.length; i++)
                items[i] = items[i].times(2);
        }
    }

    public static void main(String[] args) {
        for (int n = 1; n <= 3; n++) {
            Dec[] a = new Dec[n];
            Dec[] b = new Dec[n];
            for (int i = 0; i < n; i++) {
                a[i] = new Dec(i + n);
                b[i] = new Dec(3 * i - n);
            }
            GenericNarrowCasts<Dec> v = new GenericNarrowCasts<Dec>(a);
            Vec<Dec> w = new GenericNarrowCasts<Dec>(b);
            System.out.println(v.halved(new Slot<Dec>(new Dec(7 * n)), b[0]) + " " + v.mixed(a[0], b[0], a[n - 1], b[n - 1]));
            System.out.println(v.dot(w) + " " + v.dot((Vec<Dec>) v));
            GenericNarrowCasts<Dec> u = new GenericNarrowCasts<Dec>(b);
            System.out.println(v.cross(a[0], b[n - 1], u));
            u.new Doubler().run();
            System.out.println(java.util.Arrays.toString(u.items) + " " + java.util.Arrays.toString(b));
        }
    }
}
