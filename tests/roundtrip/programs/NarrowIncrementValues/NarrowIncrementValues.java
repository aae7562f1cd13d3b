// Increments and decrements of byte, short and char locals used as values:
// the step wraps in the local's own type, and the local is passed to
// methods that take an int.
public class NarrowIncrementValues {
    static String ov(int x) { return "i" + x; }
    static String ov(short x) { return "s" + x; }
    static String ov(char x) { return "c" + x; }

    static int twice(int x) { return 2 * x; }

    static String steps(int start) {
        byte b = (byte) start;
        int bi = b++;
        short sh = (short) start;
        int shi = sh--;
        char c = (char) start;
        int ci = c++;
        return b + " " + bi + " " + sh + " " + shi + " " + (int) c + " " + ci;
    }

    static String passed(int start) {
        byte b = (byte) start;
        short s = (short) start;
        char c = (char) (start & 0xffff);
        String r = twice(b++) + " " + twice(++s) + " " + ov(b) + " " + ov(s--) + " " + ov((int) c++);
        return r + " " + twice(b) + " " + twice(s) + " " + twice(c) + " " + ov(c);
    }

    static String indexed(int[] counts, int start) {
        byte k = (byte) start;
        for (int n = 0; n < 4; n++) counts[(k++ & 0xff) % counts.length] += k;
        return java.util.Arrays.toString(counts) + " " + k;
    }

    public static void main(String[] args) {
        int[] starts = { 0, 126, 127, -128, -1, 32767, 65535, 200 };
        for (int s : starts) {
            System.out.println(steps(s));
            System.out.println(passed(s));
            System.out.println(indexed(new int[3], s));
        }
    }
}
