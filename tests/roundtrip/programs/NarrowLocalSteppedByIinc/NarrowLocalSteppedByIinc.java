// An int local that is also stored a value cast to byte, short or char:
// the compilers step only int locals with iinc (x += 100, x++), so the
// local must stay int and go on past the narrow range after the step.
public class NarrowLocalSteppedByIinc {
    static StringBuilder out = new StringBuilder();

    static void g(int v) {
        out.append(v).append(',');
    }

    // The narrowing store inside a call's argument, then x += 100.
    static void inCall(int n) {
        int x = 0;
        for (int i = 0; i < n; i++) {
            g(x = (byte) (x + 1));
            x += 100;
            out.append(x).append(' ');
        }
    }

    // The narrowing store as a statement, then x += 100 and an array store.
    static void asStatement(int n) {
        int[] arr = new int[n];
        int x = 0;
        for (int i = 0; i < n; i++) {
            x = (byte) (x + 1);
            x += 100;
            arr[i] = x;
        }
        out.append(java.util.Arrays.toString(arr)).append(' ');
    }

    // A short narrowing inside an expression, stepped by x++ afterwards.
    static void shortThenIncrements(int n) {
        int x = 32000;
        for (int i = 0; i < n; i++) {
            g(x = (short) (x + 300));
            x++;
            x++;
            out.append(x).append(' ');
        }
    }

    // A char narrowing inside an expression, the int value read as x++.
    static void charThenPostIncrement(int n) {
        int x = 65530;
        for (int i = 0; i < n; i++) {
            g(x = (char) (x + 3));
            g(x++);
            x -= 70000;
            out.append(x).append(' ');
        }
    }

    public static void main(String[] args) {
        for (int n = 0; n <= 4; n++) {
            out.setLength(0);
            inCall(n);
            asStatement(n);
            shortThenIncrements(n);
            charThenPostIncrement(n);
            System.out.println(n + ": " + out);
        }
    }
}
