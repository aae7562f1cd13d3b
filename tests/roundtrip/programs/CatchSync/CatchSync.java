import java.util.ArrayList;
import java.util.List;

// Catch variables, synchronized blocks, for-each loops and a string switch.
public class CatchSync {
    static final Object LOCK = new Object();

    static int parse(String s) {
        try {
            return Integer.parseInt(s);
        } catch (NumberFormatException e) {
            System.out.println("bad " + e.getMessage());
            return -1;
        }
    }

    static int unused(String s) {
        try {
            return Integer.parseInt(s);
        } catch (NumberFormatException e) {
            return 0;
        }
    }

    static long wide(long a, long b, long c) {
        try {
            return a / b;
        } catch (ArithmeticException e) {
            return c;
        }
    }

    static int locked(int x) {
        synchronized (LOCK) {
            return x + 1;
        }
    }

    static int loops(int[] ints, String[] strings, List<String> list) {
        int total = 0;
        for (int v : ints)
            total += v;
        for (String s : strings)
            total += s.length();
        for (int i = 0; i < 2; i++) {
            for (String s : list)
                total += s.length() * i;
        }
        return total;
    }

    static int choose(String key) {
        int i = key.length();
        switch (key) {
        case "one":
            return i + 1;
        case "two":
            return i + 2;
        default:
            return i;
        }
    }

    public static void main(String[] args) {
        System.out.println(parse("12") + " " + parse("x") + " " + unused("y"));
        System.out.println(wide(7, 2, 9) + " " + wide(7, 0, 9));
        System.out.println(locked(4));
        List<String> list = new ArrayList<String>();
        list.add("ab");
        System.out.println(loops(new int[] {1, 2}, new String[] {"xyz"}, list));
        System.out.println(choose("one") + " " + choose("two") + " " + choose("three"));
    }
}
