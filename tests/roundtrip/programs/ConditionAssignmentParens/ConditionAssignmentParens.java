// A boolean assignment that is the whole condition of an if, while, do or
// for statement, and the same assignment as an operand of !, &&, || and ?:.
public class ConditionAssignmentParens {
    private boolean flag;
    private int calls;

    boolean step(int v) {
        calls++;
        return v % 3 != 0;
    }

    static String run(int n) {
        ConditionAssignmentParens p = new ConditionAssignmentParens();
        StringBuilder out = new StringBuilder();
        boolean b;
        if (b = p.step(n))
            out.append('i');
        if (p.flag = n > 2)
            out.append('f');
        int k = n;
        while (b = k > 0) {
            out.append('w');
            k -= 2;
        }
        out.append(b);
        int j = 0;
        do {
            j++;
        } while (b = j < n);
        out.append(j);
        for (int i = 0; b = p.step(i + n) && i < 4; i++)
            out.append('l');
        if (!(b = p.step(n + 1)))
            out.append('!');
        if ((b = p.step(n + 2)) && n > 1)
            out.append('&');
        if (n < 2 || (b = p.step(n * 2)))
            out.append('|');
        out.append((b = p.step(n - 1)) ? 'y' : 'n');
        return out.append(' ').append(b).append(' ').append(p.flag).append(' ').append(p.calls).toString();
    }

    public static void main(String[] args) {
        for (int n = 0; n < 7; n++)
            System.out.println(run(n));
    }
}
