// A switch on a String that ends the then-branch of an if with an else:
// without a default the switch's end is the jump over the else, which a
// string that matches no case reaches too. Also in a loop, with a default,
// with a case that falls through, with colliding hash codes, and the same
// for a switch on an int (ecj sends its breaks past the else too).
public class StringSwitchInIfBranch {
    static int plain(boolean c, String s) {
        int n = 0;
        if (c) {
            switch (s) {
            case "a":
                n = 1;
                break;
            case "b":
                n = 2;
            }
        } else {
            n = 3;
        }
        return n;
    }

    static int inLoop(boolean c, String[] words) {
        int n = 0;
        for (String s : words) {
            if (c) {
                switch (s) {
                case "a":
                    n += 1;
                    break;
                case "b":
                    n += 20;
                }
            } else {
                n += 300;
            }
        }
        return n;
    }

    static int withDefault(boolean c, String s) {
        int n = 0;
        if (c) {
            switch (s) {
            case "a":
                n = 1;
                break;
            case "b":
                n = 2;
                break;
            default:
                n = 5;
            }
        } else {
            n = 3;
        }
        return n;
    }

    static int fallsThrough(boolean c, String s) {
        int n = 0;
        if (c) {
            switch (s) {
            case "a":
                n = 1;
            case "b":
                n += 2;
            }
        } else {
            n = 3;
        }
        return n;
    }

    static String colliding(int k, String s) {
        StringBuilder out = new StringBuilder();
        if (k > 0) {
            switch (s) {
            case "Aa":
                out.append("Aa");
                break;
            case "BB":
                out.append("BB");
                break;
            case "c":
                out.append('c');
            }
        } else {
            out.append('-');
        }
        return out.append(k).toString();
    }

    static int onInt(boolean c, int k) {
        int n = 0;
        if (c) {
            switch (k) {
            case 1:
                n = 1;
                break;
            case 7:
                n = 2;
            }
        } else {
            n = 3;
        }
        return n;
    }

    static int onIntWithDefault(boolean c, int k) {
        int n = 0;
        if (c) {
            switch (k) {
            case 1:
                n = 1;
                break;
            case 7:
                n = 2;
                break;
            default:
                n = 5;
            }
        } else {
            n = 3;
        }
        return n;
    }

    public static void main(String[] args) {
        String[] inputs = {"a", "b", "c", "Aa", "BB", "z"};
        for (String s : inputs) {
            StringBuilder line = new StringBuilder(s).append(':');
            for (int k = 0; k < 2; k++) {
                boolean c = k == 1;
                line.append(' ').append(plain(c, s)).append(' ').append(withDefault(c, s)).append(' ')
                    .append(fallsThrough(c, s)).append(' ').append(colliding(k, s));
            }
            System.out.println(line);
        }
        for (int k = 0; k < 9; k += 3) {
            System.out.println(k + ": " + onInt(true, k) + " " + onInt(false, k) + " " + onIntWithDefault(true, k)
                + " " + onIntWithDefault(false, k) + " " + onInt(true, k - 2) + " " + onIntWithDefault(true, k + 1));
        }
        System.out.println(inLoop(true, inputs) + " " + inLoop(false, inputs) + " " + inLoop(true, new String[0]));
    }
}
