import java.io.IOException;

// Locals whose uses reach past the block of their first store: a value
// computed in a try and read after a catch that always leaves, a value
// stored in a do loop and read after it, a lookup kept past its try.
public class LocalScopes {
    static int size(int code) {
        if (code < 0)
            throw new IllegalArgumentException("negative " + code);
        return code * 3 + 1;
    }

    static String decode(int code) throws IOException {
        try {
            int dictionarySize = size(code);
            int usage = dictionarySize / 2;
            if (usage > 100)
                throw new IOException("too large " + usage);
            return "size " + dictionarySize;
        } catch (IllegalArgumentException ex) {
            throw new IOException(ex.getMessage());
        }
    }

    static double bisect(double lo, double hi, double target) {
        double m;
        int steps = 0;
        do {
            m = (lo + hi) / 2;
            if (m * m > target)
                hi = m;
            else
                lo = m;
            steps++;
        } while (hi - lo > 1e-6 && steps < 100);
        return m + steps / 1000.0;
    }

    static String method(String name) {
        java.lang.reflect.Method method;
        try {
            method = String.class.getMethod(name);
        } catch (NoSuchMethodException ex) {
            return "none " + name;
        }
        return method.getName() + "/" + method.getParameterCount();
    }

    public static void main(String[] args) {
        for (int code : new int[] {-2, 0, 5, 40, 100}) {
            try {
                System.out.println(decode(code));
            } catch (IOException e) {
                System.out.println("io " + e.getMessage());
            }
        }
        System.out.println(bisect(0, 4, 2));
        System.out.println(bisect(0, 10, 49));
        System.out.println(method("length"));
        System.out.println(method("nothing"));
        System.out.println(method("trim"));
    }
}
