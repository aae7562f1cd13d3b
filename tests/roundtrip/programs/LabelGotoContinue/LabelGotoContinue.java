// A break out of an inner loop that ends the outer loop's body: javac jumps
// to the outer loop's closing goto, which the text reaches as a labelled
// continue of the outer loop.
public class LabelGotoContinue {
    static String marks(boolean[] used) {
        boolean[] groups = new boolean[4];
        for (int i = 4; --i >= 0;) {
            groups[i] = false;
            final int base = i * 4;
            for (int j = 4; --j >= 0;) {
                if (used[base + j]) {
                    groups[i] = true;
                    break;
                }
            }
        }
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < 4; i++) {
            b.append(groups[i] ? '1' : '0');
        }
        return b.toString();
    }

    static int firstRows(int[][] rows, int limit) {
        int found = 0;
        for (int r = rows.length; --r >= 0;) {
            int[] row = rows[r];
            for (int c = row.length; --c >= 0;) {
                if (row[c] > limit) {
                    found += r * 10 + c;
                    break;
                }
            }
        }
        return found;
    }

    public static void main(String[] args) {
        boolean[] used = new boolean[16];
        for (int k = 0; k < 16; k += 3) {
            used[k] = true;
            System.out.println(marks(used));
        }
        System.out.println(marks(new boolean[16]));
        int[][] rows = {{1, 5, 2}, {}, {9, 9}, {0, 3, 8, 1}};
        for (int limit = 0; limit < 10; limit += 2) {
            System.out.println(limit + ": " + firstRows(rows, limit));
        }
    }
}
