// Nested finally blocks: a return from an inner try/finally inside an outer
// one, and a try/catch inside a finally block.
public class NestedFinally {
    static int log;

    static void mark(int v) {
        log = log * 10 + v;
    }

    static int inner(int a) {
        try {
            try {
                if (a > 1) {
                    return a * 2;
                }
                mark(1);
            } finally {
                mark(2);
            }
            mark(3);
        } finally {
            mark(4);
        }
        return a;
    }

    static int catchInFinally(int a) {
        int r = 0;
        try {
            r = 10 / a;
        } catch (ArithmeticException e) {
            r = -1;
        } finally {
            try {
                mark(5);
                if (a == 2) {
                    throw new IllegalStateException("two");
                }
            } catch (IllegalStateException e) {
                mark(6);
            }
        }
        return r;
    }

    public static void main(String[] args) {
        for (int a = 0; a < 4; a++) {
            log = 0;
            System.out.println(inner(a));
            System.out.println(log);
            log = 0;
            System.out.println(catchInFinally(a));
            System.out.println(log);
        }
    }
}
