// Conditional expressions of boxes of different types nested in one
// another where an Object is expected: the written text must keep the boxes
// (Byte beside Short beside Character would be unboxed and promoted to int).
public class NestedBoxTernaries {
    static Object pick(int k, char c, byte b, short s) {
        Object o = k > 1 ? (Object) c : k > 0 ? (Object) b : (Object) s;
        return o;
    }

    static Object pickLong(int k, int i, long l, float f) {
        return k > 0 ? (Object) i : k < 0 ? (Object) l : (Object) f;
    }

    static String show(Object o) {
        return o + ":" + o.getClass().getSimpleName();
    }

    public static void main(String[] args) {
        for (int k = -1; k <= 2; k++) {
            System.out.println(show(pick(k, 'x', (byte) 7, (short) 300)) + " " + show(pickLong(k, 5, 6L, 7.5f)));
            Object[] row = { k > 0 ? (Object) (char) ('a' + k) : k == 0 ? (Object) (byte) -k : (Object) (short) k };
            System.out.println(show(row[0]));
        }
    }
}
