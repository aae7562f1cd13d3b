// finally blocks that declare their own variables: javac gives each copy
// of the block (before a return, at the end of the try and of each catch,
// in the handler) other slots for them.
public class FinallyLocals {
    static int log;

    static int returns(int a) {
        try {
            if (a == 1) {
                return 10;
            }
            a++;
        } finally {
            int k = a * 2;
            log += k;
        }
        return a;
    }

    static String withCatch(int a) {
        String s = "s";
        try {
            s += 10 / a;
        } catch (ArithmeticException e) {
            s += "div";
        } finally {
            String t = s + "!";
            int n = t.length();
            log += n;
        }
        return s;
    }

    static int inLoop(int n) {
        int sum = 0;
        for (int i = 0; i < n; i++) {
            try {
                if (i == 3) {
                    break;
                }
                sum += i;
            } finally {
                long w = (long) i * 100;
                log += (int) (w % 7);
            }
        }
        return sum;
    }

    static int outerAssigned(int a) {
        int x = 0;
        try {
            a += 3;
        } finally {
            int y = a + 1;
            x = y * 2;
        }
        return x + a;
    }

    public static void main(String[] args) {
        for (int a = 0; a < 4; a++) {
            log = 0;
            System.out.println(returns(a) + " " + log);
            log = 0;
            System.out.println(withCatch(a) + " " + log);
            log = 0;
            System.out.println(inLoop(a + 2) + " " + log);
            log = 0;
            System.out.println(outerAssigned(a) + " " + log);
        }
    }
}
