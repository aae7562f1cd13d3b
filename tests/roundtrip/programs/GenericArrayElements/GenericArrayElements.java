import java.lang.reflect.Array;

// Elements of an array of a type variable set from calls of an interface
// outside the class whose results javac checks against the variable's bound:
// the text casts them back to the variable.
public class GenericArrayElements<T extends Ring<T>> {
    final T[][] data;

    @SuppressWarnings("unchecked")
    GenericArrayElements(T zero, int n) {
        data = (T[][]) Array.newInstance(zero.getClass(), n, n);
        for (int i = 0; i < n; i++)
            for (int j = 0; j < n; j++)
                data[i][j] = zero;
    }

    void fill(Holder<T> holder) {
        T one = holder.get();
        T[][] array = data;
        for (int i = 0; i < array.length; i++) {
            for (int j = 0; j < array[i].length; j++) {
                array[i][j] = holder.get().times(i + j).add(array[i][j]);
                data[i][j] = data[i][j].add(one);
            }
        }
    }

    T trace() {
        T sum = data[0][0].times(0);
        for (int i = 0; i < data.length; i++)
            sum = sum.add(data[i][i]);
        return sum;
    }

    public static void main(String[] args) {
        for (int n = 1; n <= 4; n++) {
            GenericArrayElements<IntRing> m = new GenericArrayElements<IntRing>(new IntRing(0), n);
            m.fill(new Holder<IntRing>(new IntRing(n)));
            System.out.println(n + " " + m.trace().value + " " + m.data[n - 1][0].value);
        }
    }
}
