import java.io.ByteArrayInputStream;
import java.io.IOException;
import java.io.InputStream;

// Loops entered by a jump to their test (ecj's while and for loops), with
// and without an assignment in the test, where the loop is followed by a
// jump out of the enclosing statement: the body must not run before the
// first test.
public class LoopEnteredAtTest {
    static InputStream open(byte[] data) {
        return new ByteArrayInputStream(data);
    }

    static int plain(byte[] data) throws IOException {
        InputStream in = open(data);
        int sum = 0;
        int b;
        while ((b = in.read()) >= 0)
            sum += b;
        return sum;
    }

    static int inTry(byte[] data) {
        int sum = 0;
        try {
            InputStream in = open(data);
            int b;
            while ((b = in.read()) >= 0)
                sum += b * 2;
        } catch (IOException e) {
            sum = -1;
        }
        return sum;
    }

    static int inFinally(byte[] data) throws IOException {
        int sum = 0;
        InputStream in = open(data);
        try {
            int b;
            while ((b = in.read()) > 1)
                sum += b;
        } finally {
            sum += 100;
        }
        return sum;
    }

    static int resourceAssign(byte[] data) throws IOException {
        int sum = 0;
        try (InputStream in = open(data)) {
            int b;
            while ((b = in.read()) >= 0)
                sum += b;
        }
        return sum;
    }

    static int resourceTest(byte[] data) throws IOException {
        int sum = 0;
        try (InputStream in = open(data)) {
            while (in.available() > 0)
                sum += in.read() + 10;
        }
        return sum;
    }

    static int resourceFor(byte[] data) throws IOException {
        int sum = 0;
        try (InputStream in = open(data)) {
            for (int i = 0; i < data.length - 1; i++)
                sum += in.read() * 3;
        }
        return sum;
    }

    static int resourceInLoop(byte[] data, int rounds) throws IOException {
        int sum = 0;
        for (int r = 0; r < rounds; r++) {
            try (InputStream in = open(data)) {
                int b;
                while ((b = in.read()) >= 0)
                    sum += b + r;
            }
        }
        return sum;
    }

    static int lastCase(byte[] data, int k) throws IOException {
        InputStream in = open(data);
        int sum = 0;
        switch (k) {
        case 0:
            sum = -5;
            break;
        default:
            int b;
            while ((b = in.read()) >= 0)
                sum += b;
            break;
        }
        return sum;
    }

    static final Object LOCK = new Object();

    static int locked(byte[] data) throws IOException {
        InputStream in = open(data);
        int sum = 0;
        synchronized (LOCK) {
            int b;
            while ((b = in.read()) >= 0)
                sum += b * 5;
        }
        return sum;
    }

    static int labelled(byte[] data, boolean skip) throws IOException {
        InputStream in = open(data);
        int sum = 0;
        done: {
            if (skip)
                break done;
            int b;
            while ((b = in.read()) >= 0)
                sum += b;
        }
        return sum + 1;
    }

    static int nested(int[][] rows) {
        int sum = 0;
        for (int r = 0; r < rows.length; r++) {
            int i = 0;
            int v;
            while ((v = rows[r][i++]) != 0)
                sum += v * (r + 1);
        }
        return sum;
    }

    public static void main(String[] args) throws IOException {
        byte[][] inputs = {{}, {1, 2, 3}, {5, 1, 7}, {3}};
        for (byte[] in : inputs) {
            System.out.println(plain(in) + " " + inTry(in) + " " + inFinally(in) + " " + resourceAssign(in) + " "
                               + resourceTest(in) + " " + resourceFor(in) + " " + resourceInLoop(in, 2) + " "
                               + lastCase(in, 0) + " " + lastCase(in, 1) + " " + locked(in) + " "
                               + labelled(in, false) + " " + labelled(in, true));
        }
        System.out.println(nested(new int[][] {{1, 2, 0}, {3, 0}, {0}}));
    }
}
