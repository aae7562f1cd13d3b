// Concatenation: operands of every type, null, constants, chars and
// booleans passed as such, a char cast to int, the "" that keeps a sum a
// String, compound assignments on Strings, a concatenation used as a
// receiver, and builders that are no concatenation.
public class Concatenation {
    static String every(boolean z, byte b, short s, char c, int i, long l, float f, double d, Object o, String n) {
        return n + z + b + s + c + i + l + f + d + o + null + 'x' + true + 3 + (int) c + "end";
    }

    static String leading(char a, char b, int i, Object o, String s) {
        String x = "" + a + b;
        String y = "" + i;
        String w = o + "" + i;
        String v = "" + s;
        String u = a + b + "|" + (i + i) + '|' + (char) (a + 1);
        return x + "," + y + "," + w + "," + v + "," + u;
    }

    static String compound(String[] a, int i) {
        String s = "s";
        s += i;
        s += 'c';
        a[i] += "z";
        a[i + 1] += i + 1;
        return s + " " + a[i] + " " + a[i + 1] + " " + ("b" + s).length();
    }

    static String builders(String n, int i, char[] chars) {
        StringBuilder capacity = new StringBuilder(64).append(i);
        StringBuilder single = new StringBuilder().append(i);
        StringBuilder held = new StringBuilder("h");
        held.append(chars).append(i);
        String r = capacity.toString() + single.toString() + held.toString() + new StringBuilder().append(chars).toString();
        try {
            r += new StringBuilder(n).append(i).toString();
        } catch (NullPointerException e) {
            r += " npe";
        }
        return r;
    }

    public static void main(String[] args) {
        System.out.println(every(true, (byte) 1, (short) 2, 'c', 4, 5L, 6.5f, 7.25, "o", null));
        System.out.println(leading('a', 'b', 7, null, null));
        System.out.println(compound(new String[] {"p", null, "q"}, 0));
        System.out.println(builders(null, 9, new char[] {'h', 'i'}));
    }
}
