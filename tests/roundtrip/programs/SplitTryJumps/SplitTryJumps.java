import java.util.ArrayList;
import java.util.List;

// Jumps out of a try/catch inside a loop: javac leaves each jump out of the
// protected ranges, so the handler's ranges are split around it.
public class SplitTryJumps {
    static int next(int[] xs, int[] pos) throws Exception {
        if (pos[0] >= xs.length) return -1;
        int v = xs[pos[0]++];
        if (v == 3) throw new Exception("three");
        return v;
    }

    static List<String> breakBoth(int[] xs) {
        int[] pos = new int[1];
        List<String> out = new ArrayList<String>();
        int errors = 0;
        for (;;) {
            try {
                int v = next(xs, pos);
                if (v < 0) break;
                out.add("v" + v);
            } catch (Exception e) {
                errors++;
                out.add(e.getMessage());
                if (errors > 1) break;
            }
        }
        return out;
    }

    static int whileContinue(int[] xs) {
        int[] pos = new int[1];
        int s = 0;
        while (pos[0] < xs.length) {
            try {
                int v = next(xs, pos);
                if (v == 2) continue;
                s += v;
            } catch (Exception e) {
                s += 100;
            }
        }
        return s;
    }

    static int forContinue(int[] xs) {
        int s = 0;
        int[] pos = new int[1];
        for (int i = 0; i < xs.length; i++) {
            try {
                int v = next(xs, pos);
                if (v == 2) continue;
                s = s * 10 + v;
            } catch (Exception e) {
                s -= 7;
            }
        }
        return s;
    }

    static int doBreak(int[] xs) {
        int[] pos = new int[1];
        int s = 0;
        do {
            try {
                int v = next(xs, pos);
                if (v < 0) break;
                s += v * 2;
            } catch (Exception e) {
                s += 1000;
            }
        } while (pos[0] < xs.length);
        return s;
    }

    static int returnInTry(int[] xs) {
        int[] pos = new int[1];
        int s = 0;
        for (int i = 0; i < 10; i++) {
            try {
                int v = next(xs, pos);
                if (v < 0) return s;
                if (v == 5) return -s;
                s += v;
            } catch (Exception e) {
                s += 50;
            }
        }
        return s + 1;
    }

    static String labelled(int[] xs) {
        StringBuilder b = new StringBuilder();
        outer:
        for (int j = 0; j < 2; j++) {
            int[] pos = new int[1];
            for (int i = 0; i < xs.length; i++) {
                try {
                    int v = next(xs, pos);
                    if (v == 0) break outer;
                    if (v == 2) continue outer;
                    b.append(v);
                } catch (Exception e) {
                    b.append('x');
                }
            }
            b.append('|');
        }
        return b.toString();
    }

    static int twoCatches(int[] xs) {
        int[] pos = new int[1];
        int s = 0;
        while (true) {
            try {
                int v = next(xs, pos);
                if (v < 0) break;
                s += 10 / (v - 1);
            } catch (ArithmeticException e) {
                s += 300;
            } catch (Exception e) {
                s += 20;
            }
        }
        return s;
    }

    static int whileBreakBoth(int[] xs) {
        int[] pos = new int[1];
        int s = 0;
        while (pos[0] < xs.length) {
            try {
                int v = next(xs, pos);
                if (v < 0) break;
                s += v;
            } catch (Exception e) {
                s += 100;
                if (s > 150) break;
            }
        }
        return s;
    }

    static int breakInCatchOnly(int[] xs) {
        int[] pos = new int[1];
        int s = 0;
        for (;;) {
            try {
                s += next(xs, pos) + 1;
            } catch (Exception e) {
                s += 100;
                if (s > 150) break;
            }
            if (pos[0] >= xs.length) return -s;
        }
        return s;
    }

    // The try's first range ends at the break: the inner loop after it lies
    // in the second range only.
    static String innerLoopAfterBreak(int[] xs) {
        int[] pos = new int[1];
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < xs.length; i++) {
            try {
                int v = next(xs, pos);
                if (v == 0) {
                    break;
                }
                if (v > 1) {
                    List<String> parts = new ArrayList<String>();
                    for (int k = 0; k < v; k++)
                        parts.add("p" + k);
                    for (String part : parts) {
                        b.append(part);
                    }
                }
            } catch (IllegalStateException e) {
                b.append('i');
                break;
            } catch (Exception e) {
                b.append('e');
                break;
            }
        }
        return b.toString();
    }

    public static void main(String[] args) {
        int[][] inputs = { {}, { 1, 3, 2 }, { 3, 3, 4 }, { 1, -2, 3 }, { 2, 5, 0, 1 }, { 4, 0, 3, -1, 7 } };
        for (int[] xs : inputs) {
            System.out.println(breakBoth(xs) + " " + whileContinue(xs) + " " + forContinue(xs) + " "
                    + doBreak(xs.length == 0 ? new int[] { 1 } : xs) + " " + returnInTry(xs) + " "
                    + labelled(xs) + " " + twoCatches(xs) + " " + whileBreakBoth(xs) + " " + breakInCatchOnly(xs)
                    + " " + innerLoopAfterBreak(xs));
        }
    }
}
