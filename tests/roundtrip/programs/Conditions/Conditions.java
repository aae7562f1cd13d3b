// Conditions: &&, || and ! alone and nested, in ternaries, in if/else
// chains and in loop tests, over every comparison and type.
public class Conditions {
    static int calls;

    static boolean t(String name, boolean value) {
        calls++;
        System.out.print(name);
        return value;
    }

    static String grade(int n) {
        if (n < 0 || n > 100) {
            return "invalid";
        } else if (n >= 90) {
            return "A";
        } else if (n >= 75 && n < 90) {
            return "B";
        } else if (!(n < 50)) {
            return "C";
        }
        return "F";
    }

    static void shortCircuit(boolean a, boolean b, boolean c) {
        System.out.print(a + "" + b + c + ": ");
        if (t("a", a) && t("b", b) || t("c", c)) {
            System.out.print(" then1");
        }
        if (t("a", a) || t("b", b) && t("c", c)) {
            System.out.print(" then2");
        } else {
            System.out.print(" else2");
        }
        if (!(t("a", a) && (t("b", b) || !t("c", c)))) {
            System.out.print(" then3");
        }
        boolean x = t("a", a) ^ t("b", b) & t("c", c);
        boolean y = a ? b || c : !b && c;
        boolean z = (a || b) && (b || c) && !(a && c);
        System.out.println(" " + x + y + z);
    }

    static String ternaries(int i, Object o, double d) {
        String s = i > 0 ? "pos" : i < 0 ? "neg" : "zero";
        int abs = i < 0 ? -i : i;
        String n = o == null ? "null" : o instanceof String ? "str" : "other";
        long l = d > 1.5 && i != 0 ? (long) d : i;
        char c = abs % 2 == 0 ? 'e' : 'o';
        Object m = i > 2 ? (Object) "s" : Integer.valueOf(i);
        return s + abs + n + l + c + m + (d != d ? "nan" : "num");
    }

    static int loopTests(int[] a) {
        int i = 0;
        int found = -1;
        while (i < a.length && a[i] != 0 && found < 0) {
            if (a[i] > 10 || a[i] < -10) {
                found = i;
            }
            i++;
        }
        int j = a.length - 1;
        do {
            j--;
        } while (j > 0 && !(a[j] > 5 && a[j] < 8));
        for (int k = 0; k < a.length && (a[k] & 1) == 0 || k < 1; k++) {
            found += 100;
        }
        return found * 1000 + j;
    }

    static void compares(long a, long b, float f, double d, Object p, Object q, String s) {
        System.out.println((a < b) + " " + (a <= b) + " " + (a > b) + " " + (a >= b) + " " + (a == b) + " " + (a != b));
        System.out.println((f < d) + " " + (f > d) + " " + (f == d) + " " + !(f >= d) + " " + !(f <= d));
        System.out.println((p == q) + " " + (p != q) + " " + (p == null) + " " + (q != null) + " " + (s == null || s.isEmpty()));
        if (a > 0 == b > 0) {
            System.out.println("same sign");
        }
        if (f != f || d != d) {
            System.out.println("has nan");
        }
    }

    public static void main(String[] args) {
        for (int n : new int[] {-1, 0, 49, 50, 74, 75, 89, 90, 100, 101}) {
            System.out.print(grade(n) + " ");
        }
        System.out.println();
        for (int m = 0; m < 8; m++) {
            shortCircuit((m & 4) != 0, (m & 2) != 0, (m & 1) != 0);
        }
        System.out.println("calls " + calls);
        System.out.println(ternaries(3, "x", 2.5) + " " + ternaries(-4, null, Double.NaN) + " " + ternaries(0, 1, 0));
        System.out.println(loopTests(new int[] {2, 4, 7, 20, 6, 0, 1}));
        System.out.println(loopTests(new int[] {1, 2, 3}));
        Object o = "k";
        compares(3, 4, 1.5f, 1.5, o, o, "");
        compares(-3, -3, Float.NaN, 2, o, null, null);
    }
}
