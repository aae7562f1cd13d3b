// A loop whose counter is set in an if before it: ecj enters the loop at its
// test from both the if's test and the end of its block, so the store in the
// block is no init of the loop.
public class ForInitInBranch {
    static long parse(String s, int base) {
        long v = 0;
        int i = 0;
        boolean neg = false;
        if (s.charAt(0) == '-') { neg = true; i = 1; }
        for (; i < s.length(); i++) {
            v = v * base + Character.digit(s.charAt(i), base);
        }
        return neg ? -v : v;
    }

    static int skip(int[] a, boolean fromOne) {
        int sum = 0;
        int k = 0;
        if (fromOne) k = 1;
        for (; k < a.length; k++) sum += a[k];
        return sum;
    }

    static String tail(String s) {
        int j = 0;
        if (s.startsWith("#")) {
            j = 1;
        } else if (s.startsWith("//")) {
            j = 2;
        }
        while (j < s.length() && s.charAt(j) == ' ') j++;
        return s.substring(j);
    }

    public static void main(String[] args) {
        String[] ins = {"-ff", "ff", "-10", "7"};
        for (String in : ins) System.out.println(in + " " + parse(in, 16) + " " + parse(in, 10 + 6));
        int[] a = {5, 6, 7};
        System.out.println(skip(a, true) + " " + skip(a, false) + " " + skip(new int[0], true));
        System.out.println("[" + tail("#  x") + "][" + tail("// y") + "][" + tail("  z") + "]");
    }
}
