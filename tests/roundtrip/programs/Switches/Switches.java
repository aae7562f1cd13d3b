// Switches: on int (dense and sparse), char, byte, string (with colliding
// hashes such as "Aa" and "BB"), enum, with fall-through, a default in the
// middle, nested switches and switches inside loops with break and continue.
public class Switches {
    enum Dir { NORTH, EAST, SOUTH, WEST }

    static String dense(int i) {
        switch (i) {
            case 0: return "zero";
            case 1: return "one";
            case 2:
            case 3: return "two-three";
            case 4: return "four";
            default: return "many";
        }
    }

    static int sparse(int i) {
        int r = 0;
        switch (i) {
            case -1000: r = 1; break;
            case 7: r = 2;
            case 70000: r += 3; break;
            case Integer.MAX_VALUE: r = 4; break;
            case Integer.MIN_VALUE: r = 5;
        }
        return r;
    }

    static String middleDefault(char c) {
        String s = "";
        switch (c) {
            case 'a':
                s += "a";
            default:
                s += "d";
            case 'z':
                s += "z";
                break;
            case '\n':
                s += "nl";
        }
        return s;
    }

    static int strings(String s) {
        switch (s) {
            case "Aa": return 1;
            case "BB": return 2;
            case "AaAa": return 3;
            case "BBBB": return 4;
            case "AaBB": return 5;
            case "": return 6;
            case "hello":
            case "world": return 7;
            default: return -1;
        }
    }

    static String stringFallThrough(String s) {
        StringBuilder b = new StringBuilder();
        switch (s) {
            case "x":
                b.append("x");
            case "y":
                b.append("y");
                break;
            default:
                b.append("?");
        }
        return b.toString();
    }

    static String enums(Dir d) {
        switch (d) {
            case NORTH: return "up";
            case SOUTH: return "down";
            default: return "side " + d.ordinal();
        }
    }

    static int enumNoDefault(Dir d) {
        int r = -1;
        switch (d) {
            case EAST: r = 1; break;
            case WEST: r = 3; break;
        }
        return r;
    }

    static String nested(int a, int b) {
        switch (a) {
            case 1:
                switch (b) {
                    case 1: return "1/1";
                    case 2: break;
                    default: return "1/?";
                }
                return "1/2";
            case 2:
                switch ("k" + b) {
                    case "k1": return "2/k1";
                    default: break;
                }
            default:
                return "?/" + b;
        }
    }

    static String inLoop(int[] xs) {
        StringBuilder b = new StringBuilder();
        loop:
        for (int x : xs) {
            switch (x % 4) {
                case 0: continue;
                case 1: b.append('a'); break;
                case 2: b.append('b');
                case 3: b.append('c'); break;
                default: break loop;
            }
            b.append(',');
        }
        int i = 0;
        while (i < 6) {
            switch (i++) {
                case 2: continue;
                case 4: b.append('!');
            }
            b.append(i);
        }
        return b.toString();
    }

    static int bytes(byte b, short s) {
        switch (b) {
            case -1: return 10;
            case 127: return 20;
        }
        switch (s) {
            case 300: return 30;
            case -300: return 40;
        }
        return 0;
    }

    static int empty(int i) {
        switch (i) {
        }
        switch (i) {
            default:
                i++;
        }
        return i;
    }

    static int trace;

    static int defaultFirst(int x) {
        int r = 0;
        switch (x) {
            default:
                r = 9;
                break;
            case 3:
                r = 3;
            case 5:
                r += 5;
        }
        return r;
    }

    static int loopContinue(int x) {
        int steps = 0;
        int total = 0;
        while (steps < 3) {
            steps++;
            switch (x) {
                case 1:
                    total += 1;
                    continue;
                case 2:
                    total += 10;
                    break;
                case 3:
                    total += 100;
            }
            total += 1000;
        }
        return total;
    }

    static int conditionalBreak(int x, boolean c) {
        int r = 0;
        switch (x) {
            case 1:
                if (c) {
                    break;
                }
                r += 1;
            case 2:
                r += 10;
        }
        return r;
    }

    static void returnInCase(int x) {
        switch (x) {
            case 1:
                return;
            case 2:
                trace += 2;
                break;
            default:
                trace += 3;
        }
        trace += 100;
    }

    public static void main(String[] args) {
        for (int i = -1; i < 7; i++) {
            System.out.print(dense(i) + " ");
        }
        System.out.println();
        int[] ks = {-1000, 7, 70000, Integer.MAX_VALUE, Integer.MIN_VALUE, 3};
        for (int k : ks) {
            System.out.print(sparse(k) + " ");
        }
        System.out.println();
        System.out.println(middleDefault('a') + " " + middleDefault('b') + " " + middleDefault('z') + " " + middleDefault('\n'));
        String[] ss = {"Aa", "BB", "AaAa", "BBBB", "AaBB", "BBAa", "", "hello", "world", "other"};
        for (String s : ss) {
            System.out.print(strings(s) + " ");
        }
        System.out.println();
        System.out.println(stringFallThrough("x") + stringFallThrough("y") + stringFallThrough("z"));
        for (Dir d : Dir.values()) {
            System.out.print(enums(d) + "/" + enumNoDefault(d) + " ");
        }
        System.out.println();
        System.out.println(nested(1, 1) + nested(1, 2) + nested(1, 3) + nested(2, 1) + nested(2, 5) + nested(3, 3));
        System.out.println(inLoop(new int[] {1, 2, 3, 4, 5, -1, 6}));
        System.out.println(bytes((byte) -1, (short) 0) + bytes((byte) 127, (short) 0) + bytes((byte) 0, (short) 300)
                + bytes((byte) 0, (short) -300) + bytes((byte) 0, (short) 1));
        System.out.println(empty(4));
        for (int x = 1; x <= 4; x++) {
            System.out.println(defaultFirst(x + 1));
            System.out.println(loopContinue(x));
            System.out.println(conditionalBreak(x, true));
            System.out.println(conditionalBreak(x, false));
            returnInCase(x);
            System.out.println(trace);
        }
    }
}
