// A local of a type variable that starts as null and takes elements of a T[]
// parameter: it must be declared T for compareTo and the return to compile.
public class GenericArrayMaxLocal {
    static <T extends Comparable<? super T>> T maxOf(T[] arr) {
        T best = null;
        for (T t : arr) {
            if (best == null || t.compareTo(best) > 0) {
                best = t;
            }
        }
        return best;
    }

    static <T extends Comparable<T>> T minOf(T[] arr) {
        T least = null;
        for (int i = 0; i < arr.length; i++) {
            T t = arr[i];
            if (least == null || t.compareTo(least) < 0) {
                least = t;
            }
        }
        return least;
    }

    public static void main(String[] args) {
        System.out.println(maxOf(new Integer[] { 3, 9, 4 }));
        System.out.println(maxOf(new String[] { "pear", "apple", "quince" }));
        System.out.println(maxOf(new String[0]));
        System.out.println(minOf(new Integer[] { 3, -9, 4 }));
        System.out.println(minOf(new String[] { "pear", "apple", "quince" }));
        System.out.println(minOf(new Integer[0]));
    }
}
