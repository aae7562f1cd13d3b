// A finally block holding a try/catch whose catch returns: javac copies it
// before every exit of the try, each copy with the catch variable in a slot
// of its own (a returned value's temporary takes the slot in some copies).
public class FinallyCatchReturns {
    static StringBuilder log = new StringBuilder();

    static int check(int a) {
        log.append('k').append(a);
        if (a % 3 == 2) {
            throw new IllegalStateException("bad " + a);
        }
        return a * 2;
    }

    static int value(int a) {
        try {
            if (a == 0) {
                return 10;
            }
            if (a > 4) {
                throw new IllegalArgumentException("big");
            }
            log.append('b');
        } finally {
            try {
                check(a);
            } catch (IllegalStateException e) {
                log.append(e.getMessage().length());
                return -1;
            }
        }
        return 5;
    }

    static String text(int a) {
        String s = "s";
        try {
            s += check(a + 1);
            return s;
        } finally {
            try {
                s += check(a);
            } catch (IllegalStateException e) {
                return s + "!" + e.getMessage();
            }
        }
    }

    public static void main(String[] args) {
        for (int a = 0; a < 7; a++) {
            log.setLength(0);
            String v;
            try {
                v = String.valueOf(value(a));
            } catch (IllegalArgumentException e) {
                v = "iae";
            }
            System.out.println(a + ": " + v + " " + log);
            log.setLength(0);
            try {
                v = text(a);
            } catch (IllegalStateException e) {
                v = "ise " + e.getMessage();
            }
            System.out.println(a + ": " + v + " " + log);
        }
    }
}
