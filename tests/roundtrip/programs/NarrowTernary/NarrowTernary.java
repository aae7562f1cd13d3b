// A conditional of two int literals that goes into a byte or short: a local,
// a field, a parameter, a return value. Its type is int unless one literal
// is cast, so the text must keep a cast.
public class NarrowTernary {
    static byte flag;
    short level;

    static String take(byte b, short s) { return b + "/" + s; }

    static short pick(int k) { return k > 0 ? (short) 300 : -300; }

    public static void main(String[] args) {
        NarrowTernary n = new NarrowTernary();
        for (int k = -1; k <= 1; k++) {
            boolean t = k >= 0;
            byte by = t ? (byte) 1 : (byte) -1;
            short sh = k == 0 ? (short) 1000 : (short) -1000;
            flag = t ? (byte) 7 : 8;
            n.level = !t ? (short) 20000 : 3;
            System.out.println(by + " " + sh + " " + flag + " " + n.level + " " + take(t ? (byte) 100 : -100, k < 1 ? (short) 5 : 6)
                + " " + pick(k));
        }
    }
}
