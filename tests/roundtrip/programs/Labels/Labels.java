import java.util.ArrayList;
import java.util.List;

// break outer and continue outer from two and three levels deep, in for,
// while and for-each loops.
public class Labels {
    static int forBreak(int n) {
        int found = -1;
        outer:
        for (int i = 0; i < n; i++) {
            for (int j = 0; j < n; j++) {
                if (i * j == 12) {
                    found = i;
                    break outer;
                }
            }
        }
        return found;
    }

    static int forContinue(int n) {
        int s = 0;
        outer:
        for (int i = 0; i < n; i++) {
            for (int j = 0; j < n; j++) {
                if (j > i) {
                    continue outer;
                }
                s = s + j;
            }
        }
        return s;
    }

    static int whileThreeDeep(int n) {
        int s = 0;
        int i = 0;
        outer:
        while (i < n) {
            i++;
            int j = 0;
            while (j < n) {
                j++;
                int k = 0;
                while (k < n) {
                    k++;
                    if (k == j) {
                        continue outer;
                    }
                    if (i + j + k > 9) {
                        break outer;
                    }
                    s = s + k;
                }
            }
        }
        return s;
    }

    static int eachContinue(List<String> words) {
        int s = 0;
        outer:
        for (String w : words) {
            for (char c : w.toCharArray()) {
                if (c == 'x') {
                    continue outer;
                }
            }
            s = s + w.length();
        }
        return s;
    }

    public static void main(String[] args) {
        System.out.println(forBreak(10));
        System.out.println(forContinue(6));
        System.out.println(whileThreeDeep(5));
        List<String> words = new ArrayList<String>();
        words.add("box");
        words.add("cat");
        words.add("apple");
        System.out.println(eachContinue(words));
    }
}
