// Fields: instance and static initialisers and initialiser blocks, constant
// fields of every type (inlined by the compiler), several constructors with
// this(...) and super(...) chains, final fields, and field shadowing.
public class Fields extends Base {
    static final boolean Z = true;
    static final byte B = -7;
    static final short S = 1234;
    static final char C = '\u00e9';
    static final int I = 0x7fffffff;
    static final long L = -9223372036854775807L;
    static final float F = 1.5e-3f;
    static final double D = 6.02214076e23;
    static final String STR = "const\t\"quoted\"\n";
    static final float FNAN = Float.NaN;
    static final double DINF = Double.NEGATIVE_INFINITY;
    static final int COMPUTED = I / 3 + S;
    static final Integer BOXED = 99;

    static int counter;
    static final int[] TABLE;
    static String order = "";

    static {
        TABLE = new int[4];
        for (int i = 0; i < TABLE.length; i++) {
            TABLE[i] = i * i;
        }
        order += "static;";
    }

    int x = 5;
    final String name;
    long stamp = counter++;
    double ratio = x / 2.0;
    int shadow = 1;
    Object ref;

    {
        order += "instance " + x + ";";
    }

    Fields() {
        this("default");
        order += "noarg;";
    }

    Fields(String name) {
        this(name, 1);
        order += "name;";
    }

    Fields(String name, int x) {
        super(x * 10);
        this.name = name;
        this.x += x;
        order += "full;";
    }

    Fields(int x) {
        super(-1);
        name = "int";
        this.x = x;
    }

    String show() {
        int shadow = 2;
        return name + " " + x + " " + stamp + " " + ratio + " " + shadow + " " + this.shadow + " " + super.shadow + " " + base
                + " " + (ref == null);
    }

    public static void main(String[] args) {
        System.out.println(Z + " " + B + " " + S + " " + (int) C + " " + I + " " + L + " " + F + " " + D);
        System.out.println(STR + FNAN + " " + DINF + " " + COMPUTED + " " + BOXED);
        System.out.println(TABLE[3] + " " + order);
        Fields a = new Fields();
        Fields b = new Fields("b");
        Fields c = new Fields("c", 3);
        Fields d = new Fields(8);
        System.out.println(a.show());
        System.out.println(b.show());
        System.out.println(c.show());
        System.out.println(d.show());
        System.out.println(order + " " + counter + " " + Base.made);
    }
}

class Base {
    static int made;
    int shadow = 3;
    final int base;

    Base(int base) {
        this.base = base;
        made++;
        Fields.order += "base;";
    }
}
