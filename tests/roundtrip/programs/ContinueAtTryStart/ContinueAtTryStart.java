// Continues whose target is the first instruction of a try/finally body:
// the finally code runs before each continue, and an inner loop at the
// start of a try body that ends in code like the finally code stays a loop.
public class ContinueAtTryStart {
    static StringBuilder t = new StringBuilder();

    static int endless(int n) {
        int a = 0;
        while (true) {
            try {
                a++;
                if (a % 3 == 0) continue;
                if (a > n) break;
                t.append(a);
            } finally {
                t.append('f');
            }
        }
        return a;
    }

    static int twoContinues(int n) {
        int a = 0;
        for (;;) {
            try {
                a++;
                if (a % 2 == 0) continue;
                t.append('o');
                if (a < n) continue;
                return a;
            } finally {
                t.append('g');
            }
        }
    }

    static int withCatch(int n) {
        int a = 0;
        while (true) {
            try {
                a++;
                if (a > n) break;
                if (a % 2 == 0) throw new IllegalStateException();
                if (a % 3 == 0) continue;
                t.append(a);
            } catch (IllegalStateException e) {
                t.append('c');
                continue;
            } finally {
                t.append('f');
            }
            t.append('x');
        }
        return a;
    }

    static int nested(int n) {
        int a = 0;
        while (true) {
            try {
                a++;
                try {
                    if (a % 2 == 0) continue;
                    t.append('i');
                } finally {
                    t.append('j');
                }
                if (a > n) break;
            } finally {
                t.append('f');
            }
        }
        return a;
    }

    static int innerLoop(int n) {
        int a = 0;
        while (true) {
            try {
                while (true) {
                    a++;
                    if (a % 4 == 0) break;
                    t.append('f');
                }
                if (a > n) break;
            } finally {
                t.append('f');
            }
        }
        return a;
    }

    public static void main(String[] args) {
        for (int n = 0; n < 6; n++) {
            int[] r = {endless(n), twoContinues(n), withCatch(n), nested(n), innerLoop(n)};
            System.out.println(java.util.Arrays.toString(r) + " " + t);
            t.setLength(0);
        }
    }
}
