// Assertions whose detail is of every type AssertionError takes (int, long,
// char, float, double, boolean, Object, null), a boolean value or a `?:` as
// the detail, and assertions inside a static nested, an inner and an
// anonymous class (ecj tests the top-level class's $assertionsDisabled there).
public class AssertDetails {
    static String run(Runnable r) {
        try {
            r.run();
            return "ok";
        } catch (AssertionError e) {
            return "assert " + e.getMessage();
        }
    }

    public static void main(String[] args) {
        AssertDetails.class.getClassLoader().setClassAssertionStatus("Checks", true);
        for (int x = -1; x <= 4; x++) {
            final int v = x;
            StringBuilder out = new StringBuilder();
            out.append(run(new Runnable() { public void run() { Checks.ints(v); } })).append("; ");
            out.append(run(new Runnable() { public void run() { Checks.others(v); } })).append("; ");
            out.append(run(new Runnable() { public void run() { Checks.values(v); } })).append("; ");
            out.append(run(new Runnable() { public void run() { new Checks().nested(v); } }));
            System.out.println(out);
        }
    }
}

class Checks {
    static boolean check(int x) {
        return x != 2;
    }

    static void ints(int x) {
        assert check(x) : x;
        assert x != 3 : (long) x * 1000000000L;
        assert x != 4 : (char) ('a' + x);
    }

    static void others(int x) {
        assert x != 0 : 1.5f * x;
        assert x != 1 : 2.5 * x;
        assert x != -1 : x < 0;
        assert x != 2 : null;
        assert x != 3 : "s" + x;
    }

    static void values(int x) {
        assert x != 0 : x > 3;
        assert x != 1 : x > 0 ? 10 : 20;
        assert x != 4 : x == 4 && check(x);
    }

    static class Nested {
        void run(int x) {
            assert x != 2 : x;
        }
    }

    class Inner {
        void run(int x) {
            assert x != 3 : "inner " + x;
        }
    }

    void nested(int x) {
        new Nested().run(x);
        new Inner().run(x);
        final int y = x;
        new Object() {
            void run() {
                assert y != 4 : "anonymous " + y;
            }
        }.run();
    }
}
