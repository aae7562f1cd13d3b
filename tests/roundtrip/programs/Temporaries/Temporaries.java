// Temporaries: a duplicated value that no expression takes whole, as in
// y = arr[i]++ on a long parameter's method, in a labelled loop left by
// break, in a catch and in a finally; a()[b()]++ calls a() first.
public class Temporaries {
    static int[] arr = {5, 6, 7, 8};
    static StringBuilder log = new StringBuilder();

    static int afterLong(long a, int i) {
        int y = arr[i]++;
        return y + (int) a;
    }

    static int labelled(int n) {
        int y = 0;
        outer:
        for (int i = 0; i < n; i++) {
            for (int j = 0; j < n; j++) {
                y += arr[j]++;
                if (y > 20) {
                    break outer;
                }
            }
        }
        return y;
    }

    static int caught(Object o) {
        int y;
        try {
            y = o.hashCode();
        } catch (NullPointerException e) {
            y = arr[1]++;
        }
        return y;
    }

    static int finallyBlock(int i) {
        int y = 0;
        try {
            y = i * 2;
        } finally {
            y += arr[i]++;
        }
        return y;
    }

    // Each copy of the finally code keeps its own array and index
    // temporaries: before the return, after the catch and in the handler.
    static int finallyCopies(int i) {
        int y = 0;
        try {
            if (i == 1) {
                return y;
            }
            y = 10 / (i - 2);
        } catch (ArithmeticException e) {
            y = -1;
        } finally {
            y = arr[i]++;
            arr[i]++;
            arr[i] += 3;
        }
        return y;
    }

    static int[] a() {
        log.append("a");
        return arr;
    }

    static int b() {
        log.append("b");
        return 2;
    }

    public static void main(String[] args) {
        System.out.println(afterLong(10L, 0));
        System.out.println(labelled(3));
        System.out.println(caught(null));
        System.out.println(finallyBlock(3));
        for (int i = 0; i < 4; i++) {
            System.out.println(finallyCopies(i) + " " + arr[i]);
        }
        int y = a()[b()]++;
        System.out.println(y + " " + log + " " + arr[0] + arr[1] + arr[2] + arr[3]);
    }
}
