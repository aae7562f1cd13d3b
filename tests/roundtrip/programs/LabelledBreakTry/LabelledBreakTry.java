// A labelled break out of a loop inside a try without finally, from a loop
// around the try: the break leaves the outer loop, not only the try.
public class LabelledBreakTry {
    static int f(int n) {
        int count = 0;
        outer:
        for (int i = 0; i < n; i++) {
            try {
                for (int j = 0; j < n; j++) {
                    count++;
                    if (i + j == 3) break outer;
                    if (j == 7) throw new IllegalStateException();
                }
            } catch (IllegalStateException e) {
                count += 100;
            }
            count += 10;
        }
        return count;
    }
    public static void main(String[] a) { for (int n = 0; n < 9; n++) System.out.println(f(n)); }
}
