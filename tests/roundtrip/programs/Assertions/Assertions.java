// Assertions: assert with and without a message, in a class whose
// assertions are enabled and in one whose assertions stay disabled (the
// program sets both through its class loader before the classes load).
public class Assertions {
    static String check(int x) {
        try {
            Checked.positive(x);
            Checked.even(x);
            return "ok " + x;
        } catch (AssertionError e) {
            return "assert " + e.getMessage();
        }
    }

    public static void main(String[] args) {
        ClassLoader loader = Assertions.class.getClassLoader();
        loader.setClassAssertionStatus("Checked", true);
        loader.setClassAssertionStatus("Unchecked", false);
        System.out.println(check(4) + "; " + check(-2) + "; " + check(3));
        System.out.println(Unchecked.run(-1));
    }
}

class Checked {
    static void positive(int x) {
        assert x > 0 : "not positive: " + x;
    }

    static void even(int x) {
        assert x % 2 == 0;
    }
}

class Unchecked {
    static int calls;

    static boolean count() {
        calls++;
        return false;
    }

    static String run(int x) {
        assert x > 0 : "never checked";
        assert count();
        return "unchecked " + x + " " + calls;
    }
}
