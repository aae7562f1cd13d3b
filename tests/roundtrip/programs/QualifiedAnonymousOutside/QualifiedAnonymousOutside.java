// Anonymous subclasses of inner classes created through an explicit outer
// instance: of another top-level class (Store.Part), from static and
// instance methods, and of a member class of this one (Cell); Store itself
// creates them unqualified and through another instance.
public class QualifiedAnonymousOutside {
    final int bias;

    QualifiedAnonymousOutside(int bias) {
        this.bias = bias;
    }

    class Cell {
        final int n;

        Cell(int n) {
            this.n = n;
        }

        int value() {
            return n + bias;
        }
    }

    String fromInstance(Store other, final int k) {
        Store.Part p = other.new Part("i" + k) {
            String label() {
                return super.label() + (k + bias);
            }
        };
        return p.label();
    }

    static int cell(QualifiedAnonymousOutside q, final int add) {
        Cell c = q.new Cell(add * 2) {
            int value() {
                return super.value() + add;
            }
        };
        return c.value();
    }

    static String describe(Store other, final String tag) {
        Store.Part p = other.new Part("z") {
            String label() {
                return tag + super.label();
            }
        };
        return p.label();
    }

    static String plain(Store other) {
        Store.Part p = other.new Part("y" + other.name) {
        };
        return p.label();
    }

    public static void main(String[] args) {
        for (int i = 0; i < 3; i++) {
            Store s = new Store("s" + i);
            QualifiedAnonymousOutside q = new QualifiedAnonymousOutside(i * 100);
            System.out.println(describe(s, "t" + i) + " " + plain(s) + " " + q.fromInstance(s, i) + " " + cell(q, i)
                    + " " + s.own(i).label() + " " + s.through(new Store("o" + i)).label());
        }
    }
}
