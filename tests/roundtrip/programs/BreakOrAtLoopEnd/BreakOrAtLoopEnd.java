// A loop that ends with `if (a || b) break;`, and a while whose body is
// only `if (c) break;`: javac sends the first test's exit straight to the
// loop's end, past the goto that the break is.
public class BreakOrAtLoopEnd {
    static int probe(int[] states, int[] keys, int key, int start) {
        int index = start;
        int steps = 0;
        while (true) {
            index = (index * 5 + 1) % states.length;
            steps++;
            if (states[index] != 1 || keys[index] == key) {
                break;
            }
            if (steps > 20) {
                return -1;
            }
        }
        return index * 100 + steps;
    }

    static int match(int[] buf, int a, int b, int limit) {
        int len = 0;
        while (++len < limit)
            if (buf[a + len] != buf[b + len])
                break;
        return len;
    }

    static int halve(int h, int n, int notDone) {
        int rounds = 0;
        while (true) {
            rounds++;
            notDone--;
            h *= 2;
            if (h > n || notDone == 0) {
                break;
            }
        }
        return rounds * 1000 + h;
    }

    public static void main(String[] args) {
        int[] states = {1, 1, 0, 1, 1, 1, 1};
        int[] keys = {4, 7, 0, 9, 3, 7, 5};
        for (int key = 0; key < 10; key++) {
            for (int start = 0; start < 7; start += 3) {
                System.out.println("probe " + key + " " + start + " " + probe(states, keys, key, start));
            }
        }
        int[] buf = {1, 2, 3, 1, 2, 3, 1, 2, 4, 1, 2, 3};
        for (int a = 0; a < 3; a++) {
            for (int limit = 0; limit < 9; limit += 2) {
                System.out.println("match " + a + " " + limit + " " + match(buf, a, a + 3, limit));
            }
        }
        for (int n = 1; n < 100; n *= 3) {
            System.out.println("halve " + n + " " + halve(1, n, 3) + " " + halve(2, n, 9));
        }
    }
}
