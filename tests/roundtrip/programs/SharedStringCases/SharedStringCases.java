// String switches whose labels share a body across different hash codes,
// whose last label's body follows its test, and whose label shares the
// default's body.
public class SharedStringCases {
    static int command(String s) {
        switch (s) {
            case "go": case "start": return 1;
            case "halt": return 2;
            case "": return -1;
            default:
                return s.length() > 3 ? 3 : 0;
        }
    }

    static String kind(String s) {
        String r;
        switch (s) {
            case "a": case "b": case "c":
                r = "letter";
                break;
            case "zz": case "default":
            default:
                r = "other";
                break;
            case "1":
                r = "digit";
        }
        return r + s.length();
    }

    static int last(String s) {
        switch (s) {
            case "x": return 10;
            case "yy": return 20;
        }
        return 0;
    }

    public static void main(String[] args) {
        String[] inputs = {"go", "start", "halt", "", "x", "longer", "a", "c", "zz", "default", "1", "yy", "Aa", "BB"};
        for (String s : inputs) System.out.println(s + ": " + command(s) + " " + kind(s) + " " + last(s));
    }
}
