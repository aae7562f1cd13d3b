// A slot a compiler reuses for a new variable that takes the value of a
// local declared later in slot order (ecj puts a for-each's hidden index,
// length and copy above the element variable): the new variable has that
// local's type, not Object.
public class SlotReuseCopies {
    static int nested(int[][] g, int n) {
        int s = 0;
        for (int[] row : g) {
            for (int v : row) {
                s += v;
            }
        }
        long[][][] cube = new long[2][n][3];
        Object[] objs = cube;
        return s * 100 + objs.length * 10 + cube[1].length;
    }

    static String arrays(int n) {
        String out = "";
        double[] ds = new double[n];
        for (double d : ds) {
            out += d;
        }
        float[] fs = new float[n + 1];
        fs[0] = 0.5f;
        float[] keep = fs;
        for (float f : keep) {
            out += f;
        }
        String[] words = { "w", String.valueOf(n) };
        CharSequence[] seqs = words;
        return out + seqs[seqs.length - 1];
    }

    public static void main(String[] args) {
        for (int n = 0; n < 3; n++) {
            int[][] g = new int[n][n];
            for (int i = 0; i < n; i++) {
                g[i][0] = i + 1;
            }
            System.out.println(nested(g, n));
            System.out.println(arrays(n));
        }
    }
}
