// Casts the source needs: constants passed to byte, short and char
// parameters, boxed array initialisers, conditional arguments, and widening
// conversions whose cast changes the arithmetic or the overload.
public class Casts {
    static String put(byte b) {
        return "byte " + b;
    }

    static String put(short s) {
        return "short " + s;
    }

    static String put(char c) {
        return "char " + c;
    }

    static String put(int i) {
        return "int " + i;
    }

    static String constants() {
        return put((byte) 1) + ", " + put((short) 300) + ", " + put('a') + ", " + put(7);
    }

    static String boxed() {
        Byte[] a = {1, 2};
        Short[] b = {3, 4};
        return a[1] + " " + b[0];
    }

    static String ternaries(boolean f, byte b, char c1, char c2) {
        String t = "tick";
        return t.replace(f ? c1 : c2, 'x') + " " + put(f ? b : (byte) 2);
    }

    static String widening(int a, int b, int i) {
        double ratio = (double) a / b;
        long product = (long) a * b;
        StringBuilder sb = new StringBuilder();
        sb.append((double) i);
        long abs = Math.abs((long) i);
        long x = i;
        return ratio + " " + product + " " + sb + " " + abs + " " + x;
    }

    static int collapse(Object o) {
        return ((String) (CharSequence) o).length();
    }

    public static void main(String[] args) {
        System.out.println(constants());
        System.out.println(collapse("four"));
        System.out.println(boxed());
        System.out.println(ternaries(true, (byte) 5, 'i', 'c') + " " + ternaries(false, (byte) 5, 'i', 'k'));
        System.out.println(widening(7, 2, 5) + " " + widening(100000, 100000, -3));
    }
}
