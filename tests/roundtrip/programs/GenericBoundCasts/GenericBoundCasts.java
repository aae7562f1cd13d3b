// Values of a type variable bounded by a generic interface whose methods
// return an unbounded variable: javac checks each result against the bound,
// and the text must give it back the variable's type where it is passed to
// a method outside the class, to an inherited method, to a varargs
// parameter, used as a receiver, or passed from an inner class.
public class GenericBoundCasts<T extends Elem<T>> extends Stepper<T> {
    final Source<T> source;
    final Cell<T> cell = new Cell<T>();

    GenericBoundCasts(Source<T> source) {
        this.source = source;
    }

    T run(T a, T b) {
        cell.set(source.one());
        setStep(a.add(b));
        T c = a.add(b.scale(2.0)).negate();
        T[] both = combine(a, c);
        return both[0].add(both[1]).add(cell.get()).add(step);
    }

    class Pairs {
        T sum(T x, T y) {
            return x.add(y);
        }

        T shifted(T x) {
            return sum(source.one(), x.negate()).scale(3.0);
        }
    }

    public static void main(String[] args) {
        final double[] ones = {1.0, -2.0, 0.5};
        for (int i = 0; i < ones.length; i++) {
            final double one = ones[i];
            GenericBoundCasts<Num> casts = new GenericBoundCasts<Num>(new Source<Num>() {
                public Num one() {
                    return new Num(one);
                }
            });
            Num a = new Num(i);
            Num b = new Num(i * 2 - 1);
            System.out.println(casts.run(a, b) + " " + casts.step);
            GenericBoundCasts<Num>.Pairs pairs = casts.new Pairs();
            System.out.println(pairs.sum(a, b) + " " + pairs.shifted(b));
        }
    }
}
