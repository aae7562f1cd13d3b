// Every binary and unary operator on every primitive type, precedence,
// shifts, casts between all primitive types, char arithmetic, compound
// assignments and increments inside expressions.
public class Operators {
    static int si = 7;
    int fi = 3;
    static long[] la = {5L, 6L};

    static void p(String label, Object value) {
        System.out.println(label + "=" + value);
    }

    static void ints(int a, int b) {
        p("i+", a + b); p("i-", a - b); p("i*", a * b); p("i/", a / b); p("i%", a % b);
        p("i&", a & b); p("i|", a | b); p("i^", a ^ b); p("i~", ~a); p("i-u", -a); p("i+u", +a);
        p("i<<", a << 3); p("i>>", -a >> 2); p("i>>>", -a >>> 28); p("i<<33", a << 33);
        p("i<", a < b); p("i<=", a <= b); p("i>", a > b); p("i>=", a >= b); p("i==", a == b); p("i!=", a != b);
        p("prec1", a + b * 2 - (a - b) / 3); p("prec2", (a + b) * 2 % 5); p("prec3", a << 1 + b);
        p("prec4", (a << 1) + b); p("prec5", a & b | a ^ b); p("prec6", a & (b | a) ^ b);
        p("prec7", a - (b - 1)); p("prec8", a - b - 1); p("prec9", a / (b / 2)); p("prec10", -(a - b));
        p("prec11", - -a); p("prec12", -~a); p("prec13", ~-a);
        p("ovf", Integer.MAX_VALUE + a); p("min/-1", Integer.MIN_VALUE / -1);
    }

    static void longs(long a, long b) {
        p("l+", a + b); p("l-", a - b); p("l*", a * b); p("l/", a / b); p("l%", a % b);
        p("l&", a & b); p("l|", a | b); p("l^", a ^ b); p("l~", ~a); p("l-u", -a);
        p("l<<", a << 40); p("l>>", -a >> 3); p("l>>>", -a >>> 60); p("l<<int", a << (int) b);
        p("l<", a < b); p("l==", a == b); p("l!=", a != b); p("l>=", a >= b);
        p("lbig", a * 1000000000000L); p("lmix", a + 3 * b - 2L);
    }

    static void floats(float a, float b) {
        p("f+", a + b); p("f-", a - b); p("f*", a * b); p("f/", a / b); p("f%", a % b); p("f-u", -a);
        p("f<", a < b); p("f>", a > b); p("f==", a == b); p("f!=", a != b);
        p("fnan<", Float.NaN < a); p("fnan>=", Float.NaN >= a); p("fnan!=", Float.NaN != Float.NaN);
        p("f/0", a / 0f); p("f-0", -0.0f); p("fmix", a * 2 + b / 4 - 0.5f);
    }

    static void doubles(double a, double b) {
        p("d+", a + b); p("d-", a - b); p("d*", a * b); p("d/", a / b); p("d%", a % b); p("d-u", -a);
        p("d<", a < b); p("d<=", a <= b); p("d==", a == b);
        p("dnan<=", Double.NaN <= a); p("dnan>", Double.NaN > a); p("d/0", -a / 0.0);
        p("dmix", (a + b) * (a - b) / 2.5);
    }

    static void smalls(byte x, short y, char c, boolean t) {
        p("b+", x + x); p("b-u", -x); p("b~", ~x); p("s*", y * y); p("s>>", y >> 2);
        p("c+1", c + 1); p("(char)c+1", (char) (c + 1)); p("c-'a'", c - 'a'); p("c*2", c * 2);
        p("c<", c < 'z'); p("c==", c == 'q');
        p("z!", !t); p("z&", t & !t); p("z|", t | !t); p("z^", t ^ true); p("z==", t == false);
        p("bx", (byte) (x * 100)); p("sx", (short) (y * 1000));
    }

    static void casts(double d) {
        int i = (int) d; long l = (long) d; float f = (float) d;
        short s = (short) d; byte b = (byte) d; char c = (char) d;
        p("d2i", i); p("d2l", l); p("d2f", f); p("d2s", s); p("d2b", b); p("d2c", (int) c);
        p("i2b", (byte) 300); p("i2c", (int) (char) -1); p("i2s", (short) 70000);
        p("l2i", (int) 0x123456789L); p("l2f", (float) Long.MAX_VALUE); p("l2d", (double) (1L << 60));
        p("f2i", (int) 3.99f); p("f2l", (long) -2.5f); p("f2d", (double) 0.1f);
        p("c2b", (byte) 'A'); p("c2s", (short) '\uffff'); p("c2f", (float) 'x'); p("b2c", (int) (char) (byte) -3);
        p("nan2i", (int) Double.NaN); p("inf2l", (long) Double.POSITIVE_INFINITY);
        p("big2i", (int) 1e20); p("i2f", (float) 16777217); p("i2d", (double) Integer.MIN_VALUE);
        Object o = (Integer) 5; p("box", (Integer) o + 1); p("unbox", (int) (Integer) o);
    }

