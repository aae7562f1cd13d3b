// A named local class whose constructor does work of its own: shown as a
// body at its creation, the class would lose its constructor and compute
// something else, so the method must come out as a listing until local
// classes are declared as such. The local classes that only capture
// variables stay bodies at their creation.
public class LocalCtor {
    static int doubled(int x) {
        class C {
            int v;

            C(int y) {
                v = y * 2;
            }

            int get() {
                return v;
            }
        }
        return new C(x).get();
    }

    static int captured(final int x) {
        class D {
            int get() {
                return x + 1;
            }
        }
        return new D().get();
    }

    public static void main(String[] args) {
        for (int x = -1; x <= 3; x++) {
            System.out.println(doubled(x) + " " + captured(x));
        }
    }
}
