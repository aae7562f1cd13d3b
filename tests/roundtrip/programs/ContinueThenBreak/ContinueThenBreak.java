// An endless loop whose branches end in `if (c) continue;` and `break;`:
// the continue, the break out of the middle branch and the final
// conditional break must all stay edges of the loop.
public class ContinueThenBreak {
    static int[] seq;
    static int idx;

    static int nextValue() {
        return seq[idx++ % seq.length];
    }

    static int sample(int k1, int k2) {
        int w;
        while (true) {
            int u1 = nextValue();
            int u2 = nextValue();
            int y = u1 * u2;
            int z = u1 + y;
            if (u1 < 5) {
                if (u2 + z - y >= k1)
                    continue;
            } else {
                if (z <= 20) {
                    int v = z * 3;
                    w = v + 1;
                    break;
                }
                if (z >= k2)
                    continue;
            }
            int v = u1 - u2;
            w = v * 2;
            if (w + z >= 9)
                break;
        }
        return w + idx * 1000;
    }

    public static void main(String[] args) {
        // Each sequence ends with a pair that leaves through the middle
        // branch, so that every run ends.
        int[][] inputs = {
            {1, 1, 6, 2},
            {9, 9, 6, 2},
            {2, 9, 3, 4, 1, 1, 6, 2},
            {7, 0, 1, 9, 6, 2},
            {9, 5, 4, 1, 2, 2, 1, 9, 6, 2},
            {8, 1, 3, 0, 6, 2},
        };
        for (int[] input : inputs) {
            for (int k = 0; k < 3; k++) {
                seq = input;
                idx = 0;
                System.out.println(sample(4 + k * 3, 30 + k * 20));
            }
        }
    }
}
