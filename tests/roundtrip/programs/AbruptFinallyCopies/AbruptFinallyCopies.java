// Finally blocks that cannot complete normally, with copies that javac
// places at every exit of the try: an early return or break in the try
// body (each gets its own copy), a finally declaring its own variable, a
// finally ending in throw after a catch, and a nested try.
public class AbruptFinallyCopies {
    static int log;

    static int check(int a) {
        if (a == 2) {
            throw new IllegalStateException("two");
        }
        log = log + a;
        return a * 3;
    }

    @SuppressWarnings("finally")
    static int earlyReturn(int a) {
        try {
            if (a == 1) {
                return check(a) + 5;
            }
            log = log + 7;
        } finally {
            log = log + 1;
            return log * 2;
        }
    }

    @SuppressWarnings("finally")
    static int ownLocal(int a) {
        try {
            check(a);
        } finally {
            int k = log * 10 + a;
            return k;
        }
    }

    @SuppressWarnings("finally")
    static int throwsAfterCatch(int a) {
        try {
            log = log + check(a);
        } catch (IllegalStateException e) {
            log = log + 50;
        } finally {
            log = log + 3;
            throw new UnsupportedOperationException("f" + log);
        }
    }

    @SuppressWarnings("finally")
    static int breaksEarly(int n) {
        int s = 0;
        while (s < n) {
            try {
                if (s == 1) {
                    break;
                }
                s = s + check(s + 2);
            } finally {
                s = s + 4;
                break;
            }
        }
        return s;
    }

    @SuppressWarnings("finally")
    static int nested(int a) {
        try {
            try {
                check(a);
            } finally {
                log = log + 100;
            }
        } finally {
            return log + 1;
        }
    }

    public static void main(String[] args) {
        for (int a = 0; a < 4; a++) {
            log = 0;
            StringBuilder out = new StringBuilder();
            out.append(a).append(": ").append(earlyReturn(a)).append(' ').append(ownLocal(a));
            try {
                throwsAfterCatch(a);
            } catch (UnsupportedOperationException e) {
                out.append(' ').append(e.getMessage());
            }
            out.append(' ').append(breaksEarly(a)).append(' ').append(nested(a)).append(' ').append(log);
            System.out.println(out);
        }
    }
}
