// Outer loops closed only by the labelled continues of the loops they hold:
// the outer loop has no back jump of its own, as its body cannot complete
// normally. Also the outer loop forms whose continue lands on a test or an
// update, for comparison.
public class OuterLoopContinues {
    // Two levels: the innermost loop continues either enclosing loop.
    static String twoLevels(int[] in) {
        StringBuilder out = new StringBuilder();
        int pos = 0;
        a:
        while (true) {
            out.append('a');
            b:
            while (true) {
                out.append('b');
                while (true) {
                    if (pos >= in.length) {
                        return out.toString();
                    }
                    int v = in[pos++];
                    if (v < 0) {
                        continue a;
                    }
                    if (v == 0) {
                        continue b;
                    }
                    if (v > 100) {
                        return out.append('!').toString();
                    }
                    out.append(v);
                }
            }
        }
    }

    // The outer body is an if whose branches are endless loops.
    static int branches(int[] in) {
        int pos = 0;
        int sum = 0;
        outer:
        while (true) {
            if (sum % 2 == 0) {
                while (true) {
                    if (pos >= in.length) {
                        return sum;
                    }
                    sum += in[pos++];
                    if (sum > 50) {
                        continue outer;
                    }
                    sum++;
                }
            } else {
                while (true) {
                    if (pos >= in.length) {
                        return -sum;
                    }
                    sum += 2 * in[pos++];
                    if (sum % 3 == 0) {
                        continue outer;
                    }
                }
            }
        }
    }

    // A labelled break leaves the outer loop to the statement after it.
    static int breakOut(int[] in) {
        int pos = 0;
        int count = 0;
        outer:
        while (true) {
            count += 10;
            while (true) {
                if (pos >= in.length) {
                    break outer;
                }
                int v = in[pos++];
                if (v % 2 == 0) {
                    continue outer;
                }
                if (v > 7) {
                    break outer;
                }
                count++;
            }
        }
        return count * 3 + pos;
    }

    // The inner loop has a test; its exit runs into a return that ends the
    // outer body.
    static int testedInner(int[] in, int limit) {
        int pos = 0;
        int total = 0;
        outer:
        while (true) {
            total++;
            while (pos < in.length) {
                int v = in[pos++];
                if (v > limit) {
                    total += v;
                    continue outer;
                }
                total += 2;
            }
            return total;
        }
    }

    // A do-while whose continue lands on its test.
    static int doWhileOuter(int[] in) {
        int pos = 0;
        int rounds = 0;
        outer:
        do {
            rounds++;
            while (true) {
                if (pos >= in.length) {
                    return rounds * 100;
                }
                int v = in[pos++];
                if (v > 3) {
                    continue outer;
                }
                if (v == 0) {
                    break outer;
                }
            }
        } while (rounds < 4);
        return rounds;
    }

    // A for loop whose continue lands on its update.
    static int forOuter(int[] in) {
        int found = 0;
        int pos = 0;
        outer:
        for (int i = 0; i < 5; i++) {
            found += i;
            while (true) {
                if (pos >= in.length) {
                    return found;
                }
                if (in[pos++] > i) {
                    continue outer;
                }
                found += 100;
            }
        }
        return -found;
    }

    public static void main(String[] args) {
        int[][] inputs = {
            {},
            {1, 2, 3},
            {5, -1, 0, 7, 0, -3, 200, 4},
            {0, 0, 9, -1, 2},
            {60, 1, 2, 3, 4, 5, 6},
            {2, 4, 6, 8, 1},
            {1, 3, 5, 9, 11},
            {3, 3, 3, 0, 3},
        };
        for (int[] in : inputs) {
            System.out.println(twoLevels(in) + " " + branches(in) + " " + breakOut(in) + " "
                    + testedInner(in, 3) + " " + testedInner(in, 0) + " " + doWhileOuter(in) + " "
                    + forOuter(in));
        }
    }
}
