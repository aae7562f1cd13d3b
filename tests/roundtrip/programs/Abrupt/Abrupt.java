// Finally blocks that cannot complete normally: one returns, one throws.
public class Abrupt {
    static int log;

    @SuppressWarnings("finally")
    static int returns(int a) {
        try {
            if (a > 1) {
                throw new IllegalStateException("a");
            }
            log++;
        } finally {
            return 2;
        }
    }

    @SuppressWarnings("finally")
    static int throwsAgain(int a) {
        try {
            log += a;
            return a;
        } finally {
            throw new IllegalArgumentException("finally");
        }
    }

    public static void main(String[] args) {
        for (int a = 0; a < 3; a++) {
            System.out.println(returns(a));
            try {
                System.out.println(throwsAgain(a));
            } catch (IllegalArgumentException e) {
                System.out.println("thrown");
            }
            System.out.println(log);
        }
    }
}
