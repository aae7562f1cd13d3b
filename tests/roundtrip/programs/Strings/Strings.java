// Strings: concatenation of every type, constants folded by the compiler,
// +=, chars and null, concatenation in arguments and conditions, and
// explicit StringBuilder and StringBuffer use.
public class Strings {
    static String field = "f";
    String inst;

    static String every(boolean z, byte b, short s, char c, int i, long l, float f, double d, Object o, String n, int[] a) {
        return z + "," + b + "," + s + "," + c + "," + i + "," + l + "," + f + "," + d + "," + o + "," + n + "," + a.length;
    }

    public static void main(String[] args) {
        System.out.println(every(true, (byte) 1, (short) 2, 'c', 4, 5L, 6.5f, 7.25, "o", null, new int[3]));
        String s = "a";
        s += 1;
        s += 'c';
        s += 2.5;
        s += null;
        s += (Object) null;
        s += 1 + 2;
        s = s + 1 + 2;
        s = 1 + 2 + s;
        s = 'x' + 'y' + s;
        s = "" + 'x' + 'y' + s;
        System.out.println(s);
        char c = 'q';
        String t = c + "" + (char) (c + 1) + (c + 1);
        System.out.println(t);
        final String k = "const";
        System.out.println(k + 1 + true + 'z' + 2L + 1.0f + "end");
        Strings st = new Strings();
        st.inst = "i";
        st.inst += field + st.inst;
        field += st.inst.length();
        System.out.println(st.inst + " " + field);
        String n = null;
        System.out.println(n + "!" + (n == null ? "null" : n) + ("a" + "b" == "ab"));
        StringBuilder b = new StringBuilder("start");
        b.append(1).append('-').append(2L).append(true).append(1.5).append(2.5f).append((Object) "obj").append(new char[] {'h', 'i'});
        b.insert(0, '[').append(']').reverse();
        System.out.println(b + " " + b.length() + " " + b.indexOf("1"));
        StringBuffer buf = new StringBuffer();
        for (int i = 0; i < 5; i++) {
            buf.append(i).append(i < 4 ? "," : ".");
        }
        System.out.println(buf.toString());
        String r = "";
        for (int i = 0; i < 4; i++) {
            r += i + ":" + (i * i) + ";";
        }
        System.out.println(r + r.length());
        String u = "caf\u00e9 \u4e2d \ud83d\ude00 tab\t nul\0 quote\" back\\";
        System.out.println(u.length() + " " + u.codePointCount(0, u.length()) + " " + (int) u.charAt(18));
        System.out.println(("x" + args.length).equals("x0") + " " + "abc".substring(1) + "ABC".toLowerCase().toUpperCase());
        Object o = new StringBuilder("sb");
        System.out.println(o + "" + new Object[0].length + String.valueOf(new char[] {'o', 'k'}));
    }
}
