// A local stored from a conditional expression whose second value is null
// takes the type of its first value (without debug information too).
public class TernaryNullArm {
    static String run(int x) {
        int[] arr = x > 3 ? new int[]{1, 2, x} : null;
        String a = arr == null ? "null" : arr.length + "";
        String s = x > 5 ? "abc" + x : null;
        String b = s == null ? "-" : s.substring(1) + s.length();
        int[][] grid = x > 0 ? new int[x][2] : null;
        String c = grid == null ? "-" : grid.length + "x" + grid[0].length;
        StringBuilder sb = x % 2 == 0 ? new StringBuilder("e") : null;
        String d = sb == null ? "-" : sb.append(x).reverse().toString();
        return a + " " + b + " " + c + " " + d;
    }

    public static void main(String[] args) {
        for (int x = -1; x <= 8; x += 3) System.out.println(run(x));
    }
}
