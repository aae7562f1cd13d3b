// Finally blocks that end in an if without else: javac sends the test of
// the copy after the try (and after each catch) straight to where the exit
// goto after the copy leads, the handler's test to its rethrow.
public class FinallyIfEnd {
    static StringBuilder log = new StringBuilder();

    static int f(int k) { return 10 / k; }

    static int plain(int k) {
        int r = 0;
        try {
            r = f(k);
        } finally {
            if (k > 5) log.append('p');
        }
        return r;
    }

    static void noValue(int k) {
        try {
            f(k);
        } finally {
            if (k > 1) log.append('n').append(k);
        }
    }

    static int withCatch(int k) {
        int r = 0;
        try {
            r = f(k);
        } catch (ArithmeticException e) {
            r = -1;
        } finally {
            if (r < 3) log.append('c');
        }
        return r;
    }

    static int inLoop(int n) {
        int sum = 0;
        for (int i = 0; i < n; i++) {
            try {
                sum += f(i);
            } catch (ArithmeticException e) {
                sum += 100;
            } finally {
                if (sum > 105) log.append('l').append(i);
            }
        }
        return sum;
    }

    public static void main(String[] args) {
        for (int k = 0; k < 8; k += 3) {
            log.setLength(0);
            String s;
            try {
                s = String.valueOf(plain(k));
            } catch (ArithmeticException e) {
                s = "ae";
            }
            try {
                noValue(k);
            } catch (ArithmeticException e) {
                s += "!";
            }
            System.out.println(k + " " + s + " " + withCatch(k) + " " + inLoop(k) + " " + log);
        }
    }
}
