// Multi-catch clauses, alone and beside a plain catch.
public class MultiCatch {
    static void fail(int kind) throws Exception {
        if (kind == 1) {
            throw new IllegalArgumentException("arg");
        }
        if (kind == 2) {
            throw new IllegalStateException("state");
        }
        if (kind == 3) {
            throw new Exception("checked");
        }
    }

    static int classify(int kind) {
        try {
            fail(kind);
            return 0;
        } catch (IllegalArgumentException | IllegalStateException e) {
            return 1;
        } catch (Exception e) {
            return 2;
        }
    }

    static int count(int kind) {
        int r = 5;
        try {
            fail(kind);
        } catch (IllegalArgumentException | IllegalStateException e) {
            r = e.getMessage().length();
        } catch (Exception e) {
            r = -1;
        }
        return r;
    }

    public static void main(String[] args) {
        for (int k = 0; k < 4; k++) {
            System.out.println(classify(k));
            System.out.println(count(k));
        }
    }
}
