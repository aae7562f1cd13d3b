// A boolean local stored from a ?: whose first value is a boolean (a
// parameter, a call) and whose second value is a condition: the condition's
// closing 0 is all the store holds, and the local stays a boolean only when
// the first value counts as stored into it too. An int first value keeps the
// local an int.
public class BooleanFirstArm {
    static int calls;

    static boolean t(String tag, boolean v) {
        calls++;
        return v;
    }

    static String run(boolean a, boolean b, boolean c, int n) {
        calls = 0;
        boolean y1 = a ? b : n > 2;
        boolean y2 = a ? b : c && n > 0;
        boolean y3 = a ? Boolean.valueOf(b).booleanValue() : n < 0;
        boolean y4 = !(t("b", b) || t("c", c)) ? t("a", a) : t("a", a) && t("c", c);
        int k = a ? n * 3 : n > 1 ? 1 : 0;
        boolean y5 = a ? n > 1 : b;
        return "" + (y1 ? 1 : 0) + (y2 ? 1 : 0) + (y3 ? 1 : 0) + (y4 ? 1 : 0) + (y5 ? 1 : 0) + " k=" + k
                + " calls=" + calls;
    }

    public static void main(String[] args) {
        for (int m = 0; m < 8; m++) {
            for (int n = -1; n < 4; n += 2) {
                System.out.println(m + " " + n + ": " + run((m & 4) != 0, (m & 2) != 0, (m & 1) != 0, n));
            }
        }
    }
}
