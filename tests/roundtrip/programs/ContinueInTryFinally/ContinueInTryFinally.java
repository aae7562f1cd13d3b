public class ContinueInTryFinally {
    static StringBuilder t = new StringBuilder();
    static int run(int n) {
        int a = 0;
        while (true) {
            try {
                a++;
                if (a % 2 == 0) continue;
                if (a > n) break;
                t.append(a);
            } finally {
                t.append('f');
            }
        }
        return a;
    }
    static int run2(int n) {
        int a = 0;
        for (;;) {
            try {
                a++;
                if (a < n) continue;
                return a;
            } finally {
                t.append('g');
            }
        }
    }
    public static void main(String[] args) {
        for (int n = 0; n < 5; n++) { System.out.println(run(n) + " " + run2(n) + " " + t); t.setLength(0); }
    }
}
