// A continue of the outer loop in the last branch of an if chain whose other
// branches fall into an inner while loop: ecj puts the continue's goto right
// before the inner loop's body, where its entry goto usually stands.
public class ContinueBeforeLoop {
    static int chain(int[] xs) {
        int s = 0;
        int i = 0;
        int need = 2;
        while (i < xs.length) {
            int v = xs[i++];
            s += need;
            if (v < 10) need = 1;
            else if (v < 20) need = 3;
            else { s += 1000; continue; }
            while (need-- > 0) s += v;
        }
        return s;
    }

    static String decode(int[] bytes) {
        StringBuilder sb = new StringBuilder();
        int i = 0;
        int cp = 0;
        int more = 0;
        while (i < bytes.length) {
            int b = bytes[i++];
            if (b < 0x80) { cp = b; more = 0; }
            else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; more = 1; }
            else { sb.append('?'); continue; }
            while (more-- > 0 && i < bytes.length) cp = cp << 6 | bytes[i++] & 0x3F;
            sb.append(Integer.toHexString(cp)).append(' ');
        }
        return sb.toString();
    }

    public static void main(String[] args) {
        int[][] in = { {}, { 1 }, { 15 }, { 30 }, { 1, 15, 30, 2 }, { 30, 30, 5 } };
        for (int[] x : in) System.out.println(chain(x));
        System.out.println(decode(new int[] { 0x41, 0xC3, 0xA9, 0xFF, 0x42 }));
        System.out.println(decode(new int[] { 0xF0, 0xC2 }));
    }
}
