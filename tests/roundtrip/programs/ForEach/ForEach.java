import java.util.ArrayList;
import java.util.List;

// For-each loops over arrays of several element types and over lists,
// nested, with an empty body, with break and continue, and an index loop
// that reads its index and so stays a counting loop.
public class ForEach {
    static long sumInts(int[] values) {
        long s = 0;
        for (int v : values) {
            s = s + v;
        }
        return s;
    }

    static long sumLongs(long[] values) {
        long s = 0;
        for (long v : values) {
            s = s + v;
        }
        return s;
    }

    static int countVowels(char[] text) {
        int n = 0;
        for (char c : text) {
            if (c == 'a' || c == 'e' || c == 'o') {
                n++;
            }
        }
        return n;
    }

    static void printAll(String[] words) {
        for (String w : words) {
            System.out.println(w);
        }
    }

    static void printList(List<String> words) {
        for (String s : words) {
            System.out.println(s);
        }
    }

    static int countObjects(List<Object> things) {
        int n = 0;
        for (Object o : things) {
            if (o != null) {
                n++;
            }
        }
        return n;
    }

    static int sumBoxed(List<Integer> numbers) {
        int s = 0;
        for (int n : numbers) {
            s = s + n;
        }
        return s;
    }

    static int grid(int[][] rows) {
        int s = 0;
        for (int[] row : rows) {
            for (int v : row) {
                s = s + v;
            }
        }
        return s;
    }

    static int emptyBody(int[] values) {
        int n = 0;
        for (int v : values) {
        }
        return n;
    }

    static int untilZero(int[] values) {
        int s = 0;
        for (int v : values) {
            if (v < 0) {
                continue;
            }
            if (v == 0) {
                break;
            }
            s = s + v;
        }
        return s;
    }

    static int weighted(int[] values) {
        int s = 0;
        for (int i = 0; i < values.length; i++) {
            int v = values[i];
            s = s + v * i;
        }
        return s;
    }

    public static void main(String[] args) {
        System.out.println(sumInts(new int[] {1, 2, 3}));
        System.out.println(sumLongs(new long[] {10000000000L, 5L}));
        System.out.println(countVowels("a tree of oak".toCharArray()));
        printAll(new String[] {"x", "y"});
        List<String> words = new ArrayList<String>();
        words.add("alpha");
        words.add("beta");
        printList(words);
        List<Object> things = new ArrayList<Object>();
        things.add("s");
        things.add(null);
        things.add(Integer.valueOf(4));
        System.out.println(countObjects(things));
        List<Integer> numbers = new ArrayList<Integer>();
        numbers.add(Integer.valueOf(7));
        numbers.add(Integer.valueOf(8));
        System.out.println(sumBoxed(numbers));
        System.out.println(grid(new int[][] {{1, 2}, {3}, {}}));
        System.out.println(emptyBody(new int[] {4, 5}));
        System.out.println(untilZero(new int[] {3, -1, 4, 0, 9}));
        System.out.println(weighted(new int[] {5, 6, 7}));
    }
}
