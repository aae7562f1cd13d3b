public class InnerLoopAtTryStart {
    static StringBuilder t = new StringBuilder();
    static int inner(int n) {
        int a = 0;
        while (true) {
            try {
                while (true) {
                    a++;
                    if (a % 3 == 0) break;
                    if (a > n) throw new IllegalStateException();
                }
                if (a > 2 * n) break;
                throw new RuntimeException();
            } catch (IllegalStateException e) {
                t.append('i');
                if (a > 3 * n) return -a;
            } catch (RuntimeException e) {
                t.append('r');
            } finally {
                t.append('f');
            }
        }
        return a;
    }
    public static void main(String[] args) {
        for (int n = 0; n < 5; n++) { System.out.println(inner(n) + " " + t); t.setLength(0); }
    }
}
