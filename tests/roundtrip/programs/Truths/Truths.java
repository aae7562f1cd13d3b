// Truth tables of compound conditions, each in an if, a return and a
// boolean store; null tests, instanceof, long and double comparisons.
public class Truths {

    static String andIf(boolean a, boolean b, boolean c, boolean d) {
        if (a && b) {
            return "T";
        }
        return "F";
    }

    static boolean andReturn(boolean a, boolean b, boolean c, boolean d) {
        return a && b;
    }

    static boolean andStore(boolean a, boolean b, boolean c, boolean d) {
        boolean r = a && b;
        return r;
    }

    static String orIf(boolean a, boolean b, boolean c, boolean d) {
        if (a || b) {
            return "T";
        }
        return "F";
    }

    static boolean orReturn(boolean a, boolean b, boolean c, boolean d) {
        return a || b;
    }

    static boolean orStore(boolean a, boolean b, boolean c, boolean d) {
        boolean r = a || b;
        return r;
    }

    static String andOrIf(boolean a, boolean b, boolean c, boolean d) {
        if (a && b || c) {
            return "T";
        }
        return "F";
    }

    static boolean andOrReturn(boolean a, boolean b, boolean c, boolean d) {
        return a && b || c;
    }

    static boolean andOrStore(boolean a, boolean b, boolean c, boolean d) {
        boolean r = a && b || c;
        return r;
    }

    static String orAndIf(boolean a, boolean b, boolean c, boolean d) {
        if ((a || b) && c) {
            return "T";
        }
        return "F";
    }

    static boolean orAndReturn(boolean a, boolean b, boolean c, boolean d) {
        return (a || b) && c;
    }

    static boolean orAndStore(boolean a, boolean b, boolean c, boolean d) {
        boolean r = (a || b) && c;
        return r;
    }

    static String andParenIf(boolean a, boolean b, boolean c, boolean d) {
        if (a && (b || c)) {
            return "T";
        }
        return "F";
    }

    static boolean andParenReturn(boolean a, boolean b, boolean c, boolean d) {
        return a && (b || c);
    }

    static boolean andParenStore(boolean a, boolean b, boolean c, boolean d) {
        boolean r = a && (b || c);
        return r;
    }

    static String notAndIf(boolean a, boolean b, boolean c, boolean d) {
        if (!(a && b)) {
            return "T";
        }
        return "F";
    }

    static boolean notAndReturn(boolean a, boolean b, boolean c, boolean d) {
        return !(a && b);
    }

    static boolean notAndStore(boolean a, boolean b, boolean c, boolean d) {
        boolean r = !(a && b);
        return r;
    }

    static String ternaryIf(boolean a, boolean b, boolean c, boolean d) {
        if (a ? b : c) {
            return "T";
        }
        return "F";
    }

    static boolean ternaryReturn(boolean a, boolean b, boolean c, boolean d) {
        return a ? b : c;
    }

    static boolean ternaryStore(boolean a, boolean b, boolean c, boolean d) {
        boolean r = a ? b : c;
        return r;
    }

    static String ternaryAndIf(boolean a, boolean b, boolean c, boolean d) {
        if ((a ? b : c) && d) {
            return "T";
        }
        return "F";
    }

    static boolean ternaryAndReturn(boolean a, boolean b, boolean c, boolean d) {
        return (a ? b : c) && d;
    }

    static boolean ternaryAndStore(boolean a, boolean b, boolean c, boolean d) {
        boolean r = (a ? b : c) && d;
        return r;
    }

    static String nullTest(Object o, String s) {
        if (o == null && s != null) {
            return "null and not null";
        } else if (o != null || s == null) {
            return "other";
        }
        return "none";
    }

    static boolean isString(Object o) {
        return o instanceof String && ((String) o).length() > 1;
    }

    static String instance(Object o) {
        if (o instanceof Integer || o instanceof Long) {
            return "number";
        }
        return "not a number";
    }

    static int longs(long x, long y) {
        int r = 0;
        if (x < y && y - x > 10L) {
            r = 1;
        } else if (x >= y || x == 0L) {
            r = 2;
        }
        return r;
    }

    static boolean doubles(double x, double y) {
        return x > y || x != x || y <= 0.5;
    }

    static String floats(float f) {
        if (f < 1.0f || f > 2.0f) {
            return "out";
        }
        return "in";
    }

