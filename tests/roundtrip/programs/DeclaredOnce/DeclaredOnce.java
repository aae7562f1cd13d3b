import java.io.StringWriter;
import java.io.PrintWriter;

// Locals declared once where they live: hoisted before a branch, assigned in
// every branch of an if chain, living across a try and its catch, a loop
// counter used after its loop and by a later loop.
public class DeclaredOnce {
    static int grow(int[] buf, int count, int extra) {
        int newcount = count + extra;
        if (newcount > buf.length) {
            int newBufferSize = newcount;
            if (newBufferSize < buf.length * 2) {
                newBufferSize = buf.length * 2;
            }
            return newBufferSize;
        }
        return buf.length;
    }

    static int chain(int n) {
        int g;
        if (n < 0) {
            g = -1;
        } else if (n == 0) {
            g = 0;
        } else if (n < 10) {
            g = 1;
        } else {
            g = 2;
        }
        return g * 10 + n;
    }

    static String trace(int n) {
        StringWriter writer;
        try {
            writer = new StringWriter(16);
            PrintWriter p = new PrintWriter(writer);
            p.print(10 / n);
            p.flush();
        } catch (ArithmeticException e) {
            writer = new StringWriter();
            writer.write("div");
        }
        return writer.toString();
    }

    static int counter(int[] xs, int v) {
        int k;
        for (k = 0; k < xs.length; k++) {
            if (xs[k] == v) {
                break;
            }
        }
        int found = k;
        for (k = 0; k < 2; k++) {
            found += k;
        }
        return found;
    }

    static int ternary(int n) {
        int r = n > 3 ? n * 2 : n - 1;
        if (n > 1) {
            r += 100;
        }
        return r;
    }

    public static void main(String[] args) {
        for (int n = -1; n < 12; n += 3) {
            System.out.println(grow(new int[4], 3, n) + " " + chain(n) + " " + trace(n) + " " + ternary(n)
                    + " " + counter(new int[] {1, 2, 3, 4}, n));
        }
    }
}
