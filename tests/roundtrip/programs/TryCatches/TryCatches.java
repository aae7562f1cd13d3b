// Try/catch without finally: catch order, a catch that returns or rethrows,
// an empty catch, a try ending in throw, a try inside a catch.
public class TryCatches {
    static int calls;

    static void fail(int kind) {
        calls++;
        if (kind == 1) {
            throw new IllegalArgumentException("arg");
        }
        if (kind == 2) {
            throw new IllegalStateException("state");
        }
        if (kind == 3) {
            throw new UnsupportedOperationException("unsupported");
        }
    }

    static int order(int kind) {
        int r = 0;
        try {
            fail(kind);
            r = 1;
        } catch (IllegalArgumentException e) {
            r = 10;
        } catch (IllegalStateException e) {
            r = 20;
        } catch (RuntimeException e) {
            r = 30;
        }
        return r;
    }

    static int returning(int kind) {
        try {
            fail(kind);
        } catch (IllegalArgumentException e) {
            return -1;
        }
        return kind;
    }

    static int rethrowing(int kind) {
        try {
            fail(kind);
            return 0;
        } catch (IllegalStateException e) {
            throw new IllegalArgumentException("wrapped");
        }
    }

    static int empty(int kind) {
        try {
            fail(kind);
        } catch (RuntimeException e) {
        }
        return calls;
    }

    static int endsInThrow(int kind) {
        try {
            calls++;
            throw new IllegalStateException("always");
        } catch (IllegalStateException e) {
            return kind + 100;
        }
    }

    static int nestedInCatch(int kind) {
        int r = 0;
        try {
            fail(kind);
        } catch (IllegalArgumentException e) {
            try {
                fail(2);
            } catch (IllegalStateException e2) {
                r = 7;
            }
            r += 1;
        }
        return r;
    }

    public static void main(String[] args) {
        for (int k = 0; k < 4; k++) {
            System.out.println(order(k));
            System.out.println(returning(k % 2));
            System.out.println(empty(k));
            System.out.println(endsInThrow(k));
            System.out.println(nestedInCatch(k % 2));
        }
        try {
            rethrowing(2);
        } catch (IllegalArgumentException e) {
            System.out.println("rethrown");
        }
        System.out.println(rethrowing(0));
        System.out.println(calls);
    }
}
