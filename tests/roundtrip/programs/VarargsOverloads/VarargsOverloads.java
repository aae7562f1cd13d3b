// An array written with its elements, passed where an overload takes one
// Object beside a varargs overload: the cast to Object decides the call.
public class VarargsOverloads {
    static String h(Object... xs) { return "varargs" + (xs == null ? "-null" : "" + xs.length); }
    static String h(Object x) { return "single"; }
    static String two(String label, Object... xs) { return label + ":many" + xs.length; }
    static String two(String label, Object x) { return label + ":one"; }
    static String nums(int[] xs) { return "ints" + xs.length; }
    static String nums(Object x) { return "object"; }

    String inst(Object... xs) { return "v" + xs.length; }
    String inst(Object x) { return "s"; }

    public static void main(String[] args) {
        System.out.println(h() + " " + h(1, 2) + " " + h("x") + " " + h((Object[]) null) + " " + h((Object) null));
        System.out.println(h(new Object[] {1, 2, 3}) + " " + h((Object) new Object[] {1}) + " " + h((Object) new String[] {"a", "b"}));
        System.out.println(h(new String[] {"a", "b"}) + " " + h((Object) new Object[0]) + " " + h(new Object[0]));
        System.out.println(two("a", (Object) new Object[] {1, 2}) + " " + two("b", new Object[] {1, 2}) + " " + two("c", new Object[][] { {1}, {2} }));
        System.out.println(two("d", (Object) new Object[][] { {1}, {2} }) + " " + two("e", (Object[]) new Object[][] { {1} }));
        System.out.println(nums(new int[] {1, 2}) + " " + nums((Object) new int[] {1, 2}) + " " + nums(new int[0][]));
        VarargsOverloads v = new VarargsOverloads();
        for (int i = 0; i < 3; i++) {
            Object[] made = new Object[i];
            System.out.println(v.inst(made) + " " + v.inst((Object) made) + " " + v.inst((Object) new Integer[] {i}) + " " + v.inst(new Integer[] {i, i}));
        }
    }
}
