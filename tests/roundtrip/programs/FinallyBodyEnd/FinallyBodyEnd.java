// Jumps to the normal end of a try block with a finally: the break of the
// last switch case lands on the finally copy that ends the block.
public class FinallyBodyEnd {
    static StringBuilder log = new StringBuilder();

    static void lastCaseBreaks(int a) {
        log.append('<');
        try {
            int k = a % 5;
            switch (k) {
                case 0:
                case 4:
                    throw new IllegalStateException("state " + k);
                case 1:
                case 2:
                    log.append(k * 7);
                    log.append('.');
                    break;
                default:
            }
        } finally {
            log.append('>');
            log.append(a);
        }
    }

    static int caseBreaksWithCatch(int a) {
        int r = 0;
        try {
            switch (a % 3) {
                case 0:
                    r = 10 / (a - 3);
                    break;
                case 1:
                    r = a * 2;
                    break;
            }
        } catch (ArithmeticException e) {
            r = -1;
        } finally {
            log.append(r);
        }
        return r;
    }

    public static void main(String[] args) {
        for (int a = 0; a < 7; a++) {
            log.setLength(0);
            try {
                lastCaseBreaks(a);
            } catch (IllegalStateException e) {
                log.append(e.getMessage());
            }
            System.out.println(log);
            log.setLength(0);
            System.out.println(caseBreaksWithCatch(a) + " " + log);
        }
    }
}
