// Assignments passed as arguments of overloaded methods: the argument has
// the variable's type, not the assigned value's. A char local that is only
// stepped inside calls and read as a number (ecj's code without variable
// names gives it no char use) must not pass an int to c(int).
public class AssignedArguments {
    static int total;
    static char mark;

    static String c(char c) {
        return "char:" + c;
    }

    static String c(int i) {
        return "int:" + i;
    }

    static String steps(char start) {
        char ch = start;
        StringBuilder sb = new StringBuilder();
        sb.append(c(ch++)).append(' ');
        sb.append(c(++ch)).append(' ');
        sb.append(c(ch += 2)).append(' ');
        long code = ch;
        return sb.append(code).append(' ').append(ch * 2).toString();
    }

    static String intTargets(char value) {
        int i;
        String first = c(i = value);
        String second = c(total = value);
        String third = c(mark = value);
        return first + " " + second + " " + third + " " + i;
    }

    public static void main(String[] args) {
        char[] starts = { 'A', 'x', '0' };
        for (char s : starts) {
            System.out.println(steps(s));
            System.out.println(intTargets(s));
        }
    }
}
