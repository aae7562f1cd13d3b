// A top-level class whose name holds a '$' (A$B) and inner classes whose
// names hold one mid-name (In$ner, Stat$ic), used from here.
public class DollarClassNames {
    class In$ner {
        int v;

        In$ner(int v) {
            this.v = v + base;
        }
    }

    static class Stat$ic {
        static int twice(int n) {
            return 2 * n;
        }

        static class Deep$er {
            String tag(int n) {
                return "d" + n;
            }
        }
    }

    int base;

    DollarClassNames(int base) {
        this.base = base;
    }

    int make(int n) {
        In$ner i = new In$ner(n);
        return i.v;
    }

    public static void main(String[] args) {
        for (int n = 0; n < 3; n++) {
            A$B ab = new A$B(n);
            DollarClassNames d = new DollarClassNames(n * 10);
            System.out.println(ab.get() + " " + A$B.name() + " " + d.make(n) + " " + Stat$ic.twice(n) + " "
                    + new Stat$ic.Deep$er().tag(n));
        }
    }
}
