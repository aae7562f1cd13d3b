// Casts that compile to no instruction but choose the overload a call
// resolves to, or the type of a ?: : char, byte and short passed to int
// parameters, boxing, null, Object parameters given more specific types.
public class Overloads {

    static String g(Object o) { return "g(Object)"; }
    static String g(String s) { return "g(String)"; }
    static String g(Integer i) { return "g(Integer)"; }

    static String h(int i) { return "h(int) " + i; }
    static String h(char c) { return "h(char) " + c; }
    static String h(long l) { return "h(long) " + l; }
    static String h(Object o) { return "h(Object) " + o; }
    static String h(short s) { return "h(short) " + s; }

    static String k(long l) { return "k(long) " + l; }
    static String k(Integer i) { return "k(Integer) " + i; }

    static String box(Object o) { return "box(Object) " + o + " " + o.getClass().getSimpleName(); }
    static String box(int i) { return "box(int) " + i; }

    static String seq(CharSequence s) { return "seq(CharSequence) " + s; }
    static String seq(String s) { return "seq(String) " + s; }

    static String appendTo(StringBuilder b, String part) {
        return appendTo((Appendable) b, part);
    }

    static String appendTo(Appendable a, String part) {
        try {
            a.append(part);
        } catch (java.io.IOException e) {
            return "io";
        }
        return "appendTo(Appendable) " + a;
    }

    static Number pick(boolean c) {
        return c ? (Number) 1 : (Number) 2.0;
    }

    static Number held;

    static String pickArg(boolean c) {
        held = c ? (Number) 3 : (Number) 4L;
        return box(c ? (Number) 5 : (Number) 6.5f) + " " + held.getClass().getSimpleName();
    }

    static Object pickObj(boolean c, int i, String s) {
        return c ? (Object) i : s;
    }

    static long widen(boolean c, int i, long l) {
        return c ? i : l;
    }

    final Object lock = new Object();
    int counter;

    int locked(String s) {
        synchronized ((Object) s) {
            counter++;
        }
        return counter;
    }

    static void chars(char c, byte b, short s, int i) {
        System.out.println((int) c);
        System.out.println(c);
        System.out.println(h((int) c));
        System.out.println(h(c));
        System.out.println(h((int) b));
        System.out.println(h((short) b));
        System.out.println(h((long) i));
        System.out.println(h((Object) c));
        System.out.println(h(s));
        System.out.println(h((int) s));
        System.out.println(k(i));
        System.out.println(k((Integer) i));
        StringBuilder sb = new StringBuilder();
        sb.append((int) c).append(',').append(c).append(',').append((char) i).append(',').append((long) i);
        sb.append(',').append((float) i).append(',').append((Object) "o").append(',').append((CharSequence) "cs");
        System.out.println(sb);
        System.out.println(String.valueOf((int) c) + String.valueOf(c) + String.valueOf((double) i));
        System.out.println(box(i));
        System.out.println(box((Object) i));
        System.out.println(box((Integer) i));
        System.out.println(box((long) i));
        System.out.println(box((Object) c));
        System.out.println(Character.valueOf(c).hashCode() + Integer.valueOf(c).hashCode());
    }

    static void nulls(String s, Integer boxed) {
        System.out.println(g((Object) null));
        System.out.println(g((String) null));
        System.out.println(g((Integer) null));
        System.out.println(g((Object) s));
        System.out.println(g(s));
        System.out.println(g((Object) boxed));
        System.out.println(g(boxed));
        System.out.println(seq(s));
        System.out.println(seq((CharSequence) s));
        try {
            System.out.println(String.valueOf((Object) null));
        } catch (NullPointerException e) {
            System.out.println("NPE");
        }
        System.out.println(String.valueOf((Object) s));
        System.out.println(appendTo(new StringBuilder("x"), s == null ? "-" : s));
    }

    static void runChars() {
        char[] cs = {'q', 'A', '\u00e9'};
        int[] is = {0, 7, -3, 100000};
        for (int n = 0; n < cs.length; n++) {
            chars(cs[n], (byte) (n * 50 - 20), (short) (n * 3000), is[n]);
        }
    }

    static void runNulls() {
        String[] ss = {"a", null, "bc"};
        Integer[] bs = {1, null, 300};
        for (int k = 0; k < ss.length; k++) {
            nulls(ss[k], bs[k]);
        }
    }

    static void runConditionals() {
        for (int m = 0; m < 2; m++) {
            boolean c = m == 0;
            Number p = pick(c);
            Object o = pickObj(c, m + 4, "s" + m);
            System.out.println(p + " " + p.getClass().getSimpleName() + " " + o + " " + o.getClass().getSimpleName()
                    + " " + widen(c, m, 1L << 40) + " " + pickArg(c));
        }
    }

    public static void main(String[] args) {
        runChars();
        runNulls();
        runConditionals();
        Overloads ov = new Overloads();
        System.out.println(ov.locked("a") + ov.locked("b"));
    }
}
