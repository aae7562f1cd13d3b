// Finally blocks that cannot complete normally, after try bodies that
// complete, throw or return, with and without a catch.
public class AbruptFinally {
    static int log;

    static int check(int a) {
        if (a == 2) {
            throw new IllegalStateException("two");
        }
        log = log + a;
        return a * 3;
    }

    @SuppressWarnings("finally")
    static int returnsAfterCall(int a) {
        try {
            check(a);
        } finally {
            return log + 100;
        }
    }

    @SuppressWarnings("finally")
    static int returnsOverReturn(int a) {
        try {
            return check(a);
        } finally {
            log = log + 1;
            return -a;
        }
    }

    @SuppressWarnings("finally")
    static int withCatch(int a) {
        try {
            check(a);
        } catch (IllegalStateException e) {
            log = log + 1000;
        } finally {
            return log;
        }
    }

    public static void main(String[] args) {
        for (int a = 0; a < 4; a++) {
            log = 0;
            System.out.println(a + ": " + returnsAfterCall(a) + " " + returnsOverReturn(a) + " " + withCatch(a)
                    + " " + log);
        }
    }
}
