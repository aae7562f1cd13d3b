import java.io.IOException;
import java.io.Reader;
import java.io.StringReader;

// Int-like locals: their types follow Java's typing of what is stored into
// them and where their values go.
public class IntLocals {
    static int readUntil(Reader r, char stop) throws IOException {
        int count = 0;
        int c;
        while ((c = r.read()) != -1) {
            if (c == stop)
                break;
            count++;
        }
        return count;
    }

    static int sum(int[] values, byte bias) {
        int total = 0;
        for (int k = 0; k < values.length; k++) {
            total = total + bias;
            total += values[k];
        }
        return total;
    }

    static String chars(String s) {
        char[] buf = new char[2];
        char c = s.charAt(0);
        buf[0] = c;
        buf[1] = 'q';
        StringBuilder sb = new StringBuilder();
        sb.append(c);
        sb.append(buf);
        return sb.toString();
    }

    static boolean returned(int x) {
        boolean b = x > 3;
        return b;
    }

    static int tested(int x) {
        boolean b = x > 3;
        if (b)
            return 1;
        return 0;
    }

    static boolean[] stored(int x) {
        boolean[] a = new boolean[1];
        boolean b = x > 0;
        a[0] = b;
        return a;
    }

    static void put(byte b) {
        System.out.println("byte " + b);
    }

    static void bytes(int limit) {
        byte b = 10;
        if (b < limit)
            put(b);
    }

    static boolean isZ(char c) {
        return c == 'z';
    }

    static void search(String s) {
        System.out.println(s.indexOf('a'));
        System.out.println(s.indexOf('a', 3));
        System.out.println(s.lastIndexOf('a'));
        System.out.println(s.indexOf(-5));
    }

    public static void main(String[] args) throws IOException {
        System.out.println(readUntil(new StringReader("abcxdef"), 'x'));
        System.out.println(sum(new int[] {1, 2, 3}, (byte) 2));
        System.out.println(chars("hello"));
        System.out.println(returned(5) + " " + tested(1));
        System.out.println(stored(2)[0]);
        bytes(20);
        System.out.println(isZ('z') + " " + isZ('y'));
        search("banana");
    }
}
