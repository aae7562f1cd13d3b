// Constants stored into an element of a char or short array reached through
// another array (a char[][] board, a row of a field's grid): castore and
// sastore name the element type, so a ?: of two constants is written with
// char literals ('X' : 'O') and a short stays a short, not an int that does
// not fit back into the element.
public class NestedCharElements {
    char[][] grid = new char[2][3];
    static short[][][] cube = new short[2][2][2];

    static String mark(char[][] board, boolean xTurn, int k) {
        board[k / 3][k % 3] = xTurn ? 'X' : 'O';
        board[(k + 1) % 3][0] = '.';
        board[2][k % 3] = k > 4 ? '#' : k > 1 ? '+' : '-';
        StringBuilder sb = new StringBuilder();
        for (char[] row : board) {
            sb.append(row).append('/');
        }
        return sb.toString();
    }

    String fill(int n) {
        for (int r = 0; r < grid.length; r++) {
            for (int c = 0; c < grid[r].length; c++) {
                grid[r][c] = (r + c) % 2 == 0 ? (n > c ? 'a' : 'b') : 'z';
            }
        }
        return new String(grid[0]) + new String(grid[1]);
    }

    static int cubes(boolean big) {
        cube[1][0][1] = (short) (big ? 300 : -2);
        cube[0][1][0] = 7;
        return cube[1][0][1] * 10 + cube[0][1][0];
    }

    public static void main(String[] args) {
        char[][] board = new char[3][3];
        for (char[] row : board) {
            java.util.Arrays.fill(row, ' ');
        }
        for (int k = 0; k < 9; k += 2) {
            System.out.println(mark(board, k % 4 == 0, k));
        }
        NestedCharElements g = new NestedCharElements();
        for (int n = 0; n < 4; n++) {
            System.out.println(g.fill(n));
        }
        System.out.println(cubes(true) + " " + cubes(false));
    }
}
