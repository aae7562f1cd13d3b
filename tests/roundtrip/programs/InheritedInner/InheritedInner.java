// Inner classes inherited from a super class of another file, created
// without a qualifier (the outer instance is this or an enclosing this) in
// field initialisers, constructors, methods and an anonymous class, and
// with one (another instance, from a static method).
public class InheritedInner extends Base {
    private Base.Part first = new Base.Part("f");
    private Part second;
    private Part third;
    private final Pair pair = new Pair("p", 3);

    InheritedInner(String name, int n) {
        super(name);
        second = new Part("s" + n);
        if (n > 1)
            third = new Pair("t", n);
        else
            third = new Part("u");
    }

    InheritedInner(int n) {
        this("c" + n, n);
        second = new Base.Pair("r", n + 1);
    }

    class Mine extends Part {
        Mine(int n) {
            super("k" + n);
        }
    }

    // A private inner class that extends its outer class: an unqualified
    // creation inside it passes this, not the enclosing instance.
    private class Narrow extends InheritedInner {
        final int depth;

        Narrow(int depth) {
            super("n" + depth, depth);
            this.depth = depth;
        }

        Narrow deeper() {
            return new Narrow(depth + 1);
        }

        Narrow wider() {
            return InheritedInner.this.new Narrow(depth + 10);
        }

        String where() {
            return name + "/" + InheritedInner.this.name + "/" + depth;
        }
    }

    String narrow(int n) {
        Narrow a = new Narrow(n);
        return a.where() + " " + a.deeper().where() + " " + a.deeper().deeper().where() + " " + a.wider().where()
                + " " + a.deeper().wider().where();
    }

    String describe(Base other) {
        Part mine = new Part("m");
        Part theirs = other.new Part("o");
        Runnable r = new Runnable() {
            public void run() {
                third = new Part("a" + made);
            }
        };
        r.run();
        Part anon = new Part("n") {
            @Override
            public String show() {
                return "<" + super.show() + ">";
            }
        };
        return new Mine(made).show() + " " + anon.show() + " " + first.show() + " " + second.show() + " " + third.show() + " " + pair.show() + " " + mine.show()
                + " " + theirs.show();
    }

    static String make(Base b, int n) {
        Base.Part p = b.new Pair("q", n);
        return p.show();
    }

    public static void main(String[] args) {
        for (int n = 0; n < 4; n++) {
            InheritedInner a = new InheritedInner("x", n);
            InheritedInner b = new InheritedInner(n);
            System.out.println(a.describe(b));
            System.out.println(a.narrow(n) + " " + b.narrow(-n));
            System.out.println(make(a, n) + " " + make(b, -n));
        }
    }
}
