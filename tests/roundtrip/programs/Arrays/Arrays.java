// Arrays: initialisers of every type, multi-dimensional arrays made by
// new with several sizes and by initialisers, arrays of arrays of uneven
// length, array element compound assignments, clone and length.
public class Arrays {
    static String show(Object o) {
        if (o instanceof int[]) {
            return java.util.Arrays.toString((int[]) o);
        }
        if (o instanceof Object[]) {
            return java.util.Arrays.deepToString((Object[]) o);
        }
        return String.valueOf(o);
    }

    public static void main(String[] args) {
        boolean[] z = {true, false, true};
        byte[] b = {1, -2, 127, -128};
        short[] s = {300, -300};
        char[] c = {'a', '\n', '\u0000', 'z'};
        int[] i = {1, 2, 3, Integer.MIN_VALUE};
        long[] l = {1L, -1L, Long.MAX_VALUE};
        float[] f = {0.5f, -0f, Float.MAX_VALUE};
        double[] d = {1e-300, Double.MIN_VALUE, -2.5};
        String[] str = {"x", null, "z"};
        Object[] mixed = {1, "two", 3.0, 'c', null, new int[] {5}};
        System.out.println(java.util.Arrays.toString(z) + java.util.Arrays.toString(b) + java.util.Arrays.toString(s));
        System.out.println(java.util.Arrays.toString(c).length() + java.util.Arrays.toString(i) + java.util.Arrays.toString(l));
        System.out.println(java.util.Arrays.toString(f) + java.util.Arrays.toString(d) + java.util.Arrays.toString(str));
        System.out.println(show(mixed));
        int[][] grid = new int[3][4];
        grid[1][2] = 7;
        grid[2] = new int[] {9, 9};
        long[][][] cube = new long[2][3][];
        cube[1][2] = new long[] {4};
        int[][] jag = {{1}, {2, 3}, {}, null};
        String[][] words = {{"a", "b"}, {"c"}};
        Object[][] objs = new String[2][2];
        System.out.println(show(grid) + " " + cube[1][2][0] + " " + cube[0][1] + " " + show(jag) + show(words) + show(objs));
        char[][] chars = new char[2][];
        chars[0] = "hi".toCharArray();
        System.out.println(chars[0].length + " " + chars[1] + " " + grid.length + grid[0].length + grid[2].length);
        i[0] += 10;
        i[1] *= i[2]--;
        l[0] <<= 3;
        d[2] /= 2;
        c[0]++;
        b[1] -= 200;
        str[1] = str[0] + str[2];
        str[0] += "!";
        System.out.println(show(i) + l[0] + d[2] + c[0] + b[1] + str[0] + str[1]);
        int[] copy = i.clone();
        copy[0] = 0;
        System.out.println(i[0] + " " + copy[0] + " " + (copy != i) + " " + copy.length);
        int[] empty = new int[0];
        Object[] none = {};
        System.out.println(empty.length + none.length + new String[5].length);
        try {
            Object[] store = new Integer[1];
            store[0] = "wrong";
        } catch (ArrayStoreException e) {
            System.out.println("store " + e.getMessage());
        }
        try {
            int[] neg = new int[i[3] < 0 ? -1 : 1];
            System.out.println(neg.length);
        } catch (NegativeArraySizeException e) {
            System.out.println("negative " + e.getMessage());
        }
        int sum = 0;
        for (int[] row : grid) {
            for (int v : row) {
                sum += v;
            }
        }
        System.out.println(sum);
    }
}
