// A top-level class whose own name holds a '$'.
public class A$B {
    private final int n;

    A$B(int n) {
        this.n = n;
    }

    int get() {
        return n + 1;
    }

    static String name() {
        return "ab";
    }
}
