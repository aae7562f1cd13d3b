// ++, -- and += on byte, char and short locals inside expressions: javac
// updates them with a load, an add, a narrowing cast and a store (no iinc),
// while the expression's earlier operands are still pending; every read
// must see the value of its own moment.
public class NarrowIncrements {
    static String c(char ch) {
        return "<" + ch + ">";
    }

    static int twice(int a, int b) {
        return a * 10 + b;
    }

    static String bytes(byte bb) {
        return " " + bb + " " + (bb++) + " " + (++bb) + " " + bb + " " + (bb--) + " " + (--bb) + " " + bb;
    }

    static String chars(char ch) {
        return c(ch) + c(ch++) + c(++ch) + ch + c(ch -= 2) + ch;
    }

    static String shorts(short sh) {
        int r = sh + (sh += 3) + sh;
        int q = twice(sh, sh++) + twice(sh--, sh) + twice(sh, ++sh);
        return r + " " + q + " " + sh + " " + (sh + (sh -= 5)) + " " + sh;
    }

    static String arrays(byte b2) {
        int[] arr = new int[8];
        arr[b2++] = b2;
        arr[++b2] = b2 + 1;
        arr[b2] = b2++;
        return java.util.Arrays.toString(arr) + " " + b2;
    }

    static String statements(byte b, char ch, short s) {
        b++;
        ++ch;
        s -= 2;
        byte y = b++;
        char z = --ch;
        return b + " " + (int) ch + " " + s + " " + y + " " + (int) z;
    }

    public static void main(String[] args) {
        byte[] bs = {0, 1, -128, 127, 5};
        for (byte b : bs) {
            System.out.println(bytes(b) + " |" + arrays((byte) (b & 3)));
            System.out.println(chars((char) ('a' + (b & 7))) + " " + shorts((short) (b * 100)));
            System.out.println(statements(b, (char) (b & 0x7f), (short) b));
        }
    }
}
