// Two try statements in a row, the first one's body always throwing: the
// second is no part of the first one's catch, and both name their catch
// variable e.
public class CatchAfterThrow {
    static String twoTries(int a) {
        String r = "";
        try {
            throw new IllegalStateException("x" + a);
        } catch (IllegalStateException e) {
            r += e.getMessage();
        }
        try {
            if (a > 1) {
                throw new IllegalArgumentException("y");
            }
            r += "ok";
        } catch (IllegalArgumentException e) {
            r += e.getMessage();
        }
        return r;
    }

    static int thrower(int a) {
        if (a > 0) {
            throw new IllegalStateException("t" + a);
        }
        return a;
    }

    static String callThenTry(int a) {
        String r = "";
        try {
            thrower(a + 1);
            throw new IllegalStateException("never");
        } catch (IllegalStateException e) {
            r += e.getMessage();
        }
        try {
            r += thrower(a);
        } catch (IllegalStateException e) {
            r += "/" + e.getMessage();
        }
        return r;
    }

    public static void main(String[] args) {
        for (int a = 0; a < 3; a++) {
            System.out.println(twoTries(a));
            System.out.println(callThenTry(a));
        }
    }
}
