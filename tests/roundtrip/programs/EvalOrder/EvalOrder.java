// Evaluation order of expressions whose bytecode duplicates a value: chained
// array stores (a[i()] = b[j()] = v()), array elements incremented inside
// other expressions, and the same with fields; every call must run in the
// order of the source, each once.
public class EvalOrder {
    static StringBuilder log = new StringBuilder();
    static int[] arr = new int[8];
    static long[] longs = new long[8];
    static String[] names = new String[8];
    static int[][] mat = new int[4][4];
    int f;
    EvalOrder other;

    static int idx(int i) {
        log.append(i).append(',');
        return i;
    }

    static String name(String s) {
        log.append(s).append(',');
        return s;
    }

    static int[] array(int[] a) {
        log.append("array,");
        return a;
    }

    static String flush() {
        String s = log.toString();
        log.setLength(0);
        return s;
    }

    public static void main(String[] args) {
        arr[idx(4)] = arr[idx(1)] = idx(7);
        System.out.println(flush() + " " + arr[4] + " " + arr[1]);
        longs[idx(0)] = longs[idx(1)] = idx(2) * 3L;
        System.out.println(flush() + " " + longs[0] + " " + longs[1]);
        names[idx(3)] = names[idx(2)] = name("x");
        System.out.println(flush() + " " + names[3] + names[2]);
        mat[idx(2)][idx(2)] = mat[idx(1)][idx(2)]++ * 3;
        System.out.println(flush() + " " + mat[2][2] + " " + mat[1][2]);
        int s = idx(5) + ++arr[idx(3)] + arr[idx(3)]--;
        System.out.println(flush() + " " + s + " " + arr[3]);
        int y = array(arr)[idx(1)]++;
        System.out.println(flush() + " " + y + " " + arr[1]);
        long z = idx(1) + longs[idx(0)]++ + --longs[idx(1)];
        System.out.println(flush() + " " + z + " " + longs[0] + " " + longs[1]);
        EvalOrder e = new EvalOrder();
        e.other = new EvalOrder();
        e.other.f = e.f = idx(9);
        int w = idx(1) + e.other.f++ + ++e.f;
        System.out.println(flush() + " " + w + " " + e.f + " " + e.other.f);
        arr[idx(1)] += idx(2);
        System.out.println(flush() + " " + arr[1]);
    }
}