    public static void main(String[] args) {
        System.out.println(andIf(false, false, false, false));
        System.out.println(andReturn(false, false, false, false));
        System.out.println(andStore(false, false, false, false));
        System.out.println(andIf(false, false, false, true));
        System.out.println(andReturn(false, false, false, true));
        System.out.println(andStore(false, false, false, true));
        System.out.println(andIf(false, false, true, false));
        System.out.println(andReturn(false, false, true, false));
        System.out.println(andStore(false, false, true, false));
        System.out.println(andIf(false, false, true, true));
        System.out.println(andReturn(false, false, true, true));
        System.out.println(andStore(false, false, true, true));
        System.out.println(andIf(false, true, false, false));
        System.out.println(andReturn(false, true, false, false));
        System.out.println(andStore(false, true, false, false));
        System.out.println(andIf(false, true, false, true));
        System.out.println(andReturn(false, true, false, true));
        System.out.println(andStore(false, true, false, true));
        System.out.println(andIf(false, true, true, false));
        System.out.println(andReturn(false, true, true, false));
        System.out.println(andStore(false, true, true, false));
        System.out.println(andIf(false, true, true, true));
        System.out.println(andReturn(false, true, true, true));
        System.out.println(andStore(false, true, true, true));
        System.out.println(andIf(true, false, false, false));
        System.out.println(andReturn(true, false, false, false));
        System.out.println(andStore(true, false, false, false));
        System.out.println(andIf(true, false, false, true));
        System.out.println(andReturn(true, false, false, true));
        System.out.println(andStore(true, false, false, true));
        System.out.println(andIf(true, false, true, false));
        System.out.println(andReturn(true, false, true, false));
        System.out.println(andStore(true, false, true, false));
        System.out.println(andIf(true, false, true, true));
        System.out.println(andReturn(true, false, true, true));
        System.out.println(andStore(true, false, true, true));
        System.out.println(andIf(true, true, false, false));
        System.out.println(andReturn(true, true, false, false));
        System.out.println(andStore(true, true, false, false));
        System.out.println(andIf(true, true, false, true));
        System.out.println(andReturn(true, true, false, true));
        System.out.println(andStore(true, true, false, true));
        System.out.println(andIf(true, true, true, false));
        System.out.println(andReturn(true, true, true, false));
        System.out.println(andStore(true, true, true, false));
        System.out.println(andIf(true, true, true, true));
        System.out.println(andReturn(true, true, true, true));
        System.out.println(andStore(true, true, true, true));
        System.out.println(orIf(false, false, false, false));
        System.out.println(orReturn(false, false, false, false));
        System.out.println(orStore(false, false, false, false));
        System.out.println(orIf(false, false, false, true));
        System.out.println(orReturn(false, false, false, true));
        System.out.println(orStore(false, false, false, true));
        System.out.println(orIf(false, false, true, false));
        System.out.println(orReturn(false, false, true, false));
        System.out.println(orStore(false, false, true, false));
        System.out.println(orIf(false, false, true, true));
        System.out.println(orReturn(false, false, true, true));
        System.out.println(orStore(false, false, true, true));
        System.out.println(orIf(false, true, false, false));
        System.out.println(orReturn(false, true, false, false));
        System.out.println(orStore(false, true, false, false));
        System.out.println(orIf(false, true, false, true));
        System.out.println(orReturn(false, true, false, true));
        System.out.println(orStore(false, true, false, true));
        System.out.println(orIf(false, true, true, false));
        System.out.println(orReturn(false, true, true, false));
        System.out.println(orStore(false, true, true, false));
        System.out.println(orIf(false, true, true, true));
        System.out.println(orReturn(false, true, true, true));
        System.out.println(orStore(false, true, true, true));
        System.out.println(orIf(true, false, false, false));
        System.out.println(orReturn(true, false, false, false));
        System.out.println(orStore(true, false, false, false));
        System.out.println(orIf(true, false, false, true));
        System.out.println(orReturn(true, false, false, true));
        System.out.println(orStore(true, false, false, true));
        System.out.println(orIf(true, false, true, false));
        System.out.println(orReturn(true, false, true, false));
        System.out.println(orStore(true, false, true, false));
        System.out.println(orIf(true, false, true, true));
        System.out.println(orReturn(true, false, true, true));
        System.out.println(orStore(true, false, true, true));
        System.out.println(orIf(true, true, false, false));
        System.out.println(orReturn(true, true, false, false));
        System.out.println(orStore(true, true, false, false));
        System.out.println(orIf(true, true, false, true));
        System.out.println(orReturn(true, true, false, true));
        System.out.println(orStore(true, true, false, true));
        System.out.println(orIf(true, true, true, false));
        System.out.println(orReturn(true, true, true, false));
        System.out.println(orStore(true, true, true, false));
        System.out.println(orIf(true, true, true, true));
        System.out.println(orReturn(true, true, true, true));
        System.out.println(orStore(true, true, true, true));
        System.out.println(andOrIf(false, false, false, false));
        System.out.println(andOrReturn(false, false, false, false));
        System.out.println(andOrStore(false, false, false, false));
        System.out.println(andOrIf(false, false, false, true));
        System.out.println(andOrReturn(false, false, false, true));
        System.out.println(andOrStore(false, false, false, true));
        System.out.println(andOrIf(false, false, true, false));
        System.out.println(andOrReturn(false, false, true, false));
        System.out.println(andOrStore(false, false, true, false));
        System.out.println(andOrIf(false, false, true, true));
        System.out.println(andOrReturn(false, false, true, true));
        System.out.println(andOrStore(false, false, true, true));
        System.out.println(andOrIf(false, true, false, false));
        System.out.println(andOrReturn(false, true, false, false));
        System.out.println(andOrStore(false, true, false, false));
        System.out.println(andOrIf(false, true, false, true));
        System.out.println(andOrReturn(false, true, false, true));
        System.out.println(andOrStore(false, true, false, true));
        System.out.println(andOrIf(false, true, true, false));
        System.out.println(andOrReturn(false, true, true, false));
        System.out.println(andOrStore(false, true, true, false));
        System.out.println(andOrIf(false, true, true, true));
        System.out.println(andOrReturn(false, true, true, true));
        System.out.println(andOrStore(false, true, true, true));
        System.out.println(andOrIf(true, false, false, false));
        System.out.println(andOrReturn(true, false, false, false));
        System.out.println(andOrStore(true, false, false, false));
        System.out.println(andOrIf(true, false, false, true));
        System.out.println(andOrReturn(true, false, false, true));
        System.out.println(andOrStore(true, false, false, true));
        System.out.println(andOrIf(true, false, true, false));
        System.out.println(andOrReturn(true, false, true, false));
        System.out.println(andOrStore(true, false, true, false));
        System.out.println(andOrIf(true, false, true, true));
        System.out.println(andOrReturn(true, false, true, true));
        System.out.println(andOrStore(true, false, true, true));
        System.out.println(andOrIf(true, true, false, false));
        System.out.println(andOrReturn(true, true, false, false));
        System.out.println(andOrStore(true, true, false, false));
        System.out.println(andOrIf(true, true, false, true));
        System.out.println(andOrReturn(true, true, false, true));
        System.out.println(andOrStore(true, true, false, true));
        System.out.println(andOrIf(true, true, true, false));
        System.out.println(andOrReturn(true, true, true, false));
        System.out.println(andOrStore(true, true, true, false));
        System.out.println(andOrIf(true, true, true, true));
        System.out.println(andOrReturn(true, true, true, true));
        System.out.println(andOrStore(true, true, true, true));
        System.out.println(orAndIf(false, false, false, false));
        System.out.println(orAndReturn(false, false, false, false));
        System.out.println(orAndStore(false, false, false, false));
        System.out.println(orAndIf(false, false, false, true));
        System.out.println(orAndReturn(false, false, false, true));
        System.out.println(orAndStore(false, false, false, true));
        System.out.println(orAndIf(false, false, true, false));
        System.out.println(orAndReturn(false, false, true, false));
        System.out.println(orAndStore(false, false, true, false));
        System.out.println(orAndIf(false, false, true, true));
        System.out.println(orAndReturn(false, false, true, true));
        System.out.println(orAndStore(false, false, true, true));
        System.out.println(orAndIf(false, true, false, false));
        System.out.println(orAndReturn(false, true, false, false));
        System.out.println(orAndStore(false, true, false, false));
        System.out.println(orAndIf(false, true, false, true));
        System.out.println(orAndReturn(false, true, false, true));
        System.out.println(orAndStore(false, true, false, true));
        System.out.println(orAndIf(false, true, true, false));
        System.out.println(orAndReturn(false, true, true, false));
        System.out.println(orAndStore(false, true, true, false));
        System.out.println(orAndIf(false, true, true, true));
        System.out.println(orAndReturn(false, true, true, true));
        System.out.println(orAndStore(false, true, true, true));
        System.out.println(orAndIf(true, false, false, false));
        System.out.println(orAndReturn(true, false, false, false));
        System.out.println(orAndStore(true, false, false, false));
        System.out.println(orAndIf(true, false, false, true));
        System.out.println(orAndReturn(true, false, false, true));
        System.out.println(orAndStore(true, false, false, true));
        System.out.println(orAndIf(true, false, true, false));
        System.out.println(orAndReturn(true, false, true, false));
        System.out.println(orAndStore(true, false, true, false));
        System.out.println(orAndIf(true, false, true, true));
        System.out.println(orAndReturn(true, false, true, true));
        System.out.println(orAndStore(true, false, true, true));
        System.out.println(orAndIf(true, true, false, false));
        System.out.println(orAndReturn(true, true, false, false));
        System.out.println(orAndStore(true, true, false, false));
        System.out.println(orAndIf(true, true, false, true));
        System.out.println(orAndReturn(true, true, false, true));
        System.out.println(orAndStore(true, true, false, true));
        System.out.println(orAndIf(true, true, true, false));
        System.out.println(orAndReturn(true, true, true, false));
        System.out.println(orAndStore(true, true, true, false));
        System.out.println(orAndIf(true, true, true, true));
        System.out.println(orAndReturn(true, true, true, true));
        System.out.println(orAndStore(true, true, true, true));
        System.out.println(andParenIf(false, false, false, false));
        System.out.println(andParenReturn(false, false, false, false));
        System.out.println(andParenStore(false, false, false, false));
        System.out.println(andParenIf(false, false, false, true));
        System.out.println(andParenReturn(false, false, false, true));
        System.out.println(andParenStore(false, false, false, true));
        System.out.println(andParenIf(false, false, true, false));
        System.out.println(andParenReturn(false, false, true, false));
        System.out.println(andParenStore(false, false, true, false));
        System.out.println(andParenIf(false, false, true, true));
        System.out.println(andParenReturn(false, false, true, true));
        System.out.println(andParenStore(false, false, true, true));
        System.out.println(andParenIf(false, true, false, false));
        System.out.println(andParenReturn(false, true, false, false));
        System.out.println(andParenStore(false, true, false, false));
        System.out.println(andParenIf(false, true, false, true));
        System.out.println(andParenReturn(false, true, false, true));
        System.out.println(andParenStore(false, true, false, true));
        System.out.println(andParenIf(false, true, true, false));
        System.out.println(andParenReturn(false, true, true, false));
        System.out.println(andParenStore(false, true, true, false));
        System.out.println(andParenIf(false, true, true, true));
        System.out.println(andParenReturn(false, true, true, true));
        System.out.println(andParenStore(false, true, true, true));
        System.out.println(andParenIf(true, false, false, false));
        System.out.println(andParenReturn(true, false, false, false));
        System.out.println(andParenStore(true, false, false, false));
        System.out.println(andParenIf(true, false, false, true));
        System.out.println(andParenReturn(true, false, false, true));
        System.out.println(andParenStore(true, false, false, true));
        System.out.println(andParenIf(true, false, true, false));
        System.out.println(andParenReturn(true, false, true, false));
        System.out.println(andParenStore(true, false, true, false));
        System.out.println(andParenIf(true, false, true, true));
        System.out.println(andParenReturn(true, false, true, true));
        System.out.println(andParenStore(true, false, true, true));
        System.out.println(andParenIf(true, true, false, false));
        System.out.println(andParenReturn(true, true, false, false));
        System.out.println(andParenStore(true, true, false, false));
        System.out.println(andParenIf(true, true, false, true));
        System.out.println(andParenReturn(true, true, false, true));
        System.out.println(andParenStore(true, true, false, true));
        System.out.println(andParenIf(true, true, true, false));
        System.out.println(andParenReturn(true, true, true, false));
        System.out.println(andParenStore(true, true, true, false));
        System.out.println(andParenIf(true, true, true, true));
        System.out.println(andParenReturn(true, true, true, true));
        System.out.println(andParenStore(true, true, true, true));
        System.out.println(notAndIf(false, false, false, false));
        System.out.println(notAndReturn(false, false, false, false));
        System.out.println(notAndStore(false, false, false, false));
        System.out.println(notAndIf(false, false, false, true));
        System.out.println(notAndReturn(false, false, false, true));
        System.out.println(notAndStore(false, false, false, true));
        System.out.println(notAndIf(false, false, true, false));
        System.out.println(notAndReturn(false, false, true, false));
        System.out.println(notAndStore(false, false, true, false));
        System.out.println(notAndIf(false, false, true, true));
        System.out.println(notAndReturn(false, false, true, true));
        System.out.println(notAndStore(false, false, true, true));
        System.out.println(notAndIf(false, true, false, false));
        System.out.println(notAndReturn(false, true, false, false));
        System.out.println(notAndStore(false, true, false, false));
        System.out.println(notAndIf(false, true, false, true));
        System.out.println(notAndReturn(false, true, false, true));
        System.out.println(notAndStore(false, true, false, true));
        System.out.println(notAndIf(false, true, true, false));
        System.out.println(notAndReturn(false, true, true, false));
        System.out.println(notAndStore(false, true, true, false));
        System.out.println(notAndIf(false, true, true, true));
        System.out.println(notAndReturn(false, true, true, true));
        System.out.println(notAndStore(false, true, true, true));
        System.out.println(notAndIf(true, false, false, false));
        System.out.println(notAndReturn(true, false, false, false));
        System.out.println(notAndStore(true, false, false, false));
        System.out.println(notAndIf(true, false, false, true));
        System.out.println(notAndReturn(true, false, false, true));
        System.out.println(notAndStore(true, false, false, true));
        System.out.println(notAndIf(true, false, true, false));
        System.out.println(notAndReturn(true, false, true, false));
        System.out.println(notAndStore(true, false, true, false));
        System.out.println(notAndIf(true, false, true, true));
        System.out.println(notAndReturn(true, false, true, true));
        System.out.println(notAndStore(true, false, true, true));
        System.out.println(notAndIf(true, true, false, false));
        System.out.println(notAndReturn(true, true, false, false));
        System.out.println(notAndStore(true, true, false, false));
        System.out.println(notAndIf(true, true, false, true));
        System.out.println(notAndReturn(true, true, false, true));
        System.out.println(notAndStore(true, true, false, true));
        System.out.println(notAndIf(true, true, true, false));
        System.out.println(notAndReturn(true, true, true, false));
        System.out.println(notAndStore(true, true, true, false));
        System.out.println(notAndIf(true, true, true, true));
        System.out.println(notAndReturn(true, true, true, true));
        System.out.println(notAndStore(true, true, true, true));
        System.out.println(ternaryIf(false, false, false, false));
        System.out.println(ternaryReturn(false, false, false, false));
        System.out.println(ternaryStore(false, false, false, false));
        System.out.println(ternaryIf(false, false, false, true));
        System.out.println(ternaryReturn(false, false, false, true));
        System.out.println(ternaryStore(false, false, false, true));
        System.out.println(ternaryIf(false, false, true, false));
        System.out.println(ternaryReturn(false, false, true, false));
        System.out.println(ternaryStore(false, false, true, false));
        System.out.println(ternaryIf(false, false, true, true));
        System.out.println(ternaryReturn(false, false, true, true));
        System.out.println(ternaryStore(false, false, true, true));
        System.out.println(ternaryIf(false, true, false, false));
        System.out.println(ternaryReturn(false, true, false, false));
        System.out.println(ternaryStore(false, true, false, false));
        System.out.println(ternaryIf(false, true, false, true));
        System.out.println(ternaryReturn(false, true, false, true));
        System.out.println(ternaryStore(false, true, false, true));
        System.out.println(ternaryIf(false, true, true, false));
        System.out.println(ternaryReturn(false, true, true, false));
        System.out.println(ternaryStore(false, true, true, false));
        System.out.println(ternaryIf(false, true, true, true));
        System.out.println(ternaryReturn(false, true, true, true));
        System.out.println(ternaryStore(false, true, true, true));
        System.out.println(ternaryIf(true, false, false, false));
        System.out.println(ternaryReturn(true, false, false, false));
        System.out.println(ternaryStore(true, false, false, false));
        System.out.println(ternaryIf(true, false, false, true));
        System.out.println(ternaryReturn(true, false, false, true));
        System.out.println(ternaryStore(true, false, false, true));
        System.out.println(ternaryIf(true, false, true, false));
        System.out.println(ternaryReturn(true, false, true, false));
        System.out.println(ternaryStore(true, false, true, false));
        System.out.println(ternaryIf(true, false, true, true));
        System.out.println(ternaryReturn(true, false, true, true));
        System.out.println(ternaryStore(true, false, true, true));
        System.out.println(ternaryIf(true, true, false, false));
        System.out.println(ternaryReturn(true, true, false, false));
        System.out.println(ternaryStore(true, true, false, false));
        System.out.println(ternaryIf(true, true, false, true));
        System.out.println(ternaryReturn(true, true, false, true));
        System.out.println(ternaryStore(true, true, false, true));
        System.out.println(ternaryIf(true, true, true, false));
        System.out.println(ternaryReturn(true, true, true, false));
        System.out.println(ternaryStore(true, true, true, false));
        System.out.println(ternaryIf(true, true, true, true));
        System.out.println(ternaryReturn(true, true, true, true));
        System.out.println(ternaryStore(true, true, true, true));
        System.out.println(ternaryAndIf(false, false, false, false));
        System.out.println(ternaryAndReturn(false, false, false, false));
        System.out.println(ternaryAndStore(false, false, false, false));
        System.out.println(ternaryAndIf(false, false, false, true));
        System.out.println(ternaryAndReturn(false, false, false, true));
        System.out.println(ternaryAndStore(false, false, false, true));
        System.out.println(ternaryAndIf(false, false, true, false));
        System.out.println(ternaryAndReturn(false, false, true, false));
        System.out.println(ternaryAndStore(false, false, true, false));
        System.out.println(ternaryAndIf(false, false, true, true));
        System.out.println(ternaryAndReturn(false, false, true, true));
        System.out.println(ternaryAndStore(false, false, true, true));
        System.out.println(ternaryAndIf(false, true, false, false));
        System.out.println(ternaryAndReturn(false, true, false, false));
        System.out.println(ternaryAndStore(false, true, false, false));
        System.out.println(ternaryAndIf(false, true, false, true));
        System.out.println(ternaryAndReturn(false, true, false, true));
        System.out.println(ternaryAndStore(false, true, false, true));
        System.out.println(ternaryAndIf(false, true, true, false));
        System.out.println(ternaryAndReturn(false, true, true, false));
        System.out.println(ternaryAndStore(false, true, true, false));
        System.out.println(ternaryAndIf(false, true, true, true));
        System.out.println(ternaryAndReturn(false, true, true, true));
        System.out.println(ternaryAndStore(false, true, true, true));
        System.out.println(ternaryAndIf(true, false, false, false));
        System.out.println(ternaryAndReturn(true, false, false, false));
        System.out.println(ternaryAndStore(true, false, false, false));
        System.out.println(ternaryAndIf(true, false, false, true));
        System.out.println(ternaryAndReturn(true, false, false, true));
        System.out.println(ternaryAndStore(true, false, false, true));
        System.out.println(ternaryAndIf(true, false, true, false));
        System.out.println(ternaryAndReturn(true, false, true, false));
        System.out.println(ternaryAndStore(true, false, true, false));
        System.out.println(ternaryAndIf(true, false, true, true));
        System.out.println(ternaryAndReturn(true, false, true, true));
        System.out.println(ternaryAndStore(true, false, true, true));
        System.out.println(ternaryAndIf(true, true, false, false));
        System.out.println(ternaryAndReturn(true, true, false, false));
        System.out.println(ternaryAndStore(true, true, false, false));
        System.out.println(ternaryAndIf(true, true, false, true));
        System.out.println(ternaryAndReturn(true, true, false, true));
        System.out.println(ternaryAndStore(true, true, false, true));
        System.out.println(ternaryAndIf(true, true, true, false));
        System.out.println(ternaryAndReturn(true, true, true, false));
        System.out.println(ternaryAndStore(true, true, true, false));
        System.out.println(ternaryAndIf(true, true, true, true));
        System.out.println(ternaryAndReturn(true, true, true, true));
        System.out.println(ternaryAndStore(true, true, true, true));
        System.out.println(nullTest(null, "s"));
        System.out.println(nullTest(null, null));
        System.out.println(nullTest("o", "s"));
        System.out.println(isString("ab"));
        System.out.println(isString("a"));
        System.out.println(isString(null));
        System.out.println(isString(Integer.valueOf(3)));
        System.out.println(instance(Integer.valueOf(3)));
        System.out.println(instance(Long.valueOf(3L)));
        System.out.println(instance("3"));
        System.out.println(longs(1L, 20L));
        System.out.println(longs(1L, 5L));
        System.out.println(longs(7L, 5L));
        System.out.println(longs(0L, 5L));
        System.out.println(doubles(2.0, 1.0));
        System.out.println(doubles(0.0, 1.0));
        System.out.println(doubles(Double.NaN, 1.0));
        System.out.println(doubles(0.0, 0.25));
        System.out.println(floats(0.5f));
        System.out.println(floats(1.5f));
        System.out.println(floats(2.5f));
    }
}
