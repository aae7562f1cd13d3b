// Comparisons of floats and doubles, NaN included, and their negations, in
// if statements, loops, returns and joined conditions.
public class FloatCmp {
    static final float[] FLOATS = {1.0F, 2.0F, Float.NaN};
    static final double[] DOUBLES = {-0.5, 3.0, Double.NaN};

    static String ifs(float a, float b) {
        StringBuilder s = new StringBuilder();
        if (a < b) s.append('a');
        if (a <= b) s.append('b');
        if (a > b) s.append('c');
        if (a >= b) s.append('d');
        if (a == b) s.append('e');
        if (a != b) s.append('f');
        if (!(a < b)) s.append('g');
        if (!(a <= b)) s.append('h');
        if (!(a > b)) s.append('i');
        if (!(a >= b)) s.append('j');
        if (!(a == b)) s.append('k');
        if (!(a != b)) s.append('l');
        return s.toString();
    }

    static boolean lessD(double a, double b) {
        return a < b;
    }

    static boolean notGreaterD(double a, double b) {
        return !(a > b);
    }

    static boolean joined(double a, double b, float c) {
        return (a >= b && c < 2.0F) || !(a <= b) && c == c;
    }

    static int loop(double start, double limit) {
        int n = 0;
        for (double x = start; !(x >= limit) && n < 5; x += 1.0) {
            n++;
        }
        while (start > limit && n < 9) {
            n += 2;
            start -= 1.0;
        }
        return n;
    }

    public static void main(String[] args) {
        for (float a : FLOATS) {
            for (float b : FLOATS) {
                System.out.println(a + " " + b + " " + ifs(a, b));
            }
        }
        for (double a : DOUBLES) {
            for (double b : DOUBLES) {
                System.out.println(lessD(a, b) + " " + notGreaterD(a, b) + " " + joined(a, b, (float) a) + " "
                        + loop(a, b));
            }
        }
    }
}
