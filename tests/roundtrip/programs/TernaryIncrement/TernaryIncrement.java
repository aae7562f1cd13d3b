public class TernaryIncrement {
    static int f;
    int g;
    static int pick(boolean c, int i) {
        int k = c ? -1 : ++i;
        return k * 100 + i;
    }
    static int pickPost(boolean c, int i) {
        int k = c ? -1 : i++;
        return k * 100 + i;
    }
    static int pickFirst(boolean c, int i) {
        int k = c ? ++i : -1;
        return k * 100 + i;
    }
    static int pickStep(boolean c, int i) {
        int k = c ? -1 : (i += 5);
        return k * 100 + i;
    }
    static int twice(int v) {
        return v * 2;
    }
    static int argument(boolean c, int i) {
        int k = twice(c ? -1 : ++i);
        return k * 100 + i;
    }
    static int nested(boolean c, boolean d, int i) {
        int k = c ? -1 : d ? ++i : --i;
        return k * 100 + i;
    }
    static int element(boolean c, int[] a) {
        int k = c ? -1 : ++a[0];
        return k * 100 + a[0];
    }
    static int field(boolean c) {
        int k = c ? -1 : ++f;
        return k * 100 + f;
    }
    int instanceField(boolean c) {
        int k = c ? -1 : (g += 3);
        return k * 100 + g;
    }
    static int loop(int n) {
        int total = 0;
        for (int i = 0; i < n; ) {
            total += i % 3 == 0 ? 10 : ++i;
            i++;
        }
        return total;
    }
    public static void main(String[] args) {
        TernaryIncrement t = new TernaryIncrement();
        for (int n = 0; n < 4; n++) {
            boolean c = n % 2 == 0;
            boolean d = n > 1;
            int[] a = {n};
            System.out.println(pick(c, n) + " " + pickPost(c, n) + " " + pickFirst(c, n) + " " + pickStep(c, n));
            System.out.println(argument(c, n) + " " + nested(c, d, n) + " " + nested(!c, d, n) + " " + element(c, a)
                    + " " + field(c) + " " + t.instanceField(c) + " " + loop(n * 4));
        }
    }
}
