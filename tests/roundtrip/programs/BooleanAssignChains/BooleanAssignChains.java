// Boolean values stored by chained assignments (a = b = true), returned
// from an assignment, or compared with true after an assignment.
public class BooleanAssignChains {
    static boolean dumpStates;
    static boolean dumpTables;
    static boolean dumpGrammar;
    boolean finished;
    boolean pastRoot;
    boolean incomplete;
    boolean poly;
    int id;

    static String options(String arg) {
        dumpStates = dumpTables = dumpGrammar = false;
        if (arg.equals("-dump")) {
            dumpStates = dumpTables = dumpGrammar = true;
        } else if (arg.equals("-tables")) {
            dumpTables = true;
        }
        return dumpStates + " " + dumpTables + " " + dumpGrammar;
    }

    void finish() {
        finished = pastRoot = incomplete = true;
    }

    boolean isPoly() {
        if (poly) {
            return true;
        }
        if (id > 3 && id < 9) {
            return false;
        }
        return poly = true;
    }

    boolean isPolyContext(int context) {
        if (poly) {
            return true;
        }
        return poly = context == 2 || context == 5;
    }

    static int resolve(String type) {
        boolean hasError = false;
        if ((hasError = !type.isEmpty()) == true) {
            return hasError ? type.length() : -1;
        }
        return 0;
    }

    static String brackets(String s) {
        boolean seenBracket = false;
        boolean seenBracketBracket = false;
        StringBuilder b = new StringBuilder();
        for (int i = 0; i < s.length(); i++) {
            char c = s.charAt(i);
            if (c == ']') {
                if (seenBracket) {
                    seenBracketBracket = true;
                } else {
                    seenBracket = true;
                }
            } else {
                if (seenBracketBracket && c == '>') {
                    b.append('!');
                }
                if (seenBracket) {
                    seenBracketBracket = seenBracket = false;
                }
            }
            b.append(seenBracket ? 1 : 0).append(seenBracketBracket ? 'y' : 'n');
        }
        return b.toString();
    }

    public static void main(String[] args) {
        for (String a : new String[] {"-dump", "-tables", "-x"}) {
            System.out.println(options(a) + " " + resolve(a) + " " + resolve(""));
        }
        BooleanAssignChains c = new BooleanAssignChains();
        for (int id = 0; id < 10; id += 3) {
            c.poly = false;
            c.id = id;
            System.out.println(c.isPoly() + " " + c.isPoly() + " " + c.isPolyContext(id % 6));
            c.poly = false;
            System.out.println(c.isPolyContext(id % 6));
        }
        c.finish();
        System.out.println(c.finished + " " + c.pastRoot + " " + c.incomplete);
        System.out.println(brackets("a]]>b]c]]d"));
    }
}
