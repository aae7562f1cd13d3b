// A local incremented inside an operand of && or || (++y, --y, y += 2)
// where the condition is a value: returned, stored, chosen by ?: or mixed
// with an if; and an increment on a line of its own before a test.
public class IncrementOperands {
    static boolean and(int x, int y) { return x > 0 && ++y > 5; }
    static boolean or(int x, int y) { return x > 0 || --y > 5; }
    static boolean stored(int x, int y) {
        boolean b = x > 0 && (y += 2) > 5;
        return b;
    }
    static int chosen(int x, int y) { return x > 0 && ++y > 5 ? y : -y; }
    static int mixed(int j) {
        if (j-- > 9 && --j > 7 || j++ < 0) j *= 2;
        return j;
    }
    static int counted(int[] xs) {
        int count = 0;
        for (int x : xs) {
            count++;
            if (count > 2 && x > 0) return count * 100 + x;
        }
        return count;
    }
    static String loop(int n) {
        StringBuilder sb = new StringBuilder();
        int i = 0;
        boolean more = true;
        while (more) {
            sb.append(i);
            more = i < n && ++i % 4 != 0;
        }
        return sb.toString();
    }

    public static void main(String[] args) {
        int[][] pairs = { {0, 10}, {1, 10}, {1, 3}, {0, 3}, {-1, 5}, {2, 4} };
        for (int[] p : pairs) {
            System.out.println(and(p[0], p[1]) + " " + or(p[0], p[1]) + " " + stored(p[0], p[1]) + " " + chosen(p[0], p[1]));
        }
        for (int j = -2; j <= 12; j += 2) System.out.print(mixed(j) + " ");
        System.out.println();
        System.out.println(counted(new int[] {-1, -2, 3, 4}) + " " + counted(new int[] {5}) + " " + counted(new int[] {1, 2, -3, 0}));
        System.out.println(loop(2) + " " + loop(10) + " " + loop(0));
    }
}
