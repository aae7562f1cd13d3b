// Classes whose names hold a '$' that does not mark a member class: a
// member class named $Cell, one named Count$, and $Deep's member $Leaf.
public class Holder {
    public static class $Cell {
        public final int v;

        public $Cell(int v) {
            this.v = v;
        }

        public int twice() {
            return v * 2;
        }
    }

    public static class Count$ {
        public static int of(String s) {
            return s.length();
        }
    }

    public static class $Deep {
        public static class $Leaf {
            public String tag(int n) {
                return "leaf" + n;
            }
        }
    }
}
