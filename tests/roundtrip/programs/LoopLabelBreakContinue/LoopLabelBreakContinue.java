// Outer loops left by a labelled break and continued by a labelled
// continue from an inner loop: one label names both jumps.
public class LoopLabelBreakContinue {
    static String forFor(int[][] grid, int stop) {
        StringBuilder sb = new StringBuilder();
        outer:
        for (int i = 0; i < grid.length; i++) {
            for (int j = 0; j < grid[i].length; j++) {
                int v = grid[i][j];
                if (v == stop) break outer;
                if (v < 0) continue outer;
                sb.append(v).append(' ');
            }
            sb.append('|');
        }
        return sb.toString();
    }

    static String whileWhile(int[][] grid, int stop) {
        StringBuilder sb = new StringBuilder();
        int i = 0;
        outer:
        while (i < grid.length) {
            int[] row = grid[i++];
            int j = 0;
            while (j < row.length) {
                int v = row[j++];
                if (v == stop) break outer;
                if (v < 0) continue outer;
                sb.append(v).append(' ');
            }
            sb.append('|');
        }
        return sb.append(" i=").append(i).toString();
    }

    static String eachEach(int[][] grid, int stop) {
        StringBuilder sb = new StringBuilder();
        outer:
        for (int[] row : grid) {
            for (int v : row) {
                if (v < 0) continue outer;
                if (v == stop) break outer;
                sb.append(v).append(' ');
            }
            sb.append('|');
        }
        return sb.toString();
    }

    static String doWhileInner(int[][] grid, int stop) {
        StringBuilder sb = new StringBuilder();
        int i = 0;
        outer:
        do {
            int[] row = grid[i];
            int j = 0;
            do {
                if (j >= row.length) break;
                int v = row[j];
                if (v == stop) break outer;
                if (v < 0) continue outer;
                sb.append(v).append(' ');
                j++;
            } while (true);
            sb.append('|');
        } while (++i < grid.length);
        return sb.append(" i=").append(i).toString();
    }

    static String threeLevels(int n, int stop) {
        StringBuilder sb = new StringBuilder();
        a:
        for (int i = 0; i < n; i++) {
            b:
            for (int j = 0; j < n; j++) {
                for (int k = 0; k < n; k++) {
                    int s = i * 100 + j * 10 + k;
                    if (k == j) continue b;
                    if (k + j == i) continue a;
                    if (s == stop) break a;
                    if (k > i) break b;
                    sb.append(s).append(' ');
                }
                sb.append('/');
            }
            sb.append('|');
        }
        return sb.toString();
    }

    public static void main(String[] args) {
        int[][][] grids = { {}, { {1, 2}, {3, -1, 4}, {5, 6} }, { {7, 8, 9}, {}, {-2}, {10} }, { {1}, {2}, {3} } };
        int[] stops = { 0, 2, 5, 9 };
        for (int[][] g : grids) {
            for (int s : stops) {
                System.out.println(forFor(g, s) + " ; " + whileWhile(g, s) + " ; " + eachEach(g, s));
                if (g.length > 0) System.out.println(doWhileInner(g, s));
            }
        }
        for (int n = 0; n < 4; n++) {
            for (int s : new int[] { 0, 102, 201, 310 }) {
                System.out.println(n + " " + s + " " + threeLevels(n, s));
            }
        }
    }
}
