// Conditional expressions where the value goes to a constructor's super or
// this call, to a call with varargs after it, and to a generic place whose
// values need a cast each.
import java.util.ArrayList;
import java.util.Collections;
import java.util.Comparator;
import java.util.List;

public class TernaryPlaces {
    static class Base {
        final String text;

        Base(String kind, int n, Object... rest) {
            text = kind + n + rest.length;
        }
    }

    static class Nested extends Base {
        Nested(int direction, boolean strict, int n) {
            super(direction > 0 ? (strict ? "A" : "B") : (strict ? "C" : "D"), n, n, n - 1);
        }

        Nested(boolean flag) {
            this(flag ? 1 : -1, !flag, flag ? 2 : 3);
        }
    }

    static String checked(boolean ok, String format, Object... values) {
        return ok ? "ok" : String.format(format, values);
    }

    static String range(int low, int high) {
        return checked(low <= high, "%d > %d", low, high);
    }

    static <E> Comparator<E> either(Comparator<? super E> given, Comparator<E> fallback) {
        Comparator<E> chosen = given == null ? fallback : (Comparator<E>) given;
        return chosen;
    }

    @SuppressWarnings("unchecked")
    static <E> List<E> orEmpty(List<? super E> given) {
        return (List<E>) (given == null ? Collections.<E>emptyList() : given);
    }

    public static void main(String[] args) {
        for (int d = -1; d <= 1; d += 2) {
            System.out.println(new Nested(d, true, 4).text + new Nested(d, false, 5).text);
        }
        System.out.println(new Nested(true).text + new Nested(false).text);
        System.out.println(range(1, 2) + range(3, 2) + range(5, 5));
        List<String> words = new ArrayList<>();
        words.add("b");
        words.add("a");
        Comparator<String> backwards = Comparator.reverseOrder();
        Comparator<String> reverse = either(null, backwards);
        Collections.sort(words, reverse);
        System.out.println(words);
        Comparator<String> natural = either(Comparator.<String>naturalOrder(), null);
        Collections.sort(words, natural);
        System.out.println(words + " " + orEmpty(null).size() + " " + TernaryPlaces.<String>orEmpty(words).size());
    }
}
