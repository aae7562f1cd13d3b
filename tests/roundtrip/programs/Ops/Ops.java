// An enum with constructor arguments, constant bodies, a delegating
// constructor and a static field after the constants.
public enum Ops {
    PLUS("+", 1) {
        int apply(int a, int b) {
            return a + b;
        }
    },
    TIMES("*", 2) {
        int apply(int a, int b) {
            return a * b;
        }
    },
    NONE;

    static final String PREFIX = "op ";

    final String symbol;
    final int rank;

    Ops(String symbol, int rank) {
        this.symbol = symbol;
        this.rank = rank;
    }

    Ops() {
        this("?", 0);
    }

    int apply(int a, int b) {
        return 0;
    }

    public static void main(String[] args) {
        for (Ops op : values())
            System.out.println(PREFIX + op + " " + op.symbol + " " + op.rank + " " + op.apply(3, 4));
        System.out.println(valueOf("TIMES").ordinal());
    }
}
