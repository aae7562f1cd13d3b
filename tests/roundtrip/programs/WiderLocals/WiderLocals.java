// A local declared wider than what is stored into it: a cast of it to
// another type says so (without debug information the store alone would
// type it String, and (Integer) of a String does not compile).
public class WiderLocals {
    static String cast(int n) {
        Object o = "s" + n;
        try {
            Integer i = (Integer) o;
            return "int " + i;
        } catch (ClassCastException e) {
            return "not an int: " + o.hashCode();
        }
    }

    static String both(int n) {
        Object o = Integer.valueOf(n);
        if (n % 2 == 0) {
            return "even " + ((Integer) o + 1);
        }
        Number x = (Number) o;
        return "odd " + x.doubleValue();
    }

    public static void main(String[] args) {
        for (int n = 0; n < 4; n++) {
            System.out.println(cast(n) + " " + both(n));
        }
    }
}
