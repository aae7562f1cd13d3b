// A while (true) body whose last statement, a return, is reached by
// falling out of an if/else chain, while another branch jumps back.
public class LoopTailReturn {
    private final int[] data;
    private int pos;
    private int seen;

    LoopTailReturn(int... data) {
        this.data = data;
    }

    private int next() {
        return data[pos++];
    }

    String scan() {
        while (true) {
            if (pos >= data.length) {
                return "end@" + pos;
            }
            int ch = next();
            if (ch < 10) {
                if (ch == 5) {
                    return "five@" + pos;
                }
            } else if (ch > 20) {
                if (ch == 30 || ch == 31) {
                    return "thirty@" + pos;
                }
                if (ch != 40 && ch != 41) {
                    seen++;
                }
            } else {
                if ((seen & 1) == 0) {
                    seen += 2;
                }
                if (ch == 15) {
                    continue;
                }
                return "mid" + ch + "@" + pos + "/" + seen;
            }
            pos--;
            return "tail@" + pos + "/" + seen;
        }
    }

    static int tailAfterSwitch(int[] xs) {
        int i = 0;
        int sum = 0;
        while (true) {
            if (i >= xs.length) {
                return sum;
            }
            int x = xs[i++];
            if (x > 0) {
                sum += x;
                if (x == 7) {
                    continue;
                }
            } else if (x < -5) {
                sum -= 100;
            } else {
                continue;
            }
            sum *= 2;
            return sum;
        }
    }

    public static void main(String[] args) {
        int[][] inputs = {
            {}, {5}, {1}, {15, 15, 3}, {15, 30}, {25}, {40}, {15, 12},
            {15, 15, 15}, {31, 2}, {41, 7}, {15, 41}, {15, 22, 1},
        };
        for (int[] in : inputs) {
            LoopTailReturn p = new LoopTailReturn(in);
            System.out.println(p.scan() + " " + tailAfterSwitch(in));
        }
        System.out.println(tailAfterSwitch(new int[] {7, 7, 0, -1, 3}));
        System.out.println(tailAfterSwitch(new int[] {0, -9}));
        System.out.println(tailAfterSwitch(new int[] {7, 0, 7}));
    }
}
