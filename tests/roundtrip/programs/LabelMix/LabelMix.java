// Labelled breaks out of switches, if-else chains and try bodies, and
// labelled blocks inside loops that a continue skips.
public class LabelMix {
    static String switchInBlock(int x) {
        String r = "";
        block: {
            switch (x % 4) {
            case 0:
                r = r + "zero";
                break block;
            case 1:
                r = r + "one";
                break;
            case 2:
                if (x > 5) {
                    r = r + "big";
                    break block;
                }
                r = r + "two";
                break;
            default:
                r = r + "other";
            }
            r = r + "-after";
        }
        return r + ".";
    }

    static int chainInLoop(int n) {
        int s = 0;
        outer:
        for (int i = 0; i < n; i++) {
            inner:
            {
                if (i % 5 == 0) {
                    s = s + 1;
                } else if (i % 5 == 1) {
                    break inner;
                } else if (i % 5 == 2) {
                    continue outer;
                } else if (s > 40) {
                    break outer;
                } else {
                    s = s + 3;
                }
                s = s * 2;
            }
            s = s + i;
        }
        return s;
    }

    static int tryInBlock(int x) {
        int r = 0;
        block: {
            try {
                if (x < 0) {
                    break block;
                }
                r = 100 / x;
            } catch (ArithmeticException e) {
                r = -1;
                break block;
            }
            r = r + 1000;
        }
        return r;
    }

    static int whileInBlock(int[] a) {
        int found = -1;
        search: {
            int i = 0;
            while (i < a.length) {
                if (a[i] == 7) {
                    found = i;
                    break search;
                }
                i++;
            }
            found = -100;
        }
        return found;
    }

    public static void main(String[] args) {
        for (int x = -2; x < 10; x++) {
            System.out.println(x + ": " + switchInBlock(x) + " " + chainInLoop(x) + " " + tryInBlock(x));
        }
        System.out.println(chainInLoop(30));
        System.out.println(whileInBlock(new int[] {1, 7, 3}) + " " + whileInBlock(new int[] {1, 2}));
    }
}
