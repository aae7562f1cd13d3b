// An endless loop whose body starts with a while loop: ecj enters that while
// loop at its test, so the outer loop's continue and its closing goto land
// on the inner loop's test, below the inner loop's body.
public class LoopIntoInnerTest {
    static String words(String s) {
        StringBuilder sb = new StringBuilder();
        int i = 0;
        next:
        for (;;) {
            while (i < s.length() && s.charAt(i) == ' ') i++;
            if (i >= s.length()) break;
            int start = i;
            for (; i < s.length(); i++) {
                char ch = s.charAt(i);
                if (ch == ' ') break;
                if (ch == '!') { i++; continue next; }
            }
            if (i - start < 2) continue;
            sb.append('[').append(s, start, i).append(']');
        }
        return sb.toString();
    }

    static int skipZeros(int[] xs) {
        int i = 0, groups = 0;
        while (true) {
            while (i < xs.length && xs[i] == 0) i++;
            if (i == xs.length) return groups;
            groups++;
            while (i < xs.length && xs[i] != 0) i++;
        }
    }

    public static void main(String[] args) {
        String[] ss = { "ab c de!f gh", "   ", "x! yy zz!", "a", "hello world" };
        for (String s : ss) System.out.println("'" + words(s) + "'");
        int[][] xs = { {}, { 0, 0 }, { 1, 0, 2, 2, 0, 0, 3 }, { 5 } };
        for (int[] x : xs) System.out.print(skipZeros(x) + " ");
        System.out.println();
    }
}
