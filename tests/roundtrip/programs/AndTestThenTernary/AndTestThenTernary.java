// A boolean value of && (or ecj's ||) whose later test holds a ?: and whose
// earlier test jumps to the value false (or true) of the outer ?:. Built on
// its last test alone, the outer ?: left the earlier test as an empty if
// (`if (a > b);` then the last test alone). The ?: waits until the tests
// are joined; an earlier test still landing inside its value fails it.
public class AndTestThenTernary {
    static boolean andXor(int a, int b) {
        return a > b && (b < 0 ^ a == b);
    }

    static boolean orAnd(int a, int b) {
        boolean r = a > b || (b < 0 & a == b);
        return r;
    }

    static boolean sameParts(String a, String b, int x, int y) {
        return a.equals(b)
            // the tests stand lines apart
            && (x < 0 ? -x : x) == y;
    }

    public static void main(String[] args) {
        int[] values = {-2, 0, 1, 5};
        for (int a : values) {
            StringBuilder line = new StringBuilder();
            for (int b : values) {
                line.append(andXor(a, b) ? 'T' : 'F').append(orAnd(a, b) ? 'T' : 'F').append(' ');
            }
            System.out.println(line);
        }
        String[] texts = {null, "", "x"};
        for (String s : texts) {
            System.out.println(sameParts("x", s == null ? "y" : s, -2, 2) + " " + sameParts("x", "x", 3, 2));
        }
    }
}
