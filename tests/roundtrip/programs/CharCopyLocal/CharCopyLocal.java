// A char local copied into a char loop variable that steps with ++: without
// debug information the copied local must be a char too, or the copy does
// not compile.
public class CharCopyLocal {
    static String range(String p) {
        StringBuilder sb = new StringBuilder();
        char a = p.charAt(0);
        char b = p.charAt(p.length() - 1);
        for (char x = a; x <= b; x++) sb.append(x);
        return sb.toString();
    }

    static int classes(String p) {
        boolean[] set = new boolean[128];
        int i = 0;
        while (i < p.length()) {
            char lo = p.charAt(i++);
            if (i + 1 < p.length() && p.charAt(i) == '-') {
                char hi = p.charAt(i + 1);
                char from = lo;
                for (char c = from; c <= hi; c++) set[c & 127] = true;
                i += 2;
            } else {
                set[lo & 127] = true;
            }
        }
        int n = 0;
        for (int k = 0; k < set.length; k++) if (set[k]) n++;
        return n;
    }

    public static void main(String[] args) {
        String[] in = { "ad", "zz", "az", "x" };
        for (String s : in) System.out.println(range(s));
        String[] cls = { "a-z", "a-c0-9_", "x", "9-0" };
        for (String s : cls) System.out.println(s + " " + classes(s));
    }
}
