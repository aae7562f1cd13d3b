// A loop at the start of a try/finally body that is itself the first
// statement of an enclosing loop: the inner loop's back jump and a continue
// of the enclosing loop land on the same instruction; only the inner loop
// stays inside the try (its finally code runs once per turn of the outer
// loop).
public class LoopAtTryFinallyStart {
    static StringBuilder t = new StringBuilder();

    static int whileInside(int n) {
        int a = 0;
        int turns = 0;
        while (turns < 4) {
            try {
                while (a % 4 != 3) {
                    a++;
                    t.append(a);
                }
                a++;
                if (a > n) break;
            } finally {
                turns++;
                t.append('f');
            }
        }
        return a * 10 + turns;
    }

    static int doInside(int n) {
        int a = 0;
        for (;;) {
            try {
                do {
                    a += 2;
                    t.append('d');
                } while (a % 3 != 0);
                if (a > n) return a;
            } finally {
                t.append('g');
            }
        }
    }

    static int forInside(int n) {
        int a = 0;
        int r = 0;
        while (true) {
            try {
                for (;;) {
                    a++;
                    if (a % 5 == 0) break;
                    if (a > 3 * n) throw new IllegalStateException();
                }
                r += a;
                if (r > n) break;
            } catch (IllegalStateException e) {
                t.append('i');
                return -a;
            } finally {
                t.append('h');
            }
        }
        return r;
    }

    public static void main(String[] args) {
        for (int n = 0; n < 12; n += 3) {
            System.out.println(whileInside(n) + " " + doInside(n) + " " + forInside(n) + " " + t);
            t.setLength(0);
        }
    }
}
