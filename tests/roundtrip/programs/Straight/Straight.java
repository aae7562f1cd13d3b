// Static methods over parameters and static fields only: no local
// variables, branches or object creation.
public class Straight {
    static int count;
    static long total;
    static float ratio;
    static double mean;
    static char[] letters;
    static int[] digits;

    static int add(int a, int b) {
        return a + b * 3 - (a ^ b);
    }

    static long scale(long v, int s) {
        return (v << s) + v / 3L - v % 7L;
    }

    static float half(float f) {
        return f / 2.0F + 0.25F;
    }

    static double mix(double d, float f, long l, int i) {
        return d * f - l + i / 4.0;
    }

    static int narrow(double d) {
        return (int) d + (byte) (int) (d * 100.0) + (short) (long) d;
    }

    static char shift(char c, int k) {
        return (char) (c + k);
    }

    static void store(int i, int v) {
        digits[i] = v * 2;
        digits[i + 1] = digits[i] - 1;
    }

    static void accumulate(int v) {
        count += v;
        total = total * 31L + v;
        ratio = (float) count / 7.0F;
        mean = total / (double) count;
    }

    public static void main(String[] args) {
        letters = "straight".toCharArray();
        digits = "1234567".chars().toArray();
        System.out.println(add(2, 3));
        System.out.println(scale(123456789L, 3));
        System.out.println(half(3.5F));
        System.out.println(mix(1.5, 2.25F, 7L, 9));
        System.out.println(narrow(12.75));
        System.out.println(narrow(-40000.5));
        letters[0] = shift(letters[0], 1);
        System.out.println(letters);
        store(2, 21);
        System.out.println(digits[2] + digits[3] + digits.length);
        accumulate(5);
        accumulate(-12);
        accumulate(40);
        System.out.println(count);
        System.out.println(total);
        System.out.println(ratio);
        System.out.println(mean);
        System.out.println(Math.max(count, args.length) - Long.numberOfTrailingZeros(total));
    }
}
