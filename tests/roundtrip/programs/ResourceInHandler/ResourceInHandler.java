// try-with-resources nested in a catch block (with code after it, and as
// the catch's last statement returning) and in an else branch; the log
// shows the order of opening, closing and the code around.
public class ResourceInHandler {
    static StringBuilder log = new StringBuilder();

    static class Res implements AutoCloseable {
        final int id;

        Res(int id) {
            this.id = id;
            log.append('o').append(id);
        }

        public void close() {
            log.append('c').append(id);
        }
    }

    static String inCatch(int a) {
        try {
            if (a > 1) {
                throw new IllegalStateException("big" + a);
            }
            log.append('t');
        } catch (IllegalStateException e) {
            try (Res r = new Res(a)) {
                log.append(e.getMessage()).append(r.id);
            }
            log.append('x');
        }
        return "c" + a;
    }

    static String returnInCatch(int a) {
        try {
            if (a % 2 == 1) {
                throw new IllegalArgumentException("odd");
            }
            return "even";
        } catch (IllegalArgumentException e) {
            try (Res r = new Res(a); Res s = new Res(a + 10)) {
                return e.getMessage() + (r.id + s.id);
            }
        }
    }

    static int inElse(int a) {
        int n = 0;
        if (a < 2) {
            n = a * 3;
        } else {
            try (Res r = new Res(a + 30)) {
                n = r.id;
                if (a == 3) {
                    return n * 2;
                }
            }
            log.append('e');
        }
        return n + 1;
    }

    public static void main(String[] args) {
        for (int a = 0; a < 4; a++) {
            log.setLength(0);
            System.out.println(inCatch(a) + " " + log);
            log.setLength(0);
            System.out.println(returnInCatch(a) + " " + log);
            log.setLength(0);
            System.out.println(inElse(a) + " " + log);
        }
    }
}
