// A boolean value of || whose later operand holds a ?: (or a boolean
// operator that javac compiles as one): the earlier test that jumps into the
// value true keeps its place.
public class TernaryInLaterTest {
    static boolean orPick(int a, int b) {
        return a > b || (b < 0 ? a : b) > 3;
    }

    static int choose(int a, int b) {
        return a > b || (b < 0 ^ a == b) ? 7 : 8;
    }

    static boolean blank(String s, boolean trim) {
        return s == null || (trim ? s.trim() : s).isEmpty();
    }

    public static void main(String[] args) {
        int[] values = {-2, 0, 1, 5};
        for (int a : values) {
            StringBuilder line = new StringBuilder();
            for (int b : values) {
                line.append(orPick(a, b) ? 'T' : 'F').append(choose(a, b)).append(' ');
            }
            System.out.println(line);
        }
        String[] texts = {null, "", "  ", "x"};
        for (String s : texts) {
            System.out.println(blank(s, true) + " " + blank(s, false));
        }
    }
}
