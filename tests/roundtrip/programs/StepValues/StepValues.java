// An int local stepped by a constant other than one inside an expression
// that read it before: the compilers emit the read, the iinc and a reload,
// which are one `x += k` in place, after the earlier read.
public class StepValues {
    static int product(int x) {
        return x * 2 + (x += 5);
    }

    static int sum(int x) {
        return x + (x -= 3);
    }

    static int chain(int x) {
        int y = x;
        return y * 2 + (x += 7) + x;
    }

    static String call(int x) {
        return String.valueOf(x) + ":" + (x += 100) + ":" + x;
    }

    static int index(int[] a, int i) {
        return a[i] * 10 + a[i += 2];
    }

    public static void main(String[] args) {
        int[] a = {1, 2, 3, 4, 5, 6};
        for (int x : new int[] {-4, 0, 3, 120}) {
            System.out.println(product(x) + " " + sum(x) + " " + chain(x) + " " + call(x));
        }
        for (int i = 0; i < 4; i++) {
            System.out.println(index(a, i));
        }
    }
}
