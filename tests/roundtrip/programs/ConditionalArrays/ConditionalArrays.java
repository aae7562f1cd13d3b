// Locals set from a conditional of two arrays of other element classes:
// the local's type is the arrays' common type, what every use needs.
import java.util.ArrayList;
import java.util.LinkedList;
import java.util.List;

public class ConditionalArrays {
    static class Shape {
        String name() { return "shape"; }
    }
    static class Circle extends Shape {
        String name() { return "circle"; }
    }
    static class Square extends Shape {
        String name() { return "square"; }
    }

    static String take(Object[] xs) { return "o" + xs.length; }
    static String take(Number[] xs) { return "n" + xs.length; }
    static String take(Shape[] xs) { return "s" + xs.length; }

    static String unrelated(int k) {
        Object[] v = k > 0 ? new String[] {"a", "b"} : new Integer[] {1, 2, 3};
        String s = v.length + ":" + v[0] + take(v);
        if (k > 1)
            v[1] = "c";
        return s + v[v.length - 1];
    }

    static String numbers(int k) {
        Number[] n = k > 0 ? new Integer[] {k, 2} : new Number[] {1.5};
        Number[] m = k > 1 ? new Integer[] {k} : new Double[] {0.25, 4.0};
        // Declared wider than the common type: the call keeps its overload.
        Object[] q = k > 0 ? new Integer[] {1} : new Double[] {2.0, 3.0};
        return n[0].doubleValue() + " " + m[m.length - 1].intValue() + " " + take(n) + take(m) + take(q);
    }

    static String shapes(int k) {
        Shape[] s = k % 2 == 0 ? new Circle[] {new Circle()} : new Square[] {new Square(), new Square()};
        Object[] o = k > 2 ? new Circle[] {new Circle()} : new String[] {"x"};
        return s[0].name() + s.length + take(s) + take(o) + o[0].getClass().getSimpleName();
    }

    static String sized(int k) {
        Object[] w = k > 0 ? new String[k] : new Integer[2];
        Object[] d = k > 1 ? new String[][] {{"x"}, {"y", "z"}} : new Integer[] {7};
        Object p = k > 2 ? new int[] {1} : new long[] {2, 3};
        return w.length + take(w) + d.length + take(d) + p.getClass().getSimpleName();
    }

    // The elements' uses name the type: an interface both classes share.
    static String byUses(int k) {
        List<String>[] l = k > 0 ? new ArrayList[] {new ArrayList<String>()}
                                 : new LinkedList[] {new LinkedList<String>(), new LinkedList<String>()};
        l[0].add("x" + k);
        CharSequence[] c = k > 1 ? new String[] {"ab"} : new StringBuilder[] {new StringBuilder("xyz")};
        Comparable[] n = k > 2 ? new String[] {"b"} : new Integer[] {3};
        @SuppressWarnings("unchecked")
        int cmp = n[0].compareTo(k > 2 ? (Object) "a" : (Object) 2);
        return l.length + "" + l[0] + c[0].length() + c[0].charAt(1) + cmp;
    }

    public static void main(String[] args) {
        for (int k = -1; k < 4; k++)
            System.out.println(unrelated(k) + " " + numbers(k) + " " + shapes(k) + " " + sized(k) + " " + byUses(k));
    }
}
