import java.util.ArrayList;
import java.util.List;

// A local stored in one branch of an if and returned after it, inside a
// try: the return reads either value, so the store and the return stay two
// statements.
public class TryReturnTemp {
    static int finallies;

    static String cached(int n) {
        return n % 3 == 0 ? "c" + n : null;
    }

    static List<Integer> items(int n) {
        if (n < 0) {
            throw new IllegalStateException("neg" + n);
        }
        List<Integer> list = new ArrayList<>();
        for (int i = 0; i < n; i++) {
            list.add(i);
        }
        return list;
    }

    static void check(List<Integer> list) throws Exception {
        if (list.size() == 4) {
            throw new Exception("four");
        }
    }

    static String build(List<Integer> list) {
        return "b" + list;
    }

    static String withCatches(int n) {
        try {
            String result = cached(n);
            if (result == null) {
                List<Integer> projects = items(n);
                check(projects);
                result = build(projects);
            }
            return result;
        } catch (IllegalStateException e) {
            return "ise " + e.getMessage();
        } catch (Exception e) {
            return "ex " + e.getMessage();
        }
    }

    static String withFinally(int n) {
        try {
            String result = cached(n);
            if (result == null) {
                result = build(items(n + 2));
            }
            return result;
        } finally {
            finallies++;
        }
    }

    static int ternaryLike(int n) {
        try {
            int value = n * 2;
            if (n > 2) {
                value = n - 100;
            } else if (n < 0) {
                value = -n;
            }
            return value;
        } catch (RuntimeException e) {
            return -1;
        }
    }

    public static void main(String[] args) {
        for (int n = -2; n < 7; n++) {
            System.out.println(withCatches(n) + " " + withFinally(n) + " " + ternaryLike(n) + " " + finallies);
        }
    }
}
