// A local array reassigned inside a chained store (field = local = new
// array) and then indexed: its type comes from every store and every use.
public class ArrayLocalStores {
    static class Saved {
        int value;
    }

    private Saved[] saved = new Saved[1];
    private int count;
    private boolean shared;

    Saved obtain() {
        Saved[] fields = saved;
        int n = count;
        if (n == fields.length || shared) {
            Saved[] grown = new Saved[n == fields.length ? n * 2 : fields.length];
            System.arraycopy(fields, 0, grown, 0, n);
            saved = fields = grown;
            shared = false;
        }
        Saved s = fields[n];
        if (s == null) {
            s = fields[n] = new Saved();
        }
        count = n + 1;
        return s;
    }

    static String chars(String text) {
        char[] buf = new char[2];
        char[] last;
        int used = 0;
        for (int i = 0; i < text.length(); i++) {
            if (used == buf.length) {
                last = buf;
                buf = last = java.util.Arrays.copyOf(last, used * 2);
            }
            buf[used++] = text.charAt(i);
        }
        return new String(buf, 0, used) + buf.length;
    }

    public static void main(String[] args) {
        ArrayLocalStores a = new ArrayLocalStores();
        for (int i = 0; i < 5; i++) {
            Saved s = a.obtain();
            s.value = i * i;
            System.out.println(i + " " + a.saved.length + " " + s.value);
        }
        a.shared = true;
        System.out.println(a.obtain().value + " " + a.saved.length);
        System.out.println(chars("") + " " + chars("abc") + " " + chars("abcdefgh"));
    }
}
