// Loop tests that start by incrementing the local they compare: ecj jumps
// into the loop at the increment, and the body's continues land there too,
// so the increment must stay in the test (a continue runs it).
public class IncrementTest {
    static int skipOdd(int[] values) {
        int i = -1;
        int sum = 0;
        while (++i < values.length) {
            if (values[i] % 2 != 0)
                continue;
            sum += values[i];
        }
        return sum * 100 + i;
    }

    static String countDown(int n) {
        StringBuilder b = new StringBuilder();
        for (int i = n; --i >= 0;) {
            if (i == 2)
                continue;
            b.append(i);
            if (b.length() > 6)
                break;
        }
        return b.toString();
    }

    static int stride(int[] values, int step) {
        int i = 0;
        int product = 1;
        while ((i += step) < values.length) {
            if (values[i] == 0)
                continue;
            product = product * values[i] % 1000;
        }
        return product * 100 + i;
    }

    static int nested(int rows, int cols) {
        int hits = 0;
        int r = rows;
        outer:
        while (--r >= 0) {
            int c = -1;
            while (++c < cols) {
                if ((r + c) % 3 == 0)
                    continue outer;
                hits += r * c;
            }
            hits++;
        }
        return hits;
    }

    public static void main(String[] args) {
        int[][] samples = {{}, {1}, {2}, {1, 2, 3, 4}, {4, 0, 6, 7, 8, 0, 10}};
        for (int[] s : samples) {
            System.out.println("skipOdd " + s.length + " " + skipOdd(s));
            for (int step = 1; step < 4; step++)
                System.out.println("stride " + s.length + " " + step + " " + stride(s, step));
        }
        for (int n = 0; n < 12; n += 3)
            System.out.println("countDown " + n + " " + countDown(n));
        for (int rows = 0; rows < 5; rows += 2)
            for (int cols = 0; cols < 5; cols += 2)
                System.out.println("nested " + rows + " " + cols + " " + nested(rows, cols));
    }
}
