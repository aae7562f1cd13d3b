// Constructors of private inner classes, whose hidden outer instance has no
// entry in javac's local variable table: their own locals stay locals.
public class PrivateInnerLoops {
    int base;

    PrivateInnerLoops(int base) {
        this.base = base;
    }

    private class Table {
        final int[] cells;

        Table(int size) {
            cells = new int[size];
            for (int i = 0; i < cells.length; i++)
                cells[i] = i * i + base;
        }
    }

    private class Sum {
        final long total;

        Sum(long from, int count) {
            long t = from;
            for (int k = 0; k < count; k++)
                t += k + base;
            total = t;
        }
    }

    private class Words {
        final String text;

        Words(String word) {
            String s = word + base;
            text = s.toUpperCase();
        }
    }

    public static void main(String[] args) {
        for (int b = 0; b < 3; b++) {
            PrivateInnerLoops outer = new PrivateInnerLoops(b);
            int[] cells = outer.new Table(b + 2).cells;
            StringBuilder line = new StringBuilder();
            for (int c : cells)
                line.append(c).append(' ');
            System.out.println(line.toString().trim());
            System.out.println(outer.new Sum(10L * b, b + 3).total);
            System.out.println(outer.new Words("w").text);
        }
    }
}
