// A loop in a switch case inside a loop: the inner loop's exit is the
// case's break, which javac sends straight to the outer loop's test. The
// cases after it stay cases of the switch.
public class SwitchCaseLoop {
    static int scan(int[] code) {
        int at = 0;
        int sum = 0;
        while (at < code.length) {
            int op = code[at];
            switch (op) {
            case 1: {
                int n = code[at + 1];
                at += 2;
                while (n-- > 0) {
                    sum += code[at];
                    at++;
                }
                break;
            }
            case 2:
                sum *= 2;
                at += 1;
                break;
            case 3:
            case 4:
                sum -= op;
                at += 2;
                break;
            default:
                throw new IllegalArgumentException("op " + op);
            }
        }
        return sum;
    }

    public static void main(String[] args) {
        int[][] programs = {{}, {2}, {1, 0, 2}, {1, 2, 5, 6, 2, 3, 9}, {4, 0, 1, 1, 7, 2}, {1, 1, 3, 5}};
        for (int k = 0; k < programs.length; k++) {
            int[] p = programs[k];
            try {
                System.out.println(p.length + " " + scan(p));
            } catch (RuntimeException e) {
                System.out.println(p.length + " " + e.getClass().getSimpleName() + " " + e.getMessage());
            }
        }
    }
}
