import java.util.ArrayList;
import java.util.List;

// continue outer and break outer from inner loops of every kind, with
// statements after the inner loop that the continue skips.
public class LabelContinue {
    static int whileOuter(int n) {
        int s = 0;
        int i = 0;
        outer:
        while (i < n) {
            i++;
            for (int j = 0; j < n; j++) {
                if (j * i > 6) {
                    continue outer;
                }
                s = s + j;
            }
            s = s * 2;
        }
        return s;
    }

    static int forOuter(int n) {
        int s = 0;
        outer:
        for (int i = 0; i < n; i++) {
            int j = 0;
            while (j < i) {
                j++;
                if (j == 3) {
                    continue outer;
                }
                if (s > 400) {
                    break outer;
                }
                s = s + j;
            }
            s = s + 100;
        }
        return s;
    }

    static int doOuter(int n) {
        int s = 0;
        int i = 0;
        outer:
        do {
            i++;
            int j = 0;
            do {
                j++;
                if (j > i) {
                    continue outer;
                }
                s = s + j;
            } while (j < 4);
            s = s + 1000;
        } while (i < n);
        return s;
    }

    static int arrayOuter(int[][] m) {
        int s = 0;
        outer:
        for (int[] row : m) {
            for (int v : row) {
                if (v < 0) {
                    continue outer;
                }
                if (v == 0) {
                    break outer;
                }
                s = s + v;
            }
            s = s + 10;
        }
        return s;
    }

    static int iteratorOuter(List<String> words) {
        int s = 0;
        outer:
        for (String w : words) {
            int k = 0;
            while (k < w.length()) {
                if (w.charAt(k) == 'x') {
                    continue outer;
                }
                k++;
            }
            s = s + w.length();
        }
        return s;
    }

    static int endlessOuter(int n) {
        int s = 0;
        int i = 0;
        outer:
        while (true) {
            i++;
            if (i > n) {
                break;
            }
            for (int j = 0; j < i; j++) {
                if (j == 2) {
                    continue outer;
                }
                s = s + 1;
            }
            s = s + 50;
        }
        return s;
    }

    static int switchInLoop(int n) {
        int s = 0;
        outer:
        for (int i = 0; i < n; i++) {
            for (int j = 0; j < 3; j++) {
                switch ((i + j) % 4) {
                case 0:
                    s = s + 1;
                    break;
                case 1:
                    continue outer;
                case 2:
                    s = s + 7;
                    continue;
                default:
                    break outer;
                }
                s = s + 3;
            }
            s = s + 20;
        }
        return s;
    }

    public static void main(String[] args) {
        for (int n = 0; n < 7; n++) {
            System.out.println(n + ": " + whileOuter(n) + " " + forOuter(n) + " " + doOuter(n) + " "
                    + endlessOuter(n) + " " + switchInLoop(n));
        }
        int[][] m = {{1, 2}, {3, -1, 5}, {4}, {6, 0, 7}, {8}};
        System.out.println(arrayOuter(m));
        int[][] none = {{1}, {2, -3, 4}};
        System.out.println(arrayOuter(none));
        List<String> words = new ArrayList<String>();
        words.add("box");
        words.add("cat");
        words.add("apple");
        words.add("xy");
        System.out.println(iteratorOuter(words));
    }
}
