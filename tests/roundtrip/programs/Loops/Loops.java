import java.util.ArrayList;
import java.util.Iterator;
import java.util.List;

// Loops: while, do-while, for with several initialisers and updates,
// for-each over arrays and Iterables, labelled break and continue, infinite
// loops left by break, and loops that end in return or throw.
public class Loops {
    static int sumWhile(int n) {
        int s = 0;
        while (n > 0) {
            s += n--;
        }
        return s;
    }

    static int doWhile(int n) {
        int c = 0;
        do {
            c++;
            n /= 3;
        } while (n > 0);
        return c;
    }

    static String severalUpdates() {
        StringBuilder b = new StringBuilder();
        for (int i = 0, j = 10; i < j; i += 2, j--) {
            b.append(i).append(':').append(j).append(' ');
        }
        int k;
        for (k = 1; k < 100; k *= 3) {
        }
        b.append(k);
        for (long l = 1L, m = 0; l < 1000; l <<= 4, m++) {
            b.append(' ').append(l + m);
        }
        return b.toString();
    }

    static int forEach(int[] values, List<String> words, Iterable<Integer> numbers) {
        int total = 0;
        for (int v : values) {
            total += v;
        }
        for (String w : words) {
            total += w.length();
            System.out.print(w + ",");
        }
        for (Integer n : numbers) {
            if (n == null) {
                continue;
            }
            total += n;
        }
        char[][] grid = {{'a', 'b'}, {'c'}};
        for (char[] row : grid) {
            for (char c : row) {
                total += c;
            }
        }
        System.out.println();
        return total;
    }

    static String labelled(int[][] m) {
        StringBuilder b = new StringBuilder();
        outer:
        for (int i = 0; i < m.length; i++) {
            inner:
            for (int j = 0; j < m[i].length; j++) {
                if (m[i][j] < 0) {
                    continue outer;
                }
                if (m[i][j] == 0) {
                    break inner;
                }
                if (m[i][j] > 100) {
                    break outer;
                }
                b.append(m[i][j]).append(' ');
            }
            b.append('|');
        }
        int n = 0;
        search:
        while (true) {
            n++;
            for (int d = 2; d < n; d++) {
                if (n % d == 0) {
                    continue search;
                }
            }
            if (n > 20) {
                break;
            }
        }
        b.append(n);
        block:
        {
            if (m.length > 1) {
                break block;
            }
            b.append("short");
        }
        return b.toString();
    }

    static int findReturn(int[] a, int key) {
        for (int i = 0; i < a.length; i++) {
            if (a[i] == key) {
                return i;
            }
        }
        int i = 0;
        while (true) {
            if (i >= a.length) {
                return -1;
            }
            if (a[i] == -key) {
                return 1000 + i;
            }
            i++;
        }
    }

    static int loopThrows(int n) {
        for (int i = 0;; i++) {
            if (i * i > n) {
                return i;
            }
            if (i > 5) {
                throw new IllegalStateException("too big " + n);
            }
        }
    }

    static int iteratorLoop(List<Integer> list) {
        int s = 0;
        for (Iterator<Integer> it = list.iterator(); it.hasNext();) {
            int v = it.next();
            if (v % 2 == 0) {
                it.remove();
            } else {
                s += v;
            }
        }
        return s * 100 + list.size();
    }

    static int nested(int n) {
        int count = 0;
        for (int i = 0; i < n; i++) {
            int j = 0;
            while (j < i) {
                do {
                    count++;
                } while (count % 7 != 0 && count < 3);
                j++;
            }
        }
        return count;
    }

    public static void main(String[] args) {
        System.out.println(sumWhile(10) + " " + doWhile(100) + " " + doWhile(0));
        System.out.println(severalUpdates());
        List<String> words = new ArrayList<String>();
        words.add("alpha");
        words.add("be");
        List<Integer> nums = new ArrayList<Integer>();
        nums.add(4);
        nums.add(null);
        nums.add(-9);
        System.out.println(forEach(new int[] {1, 2, 3}, words, nums));
        System.out.println(labelled(new int[][] {{1, 2, 0, 3}, {4, -1, 5}, {6, 200, 7}, {8}}));
        System.out.println(labelled(new int[][] {{9}}));
        System.out.println(findReturn(new int[] {3, 5, 7}, 7) + " " + findReturn(new int[] {3, -5}, 5) + " " + findReturn(new int[0], 1));
        System.out.println(loopThrows(10));
        try {
            loopThrows(1000);
        } catch (IllegalStateException e) {
            System.out.println(e.getMessage());
        }
        List<Integer> list = new ArrayList<Integer>();
        for (int i = 0; i < 10; i++) {
            list.add(i * 3);
        }
        System.out.println(iteratorLoop(list));
        System.out.println(nested(6));
    }
}
