// Local classes created only through local subclasses: the super class's
// captured values arrive through the subclasses' super calls, and its
// methods read them by the names of the variables they capture.
public class LocalSuperOnly {
    private final int scale;

    LocalSuperOnly(int scale) {
        this.scale = scale;
    }

    static String make(final String tag, final int n) {
        abstract class Base {
            abstract int extra();

            String show() {
                return tag + (n + extra());
            }
        }
        class One extends Base {
            int extra() {
                return 1;
            }
        }
        class Two extends Base {
            final int k;

            Two(int k) {
                this.k = k;
            }

            int extra() {
                return k * n;
            }
        }
        return new One().show() + " " + new Two(5).show();
    }

    String inside(final String s) {
        class Shape {
            String name() {
                return s + scale;
            }
        }
        class Square extends Shape {
            String name() {
                return "[" + super.name() + "]";
            }
        }
        return new Square().name();
    }

    public static void main(String[] args) {
        for (int i = 0; i < 3; i++)
            System.out.println(make("t" + i, i) + " " + new LocalSuperOnly(i * 4).inside("s" + i));
    }
}
