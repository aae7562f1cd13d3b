// A case group entered by falling out of the group before it and by a jump
// from that group's middle (javac sends the inner if's false branch straight
// to the next case), while a local of the earlier group's slot lives on in
// the next one.
public class CaseEntryFromMiddle {
    static String run(int n) {
        StringBuilder out = new StringBuilder();
        int state = 230;
        int steps = 0;
        double[] w = {1.5, -2, 3, 0.5};
        for (;;) {
            if (++steps > 10) {
                return out.append('!').toString();
            }
            switch (state) {
            case 230: {
                out.append('a');
                if (n % 2 == 0) {
                    if (n > 4) {
                        for (int i = 0; i < n; i++) {
                            out.append(i);
                        }
                        state = 720;
                        break;
                    }
                } else {
                    double sum = 0;
                    double best = -1;
                    for (int i = 0; i < w.length; i++) {
                        if (i == n) {
                            continue;
                        }
                        double t = w[i] * n;
                        sum += t;
                        best = Math.max(best, t);
                    }
                    out.append((int) sum).append('/').append((int) best);
                }
            }
            case 360: {
                double sum = steps * 0.5;
                out.append('b').append(sum);
                if (n-- > 2) {
                    state = 230;
                    break;
                }
            }
            case 720:
                return out.append('z').toString();
            default:
                return "?";
            }
        }
    }

    public static void main(String[] args) {
        for (int n = -1; n < 8; n++) {
            System.out.println(run(n));
        }
    }
}
