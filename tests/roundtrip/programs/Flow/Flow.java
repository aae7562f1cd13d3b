// Control flow: if/else, loops, switches, try/catch/finally, synchronized
// and a labelled break.
public class Flow {
    private static final Object LOCK = new Object();
    static int shared;

    static String classify(int n) {
        if (n < 0) {
            return "negative";
        } else if (n == 0) {
            return "zero";
        }
        return n % 2 == 0 ? "even" : "odd";
    }

    static int sumTo(int n) {
        int sum = 0;
        for (int i = 1; i <= n; i++) {
            sum += i;
        }
        return sum;
    }

    static int countDown(int n) {
        int steps = 0;
        while (n > 0) {
            n -= 3;
            steps++;
        }
        do {
            steps += 10;
        } while (steps < 5);
        return steps;
    }

    static String name(int day) {
        switch (day) {
        case 1:
            return "mon";
        case 2:
            return "tue";
        case 7:
            return "sun";
        default:
            return "day" + day;
        }
    }

    static int sparse(int k) {
        int r = 0;
        switch (k) {
        case 10:
            r = 1;
            break;
        case 1000:
            r = 2;
        case 100000:
            r += 3;
            break;
        default:
            r = -1;
        }
        return r;
    }

    static int parse(String s) {
        int result;
        try {
            result = Integer.parseInt(s);
        } catch (NumberFormatException e) {
            result = -1;
        } finally {
            shared++;
        }
        return result;
    }

    static synchronized int bump() {
        return ++shared;
    }

    static int locked(int v) {
        synchronized (LOCK) {
            shared += v;
            return shared;
        }
    }

    static int findPair(int[][] grid, int target) {
        int found = -1;
        outer:
        for (int i = 0; i < grid.length; i++) {
            for (int j = 0; j < grid[i].length; j++) {
                if (grid[i][j] == target) {
                    found = i * 10 + j;
                    break outer;
                }
            }
        }
        return found;
    }

    public static void main(String[] args) {
        for (int n = -1; n < 4; n++) {
            System.out.println(classify(n));
        }
        System.out.println(sumTo(10));
        System.out.println(countDown(10));
        for (int d = 0; d < 9; d++) {
            System.out.println(name(d));
        }
        System.out.println(sparse(10) + " " + sparse(1000) + " " + sparse(100000) + " " + sparse(5));
        System.out.println(parse("42") + " " + parse("x") + " " + shared);
        System.out.println(bump() + " " + locked(5));
        System.out.println(findPair(new int[][] {{1, 2}, {3, 4}, {5, 6}}, 4));
    }
}
