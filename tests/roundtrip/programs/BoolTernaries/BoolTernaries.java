// Boolean ?: whose branches or condition are themselves boolean
// expressions, boolean stores of ?: of constants and boolean returns.
public class BoolTernaries {

    static boolean inRange(int cur, int to, int step) {
        return step > 0 ? cur < to : cur > to;
    }

    static boolean grouped(boolean p, boolean q, boolean r) {
        return (p ? q : r) ? !p : p == q;
    }

    static boolean notOrTrue(boolean p, boolean q) {
        return p ? !q : true;
    }

    static boolean orFalse(boolean p, boolean q) {
        return p ? false : q;
    }

    static boolean nested(boolean p, boolean q, boolean r) {
        return p ? (q ? r : !r) : (r ? q : false);
    }

    static boolean store(int a, int b) {
        boolean x = a > b ? true : false;
        boolean y = a == b ? b > 0 : a < 0;
        boolean z = x ? y : !y;
        return x ^ y ^ z;
    }

    static boolean field;

    static void setField(int a) {
        field = a > 3 ? a < 10 : a == 0;
    }

    static String asArg(int a, int b) {
        return String.valueOf(a > b ? a > 0 : b > 0) + (a < b ? true : false);
    }

    static boolean[] arrays(int a, int b) {
        boolean[] r = new boolean[2];
        r[0] = a > b ? a % 2 == 0 : b % 2 == 0;
        r[1] = a != b ? false : true;
        return r;
    }

    static int count(boolean p, boolean q, boolean r) {
        int n = 0;
        if (p ? q : r) {
            n++;
        }
        if (p ? !q : true) {
            n += 10;
        }
        while (n < 5 && (q ? r : p)) {
            n += 2;
        }
        return n;
    }

    public static void main(String[] args) {
        int[][] triples = {{0, 5, 1}, {5, 0, 1}, {0, 5, -1}, {5, 0, -1}, {3, 3, 1}, {3, 3, -1}};
        for (int[] t : triples) {
            System.out.println(inRange(t[0], t[1], t[2]) + " " + store(t[0], t[1]) + " " + asArg(t[0], t[1])
                    + " " + arrays(t[0], t[1])[0] + arrays(t[0], t[1])[1]);
            setField(t[0] + t[1]);
            System.out.println(field);
        }
        for (int i = 0; i < 8; i++) {
            boolean p = (i & 1) != 0, q = (i & 2) != 0, r = (i & 4) != 0;
            System.out.println(i + " " + grouped(p, q, r) + " " + notOrTrue(p, q) + " " + orFalse(p, q) + " "
                    + nested(p, q, r) + " " + count(p, q, r));
        }
    }
}
