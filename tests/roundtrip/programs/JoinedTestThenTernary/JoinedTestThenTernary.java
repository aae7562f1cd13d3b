// A && / || chain joined into one condition before a later test that holds
// a ?: (javac's ^ of two comparisons, a boolean field or local among the
// tests): the joined chain and the later test make one condition. The
// chain was left apart from the later test, whose ?: then kept an
// undeclared temporary.
public class JoinedTestThenTernary {
    boolean flag;

    static boolean logic(int a, int b, boolean f) {
        return (a > b || f) && a != 0 || (b < 0 ^ a == b);
    }

    boolean fieldMix(int a, int b) {
        return (flag || a < b) && b != 0 || (a == 0 ^ flag);
    }

    static int pick(int a, int b, boolean f) {
        boolean g = a < 0;
        return (f && g || a == b) && (b > 0 ^ g) ? 1 : 2;
    }

    public static void main(String[] args) {
        int[] vals = {-1, 0, 1};
        StringBuilder sb = new StringBuilder();
        JoinedTestThenTernary t = new JoinedTestThenTernary();
        for (int a : vals) {
            for (int b : vals) {
                sb.append(logic(a, b, true) ? 'T' : 'F').append(logic(a, b, false) ? 'T' : 'F');
                t.flag = a > b;
                sb.append(t.fieldMix(a, b) ? 't' : 'f');
                t.flag = !t.flag;
                sb.append(t.fieldMix(a, b) ? 't' : 'f');
                sb.append(pick(a, b, true)).append(pick(a, b, false)).append(' ');
            }
            sb.append('\n');
        }
        System.out.print(sb);
    }
}
