// Labelled blocks that no statement closes: the breaks land on the
// statement after the block, which a string concatenation or a creation
// starts; nested blocks, a block inside a loop body, a block whose break
// leaves a loop and a switch.
public class LabelEnds {
    static String nested(int x) {
        String r = "";
        done: {
            r = r + "a";
            inner: {
                if (x < 0) {
                    break inner;
                }
                r = r + "b";
                if (x > 10) {
                    break done;
                }
                r = r + "c";
            }
            r = r + "-tail";
        }
        return r + "/" + x;
    }

    static StringBuilder creation(int x) {
        StringBuilder b = null;
        block: {
            if (x % 3 == 0) {
                break block;
            }
            x = x * 7;
            if (x > 40) {
                break block;
            }
            x = x + 1;
        }
        b = new StringBuilder("v");
        b.append(x);
        return b;
    }

    static int inLoop(int[] a) {
        int s = 0;
        for (int i = 0; i < a.length; i++) {
            skip: {
                for (int j = 0; j < i; j++) {
                    if (a[j] == a[i]) {
                        break skip;
                    }
                }
                s += a[i];
            }
            s = s * 3 % 1000;
        }
        return s;
    }

    static String inSwitch(int k, int n) {
        String r = "<";
        found: {
            switch (k) {
            case 0:
                int i = 0;
                while (i < n) {
                    if (i * i > n) {
                        r = r + "sq" + i;
                        break found;
                    }
                    i++;
                }
                r = r + "none";
                break;
            case 1:
                r = r + "one";
                break found;
            default:
                r = r + "d";
            }
            r = r + "!";
        }
        return r + ">";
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
        return r * 2;
    }

    public static void main(String[] args) {
        for (int x = -3; x < 16; x += 2) {
            System.out.println(nested(x) + " " + creation(x) + " " + inSwitch(x % 3 < 0 ? -x % 3 : x % 3, x)
                + " " + tryInBlock(x) + " " + tryInBlock(x + 3));
        }
        System.out.println(inLoop(new int[] {1, 2, 1, 3, 2, 5}) + " " + inLoop(new int[] {}) + " "
            + inLoop(new int[] {4, 4, 4}));
    }
}
