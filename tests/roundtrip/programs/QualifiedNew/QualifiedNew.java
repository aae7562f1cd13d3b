// Creations of member classes with an explicit outer instance: a local, a
// call's result, an inner instance for a class two levels deep, another
// instance than `this` inside an instance method, `this` in a subclass of
// the outer class, and a null outer instance, which the creation rejects.
public class QualifiedNew {
    private final String name;

    QualifiedNew(String name) {
        this.name = name;
    }

    class Inner {
        final int k;

        Inner(int k) {
            this.k = k;
        }

        String show() {
            return name + k;
        }

        class Deeper {
            String show() {
                return "deep " + Inner.this.show();
            }
        }

        Deeper deeper() {
            return new Deeper();
        }
    }

    Inner own(int k) {
        return new Inner(k);
    }

    Inner other(QualifiedNew o, int k) {
        return o.new Inner(k);
    }

    static QualifiedNew make(String name) {
        return new QualifiedNew(name);
    }

    static class Sub extends QualifiedNew {
        Sub() {
            super("sub");
        }

        Inner mine() {
            return new Inner(9);
        }
    }

    public static void main(String[] args) {
        QualifiedNew a = new QualifiedNew("a");
        QualifiedNew b = make("b");
        for (int k = 0; k < 3; k++) {
            Inner first = a.new Inner(k);
            System.out.println(first.show());
            System.out.println(make("m").new Inner(k * 10).show());
            Inner.Deeper deeper = first.new Deeper();
            System.out.println(deeper.show());
            System.out.println(a.other(b, k).show() + " " + a.own(k).show() + " " + first.deeper().show());
        }
        System.out.println(new Sub().mine().show());
        QualifiedNew missing = args.length > 5 ? a : null;
        try {
            System.out.println(missing.new Inner(1).show());
        } catch (NullPointerException e) {
            System.out.println("null outer");
        }
    }
}
