// An endless loop around a switch whose default leaves the loop: a throw
// inside the loop, or a labelled break to the code after it.
public class SwitchLeavesLoop {
    static int k;

    static int next() {
        return (k++ % 5) - 1;
    }

    static int read() {
        while (true) {
            final int r = next();
            switch (r) {
                case 1:
                    return 10;
                case -1:
                    return -1;
                case 0:
                    continue;
                default:
                    throw new IllegalStateException("bad " + r);
            }
        }
    }

    static String leave(int start) {
        int i = start;
        String s = "";
        outer:
        while (true) {
            i++;
            switch (i % 4) {
                case 0:
                    s += "a";
                    continue;
                case 1:
                    s += "b";
                    continue;
                default:
                    break outer;
            }
        }
        return s + i;
    }

    // The last case that stays in the loop ends in an if-else, and two
    // labels share the case that leaves it.
    static String mixed(int start) {
        int i = start;
        String s = "";
        while (true) {
            i++;
            switch (i % 5) {
                case 0:
                    s += "z";
                    continue;
                case 1:
                    if (s.length() > 2)
                        s += "L";
                    else
                        s += "s";
                    continue;
                case 3:
                default:
                    return s + i;
            }
        }
    }

    public static void main(String[] args) {
        for (int n = 0; n < 8; n++) {
            try {
                System.out.println(read());
            } catch (IllegalStateException e) {
                System.out.println(e.getMessage());
            }
        }
        for (int start = 0; start < 6; start++) {
            System.out.println(leave(start));
            System.out.println(mixed(start));
        }
    }
}
