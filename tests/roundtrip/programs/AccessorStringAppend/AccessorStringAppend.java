import java.util.Arrays;

// `+=` on a private String field of another class of the nest: javac 8
// reaches it through an accessor that appends the operand, an instance
// field's or a static one's, used as a statement and as a value.
public class AccessorStringAppend {
    class Cell {
        private String text = "";
        private static final int LIMIT = 3;
    }

    static class Log {
        private static String all = "";
        private String last;
    }

    static String run(AccessorStringAppend outer, int n) {
        Cell c = outer.new Cell();
        Log log = new Log();
        c.text += n;
        c.text += 'c';
        c.text += "s" + n;
        c.text += (Object) null;
        c.text += Arrays.asList(n, n + 1);
        String value = c.text += n * 2.5;
        Log.all += c.text.length();
        log.last += Log.all += "|";
        return value + " " + c.text + " " + Log.all + " " + log.last + " " + Cell.LIMIT;
    }

    public static void main(String[] args) {
        AccessorStringAppend outer = new AccessorStringAppend();
        for (int n = 0; n < 3; n++)
            System.out.println(run(outer, n));
    }
}
