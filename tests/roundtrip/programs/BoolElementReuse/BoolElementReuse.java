// A boolean read from a boolean[] into a slot that an earlier int variable
// used (ecj puts a for-each element in the slot of a finished loop counter):
// the element stays a boolean, and a byte element stays a byte.
public class BoolElementReuse {
    static boolean[] sieve(int n) {
        boolean[] composite = new boolean[n + 1];
        for (int i = 2; i * i <= n; i++)
            for (int j = i * i; j <= n; j += i)
                composite[j] = true;
        return composite;
    }

    static int losing(boolean[] marks) {
        int count = 0;
        for (int k = 0; k < marks.length; k++)
            count += k % 2;
        for (boolean b : marks)
            if (!b) count += 10;
        return count;
    }

    static String pattern(int n) {
        boolean[] c = sieve(n);
        StringBuilder sb = new StringBuilder();
        for (int i = 0; i < 3; i++)
            sb.append(i);
        for (boolean flag : c)
            sb.append(flag ? 'x' : '.');
        return sb.toString();
    }

    static int bytes(byte[] data) {
        int total = 0;
        for (int k = 0; k < data.length; k++)
            total += k;
        for (byte b : data)
            total = total * 3 + b;
        return total;
    }

    static String flags(boolean[] marks) {
        int seen = 0;
        for (int k = 0; k < 2; k++)
            seen++;
        String out = "";
        for (boolean b : marks)
            out += String.valueOf(b).charAt(0) + "" + (b & seen > 1);
        return out;
    }

    public static void main(String[] args) {
        int[] ns = { 1, 10, 30 };
        for (int n : ns) {
            boolean[] s = sieve(n);
            System.out.println(n + ": " + losing(s) + " " + pattern(n) + " " + flags(s));
        }
        System.out.println(bytes(new byte[] { 1, -2, 3 }) + " " + bytes(new byte[0]));
    }
}
