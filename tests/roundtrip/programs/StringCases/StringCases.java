// String switches in the shapes each compiler gives them: colliding hashes
// in a group that is not the last, an empty case that only breaks, a
// default first, cases that share a body, a switch whose value is an
// expression, and one inside a loop whose cases continue and return.
public class StringCases {
    static int groups(String s) {
        int r = 0;
        switch (s) {
            case "Aa":
                r = 1;
                break;
            case "BB":
                r = 2;
                break;
            case "zz":
                break;
            case "C#":
                r = 3;
            case "q":
                r += 10;
                break;
        }
        return r;
    }

    static String firstDefault(String s) {
        String r = "<";
        switch (s) {
            default:
                r += "d";
            case "one":
                r += "1";
                break;
            case "two":
            case "three":
                r += "23";
        }
        return r + ">";
    }

    static int ofCall(StringBuilder b) {
        switch (b.toString()) {
            case "ab":
                return 1;
            case "ba":
                return 2;
            default:
                return -1;
        }
    }

    static int looped(String[] words) {
        int n = 0;
        for (int i = 0; i < words.length; i++) {
            switch (words[i]) {
                case "skip":
                    continue;
                case "stop":
                    return -n;
                default:
                    n++;
            }
        }
        return n;
    }

    public static void main(String[] args) {
        String[] inputs = {"Aa", "BB", "C#", "zz", "q", "one", "two", "three", "", "x", "ab", "ba"};
        for (String s : inputs)
            System.out.println(s + " " + groups(s) + " " + firstDefault(s) + " " + ofCall(new StringBuilder(s)));
        System.out.println(looped(new String[] {"a", "skip", "b", "c"}));
        System.out.println(looped(new String[] {"a", "stop", "b"}));
    }
}
