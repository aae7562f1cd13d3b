// Field initialisers and initializer blocks that the compiler copies into
// constructors and the static initializer.
import java.util.ArrayList;
import java.util.List;

public class Init {
    static final List<String> L = new ArrayList<String>();
    static int a = 1;
    static int b = a + 1;
    static String U = "u";
    static String T = U.toUpperCase();

    static {
        System.out.println("static " + a + " " + b);
        a = 5;
        L.add("x");
    }

    static final int N = L.size();

    int x = 3;
    String s = "a";
    int[] array = {1, 2, 3};
    int y;

    {
        x = 7;
    }

    Init() {
        y = 1;
    }

    Init(int k) {
        y = k;
    }

    Init(String t) {
        this(t.length());
        s = t;
    }

    Init(long v, String t) {
        y = calc(t) + (int) v;
    }

    int calc(String t) {
        return t.length() * 2;
    }

    int after = 9;

    public String toString() {
        return x + " " + s + " " + array.length + " " + y + " " + after;
    }

    public static void main(String[] args) {
        System.out.println(new Init());
        System.out.println(new Init(4));
        System.out.println(new Init("five"));
        System.out.println(new Init(6L, "seven"));
        System.out.println(a + " " + b + " " + N + " " + T + " " + U);
    }
}
