public class CatchBreakThenTail {
    static int calls;

    static int step(int v) {
        calls++;
        if (v % 3 == 0) throw new IllegalStateException("v" + v);
        return v * 2;
    }

    static String run(int n, int stop) {
        StringBuilder sb = new StringBuilder();
        int i = 0;
        while (i < n) {
            try {
                sb.append(step(i)).append(',');
            } catch (IllegalStateException e) {
                if (i >= stop) break;
                sb.append('x');
            }
            sb.append(';');
            i++;
        }
        return sb.toString() + "|" + i;
    }

    static String nested(int n, int stop) {
        StringBuilder sb = new StringBuilder();
        int i = 0;
        try {
            while (i < n) {
                try {
                    sb.append(step(i));
                } catch (IllegalStateException e) {
                    if (i >= stop) break;
                    sb.append('x');
                }
                sb.append(';');
                i++;
            }
            sb.append("D");
        } catch (RuntimeException f) {
            sb.append("G");
        }
        return sb.toString() + "|" + i;
    }

    public static void main(String[] args) {
        for (int n = 0; n < 8; n++)
            for (int stop = 0; stop < 8; stop += 3)
                System.out.println(n + " " + stop + " " + run(n, stop) + " " + nested(n, stop));
        System.out.println(calls);
    }
}
