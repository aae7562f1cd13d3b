// A continue of the loop around a try/finally from a loop inside the try
// body, where the outer loop's continue point is the try's first
// instruction: the finally code runs before each such continue.
public class ContinueOuterAtTryStart {
    static StringBuilder t = new StringBuilder();

    static int labelled(int n) {
        int a = 0;
        outer:
        while (true) {
            try {
                a++;
                for (int i = 0; i < 3; i++) {
                    if (i == a % 4) continue outer;
                    t.append(i);
                }
                if (a > n) break;
            } finally {
                t.append('f');
            }
        }
        return a;
    }

    static int whileInside(int n) {
        int a = 0;
        outer:
        while (true) {
            try {
                a++;
                int i = 0;
                while (i < 4) {
                    i++;
                    if (i * a % 5 == 0) continue outer;
                    t.append(i);
                }
                if (a > n) break;
            } finally {
                t.append('f');
            }
        }
        return a;
    }

    public static void main(String[] args) {
        for (int n = 0; n < 6; n++) {
            System.out.println(labelled(n) + " " + whileInside(n) + " " + t);
            t.setLength(0);
        }
    }
}
