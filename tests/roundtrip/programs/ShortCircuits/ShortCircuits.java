// Conditions whose operands must run in their order and number: grouped
// && and || with negations, a boolean value built of calls, an empty if
// before another if, and mixed groupings over calls that log themselves.
public class ShortCircuits {
    static StringBuilder log = new StringBuilder();

    static boolean t(String name, boolean v) {
        log.append(name);
        return v;
    }

    static String grouped(boolean a, boolean b, boolean c, boolean d) {
        if ((a || b) && (c || d) || !a && !d)
            return "yes";
        return "no";
    }

    static boolean value(boolean a, boolean b, boolean c, boolean d) {
        boolean r = (t("f", a) || t("g", b)) && (t("h", c) || t("k", d));
        return r;
    }

    static boolean returned(boolean a, boolean b, boolean c, boolean d) {
        return (t("f", a) || t("g", b)) && (t("h", c) || t("k", d)) || !t("m", a) && t("n", d);
    }

    static String argument(boolean a, boolean b, boolean c, boolean d) {
        boolean r = !(t("p", a) && t("q", b)) || t("s", c) && !t("u", d);
        return String.valueOf(r) + String.valueOf((t("v", a) || t("w", b)) && (t("x", c) || t("y", d)))
                + (t("z", c) && (a || d) ? "T" : "F");
    }

    static int emptyIf(int x, int y) {
        int r = 0;
        if (x == 3) ;
        if (y > 0)
            r += 1;
        if (t("e", x > 1)) ;
        if (t("y", y > 1))
            r += 10;
        return r;
    }

    static String calls(boolean a, boolean b, boolean c, boolean d) {
        String r = "";
        if ((t("a", a) || t("b", b)) && (t("c", c) || t("d", d)) || !t("A", a) && !t("D", d))
            r += "1";
        if (t("a", a) && (t("b", b) || t("c", c)) || t("d", d))
            r += "2";
        if (!(t("a", a) || t("b", b)) && t("c", c))
            r += "3";
        while ((t("a", a) || t("b", b)) && t("c", c) && r.length() < 6)
            r += "w";
        return r;
    }

    public static void main(String[] args) {
        for (int m = 0; m < 16; m++) {
            boolean a = (m & 1) != 0, b = (m & 2) != 0, c = (m & 4) != 0, d = (m & 8) != 0;
            log.setLength(0);
            String g = grouped(a, b, c, d);
            boolean v = value(a, b, c, d);
            String s = calls(a, b, c, d);
            boolean w = returned(a, b, c, d);
            String z = argument(a, b, c, d);
            System.out.println(m + " " + g + " " + v + " " + s + " " + w + " " + z + " " + log);
        }
        empties();
    }

    static void empties() {
        for (int x = 0; x < 5; x++) {
            log.setLength(0);
            System.out.println(x + " " + emptyIf(x, 3 - x) + " " + log);
        }
    }
}
