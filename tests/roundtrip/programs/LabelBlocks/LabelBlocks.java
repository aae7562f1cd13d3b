// Labelled blocks left by a break from one and two blocks deep, with
// statements after the inner block that the outer break skips.
public class LabelBlocks {
    static String nested(int x) {
        String r = "start";
        done: {
            if (x < 0) {
                r += "-neg";
                break done;
            }
            inner: {
                if (x == 0) {
                    break inner;
                }
                r += "-pos";
                if (x > 10) {
                    break done;
                }
                r += "-small";
            }
            r += "-tail";
        }
        return r;
    }

    static int single(int x) {
        int r = 1;
        block: {
            if (x == 3) {
                break block;
            }
            r = r * 10;
            if (x > 5) {
                r = r + 7;
                break block;
            }
            r = r + x;
        }
        return r + 100;
    }

    static int inLoop(int n) {
        int s = 0;
        for (int i = 0; i < n; i++) {
            step: {
                if (i % 3 == 0) {
                    break step;
                }
                s = s + i;
                if (i % 4 == 0) {
                    break step;
                }
                s = s * 2;
            }
            s++;
        }
        return s;
    }

    public static void main(String[] args) {
        int[] inputs = {-4, 0, 1, 3, 7, 11, 50};
        for (int i = 0; i < inputs.length; i++) {
            int x = inputs[i];
            System.out.println(nested(x) + " " + single(x) + " " + inLoop(x));
        }
    }
}
