// An array element or a field incremented inside an operand of && or ||
// (++y[0], --y[i], y[i] += 2, y[0]++, ++this.f, this.f--, a byte element)
// where the condition is a value: returned, stored, or tested by an if; and
// the same increments as an arm of ?:.
public class ElementIncrementOperands {
    int f;
    static int s;

    static boolean and(int x, int[] y) { return x > 0 && ++y[0] > 5; }
    static boolean or(int x, int[] y, int i) { return x > 0 || --y[i] > 5; }
    static boolean stored(int x, int[] y, int i) {
        boolean b = x > 0 && (y[i] += 2) > 5;
        return b;
    }
    static int tested(int x, int[] y) {
        if (x > 0 && ++y[1] > 5) return y[1];
        return -y[1];
    }
    static boolean post(int x, int[] y) { boolean b = x > 0 && y[0]++ > 5; return b; }
    static int bytes(int x, byte[] b, int i) { return x > 0 || (b[i] -= 3) < 0 ? b[i] : b[i] * 10; }
    static int chosen(boolean c, int[] y) { int k = c ? -1 : y[0]++; return k + (c ? ++y[1] : 0); }
    int chosenField(boolean c) { return c ? -1 : ++this.f; }
    boolean field(int x) { return x > 0 && ++this.f > 5; }
    boolean fieldPost(int x) { return x < 0 || this.f-- > 5; }
    static boolean stat(int x) { return x > 0 || ++s > 5; }

    public static void main(String[] args) {
        int[][] pairs = { {0, 10}, {1, 10}, {1, 3}, {0, 3}, {-1, 5}, {2, 4} };
        for (int[] p : pairs) {
            int[] y = { p[1], p[1] };
            boolean a = and(p[0], y);
            boolean o = or(p[0], y, 1);
            boolean st = stored(p[0], y, 0);
            int t = tested(p[0], y);
            boolean po = post(p[0], y);
            byte[] bs = { (byte) p[1], 1 };
            int by = bytes(p[0], bs, 0) + bytes(p[0], bs, 1);
            ElementIncrementOperands e = new ElementIncrementOperands();
            e.f = p[1];
            boolean fl = e.field(p[0]) | e.fieldPost(p[0]);
            int ch = chosen(p[0] > 0, y) + e.chosenField(p[0] < 0);
            s = p[1];
            boolean ss = stat(p[0]);
            System.out.println(a + " " + o + " " + st + " " + t + " " + po + " " + by + " " + bs[0] + " " + bs[1] + " " + y[0] + " " + y[1] + " " + fl + " " + ch + " " + e.f + " " + ss + " " + s);
        }
    }
}
