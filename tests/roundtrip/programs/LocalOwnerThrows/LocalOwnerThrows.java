import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.io.StringReader;
import java.io.Reader;

// Locals declared with a wider type than the object created for them, whose
// calls are declared to throw a checked exception by the wider type only: the
// narrower created class's methods throw nothing, so a catch of the checked
// exception needs the local to keep the type the calls were made on.
public class LocalOwnerThrows {
    static int sum(byte[] d) {
        InputStream in = new ByteArrayInputStream(d);
        int total = 0;
        try {
            int b;
            while ((b = in.read()) >= 0) {
                total += b;
            }
        } catch (IOException e) {
            total = -1;
        }
        return total;
    }

    static int copy(byte[] d) {
        OutputStream out = new ByteArrayOutputStream();
        try {
            out.write(d);
            out.write(d.length);
        } catch (IOException e) {
            return -1;
        }
        return ((ByteArrayOutputStream) out).size();
    }

    static String letters(String s) {
        Reader r = new StringReader(s);
        StringBuilder sb = new StringBuilder();
        try {
            int c;
            while ((c = r.read()) >= 0) {
                if (Character.isLetter((char) c)) {
                    sb.append((char) c);
                }
            }
            r.close();
        } catch (IOException e) {
            sb.append('!');
        }
        return sb.toString();
    }

    // The narrower type is needed by one use, the wider one by another.
    static int mixed(byte[] d) {
        ByteArrayInputStream bin = new ByteArrayInputStream(d);
        int avail = bin.available();
        InputStream in = bin;
        try {
            return avail * 100 + in.read();
        } catch (IOException e) {
            return -2;
        }
    }

    public static void main(String[] args) {
        byte[][] inputs = { {}, { 1, 2, 3 }, { 7 } };
        for (byte[] d : inputs) {
            System.out.println(sum(d) + " " + copy(d) + " " + mixed(d));
        }
        String[] words = { "", "a1b2", "x y z" };
        for (String w : words) {
            System.out.println(letters(w));
        }
    }
}
