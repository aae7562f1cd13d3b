public class LocalClasses {
    // Local classes: constructors, a field initialiser, captured variables,
    // an outer field, two classes of one name, creation in a loop.
    public static void main(String[] args) {
        LocalClasses o = new LocalClasses();
        for (int i = 1; i <= 3; i++) {
            System.out.println(boxes(i * 1.5, "#" + i));
            System.out.println(o.counter(i));
            System.out.println(names(i));
        }
    }

    static String boxes(double side, String suffix) {
        class Box { private final double w; private double h = 2.0; Box(double w) { this.w = w; } Box(double w, double h) { this(w); this.h = h; } String describe() { return w * h + suffix; } }
        return new Box(side).describe() + "|" + new Box(side, 3.0).describe();
    }

    // An instance method's local class reads the outer instance's field and
    // two captured locals; it is created once and used after its creation
    // statement.
    String counter(int step) {
        int limit = step * 3;
        class Item { int value; boolean tick() { value += step + base; return value < limit; } }
        Item c = new Item();

        int ticks = 1;
        while (c.tick())
            ticks++;
        return ticks + ":" + c.value;
    }

    static String names(int n) {
        class Item { final String text; Item(int i) { text = "item" + i; } }
        String out = "";
        for (int i = 0; i < n; i++) {
            out += new Item(i).text;
        }
        return out;
    }

    private int base = 1;
}