    // Every primitive type cast to every other, from values that overflow the
    // narrower ones.
    static void allCasts(double seed) {
        byte b = (byte) seed; short s = (short) seed; char c = (char) seed; int i = (int) seed;
        long l = (long) seed; float f = (float) seed; double d = seed;
        p("byte>", (byte) b + " " + (short) b + " " + (int) (char) b + " " + (int) b + " " + (long) b + " " + (float) b + " " + (double) b);
        p("short>", (byte) s + " " + (short) s + " " + (int) (char) s + " " + (int) s + " " + (long) s + " " + (float) s + " " + (double) s);
        p("char>", (byte) c + " " + (short) c + " " + (int) (char) c + " " + (int) c + " " + (long) c + " " + (float) c + " " + (double) c);
        p("int>", (byte) i + " " + (short) i + " " + (int) (char) i + " " + (int) i + " " + (long) i + " " + (float) i + " " + (double) i);
        p("long>", (byte) l + " " + (short) l + " " + (int) (char) l + " " + (int) l + " " + (long) l + " " + (float) l + " " + (double) l);
        p("float>", (byte) f + " " + (short) f + " " + (int) (char) f + " " + (int) f + " " + (long) f + " " + (float) f + " " + (double) f);
        p("double>", (byte) d + " " + (short) d + " " + (int) (char) d + " " + (int) d + " " + (long) d + " " + (float) d + " " + (double) d);
    }

    int compound(int seed) {
        int a = seed; long l = seed; double d = seed; byte b = (byte) seed; char c = 'a'; short s = 1;
        a += 5; a -= 2; a *= 3; a /= 2; a %= 7; a <<= 3; a >>= 1; a >>>= 1; a &= 0x3f; a |= 0x100; a ^= 0x55;
        l += a; l *= 1L << 40; l >>= 7; l >>>= 3; l ^= -1L;
        d += 0.25; d *= a; d /= 3; d -= l; d %= 1000;
        b += 200; b -= 3; b *= 7; b >>= 1; c += 2; c *= 1; s -= 5; s <<= 14;
        fi += a; fi *= 2; si -= fi; la[1] += 10; la[0] <<= 2;
        p("compound", a + " " + l + " " + d + " " + b + " " + c + " " + s + " " + fi + " " + si + " " + la[0] + " " + la[1]);
        return a;
    }

    void increments() {
        int i = 5; int[] arr = {1, 2, 3}; long l = 9;
        int x = i++ + ++i; p("inc1", x + " " + i);
        x = i-- - --i; p("inc2", x + " " + i);
        x = arr[i - 3]++ + ++arr[0]; p("inc3", x + " " + arr[0] + arr[1] + arr[2]);
        x = fi++ * 2 + ++fi; p("inc4", x + " " + fi);
        x = si++ + si-- + --si; p("inc5", x + " " + si);
        l++; --l; long m = l++ + l--; p("inc6", m + " " + l);
        char c = 'a'; c++; char d = c++; p("inc7", "" + c + d);
        double e = 1.5; e++; double f = e--; p("inc8", e + " " + f);
        byte b = 127; b++; p("inc9", b);
        int y = (x = 3) + (i = 4); p("assignExpr", x + " " + i + " " + y);
        int z; int w = z = 8; p("chain", z + " " + w);
        arr[i = 0] = i = 2; p("arrIdx", arr[0] + " " + i);
    }

    public static void main(String[] args) {
        ints(47, -5); ints(-8, 3);
        longs(123456789012L, -77L);
        floats(7.5f, -2.25f); floats(1e30f, 1e-30f);
        doubles(10.0, 4.0); doubles(-0.0, 0.0);
        smalls((byte) -12, (short) 300, 'q', true);
        casts(123456.789); casts(-1e10); casts(65.5);
        allCasts(1e10 + 0.7); allCasts(-3.9); allCasts(65535.5); allCasts(-1e300);
        Operators o = new Operators();
        p("ret", o.compound(13));
        o.increments();
        p("ternary", si > 0 ? si : -si);
        p("nested", si > 3 ? si > 5 ? "big" : "mid" : "small");
    }
}
