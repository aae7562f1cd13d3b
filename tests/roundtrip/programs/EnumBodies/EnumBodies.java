// Enums: constants with arguments and with bodies, fields, constructors,
// abstract methods, values and valueOf, ordinal and compareTo, switches over
// the constants, and an enum implementing an interface.
public class EnumBodies {
    interface Shape {
        double area(double size);
    }

    enum Op {
        PLUS("+") {
            int apply(int a, int b) {
                return a + b;
            }
        },
        MINUS("-") {
            int apply(int a, int b) {
                return a - b;
            }
        },
        TIMES("*", 3) {
            int apply(int a, int b) {
                return a * b;
            }

            @Override
            String show() {
                return "times!";
            }
        };

        private final String symbol;
        final int weight;
        static int created;

        Op(String symbol) {
            this(symbol, 1);
        }

        Op(String symbol, int weight) {
            this.symbol = symbol;
            this.weight = weight;
        }

        abstract int apply(int a, int b);

        String show() {
            return name().toLowerCase() + symbol + weight;
        }
    }

    enum Planet implements Shape {
        SQUARE(1.0), CIRCLE(Math.PI), EMPTY(0);

        private final double factor;

        Planet(double factor) {
            this.factor = factor;
        }

        public double area(double size) {
            return factor * size * size;
        }
    }

    enum Single { ONLY }

    static String describe(Op op) {
        switch (op) {
            case PLUS:
                return "adds";
            case TIMES:
                return "multiplies";
            default:
                return "other " + op;
        }
    }

    public static void main(String[] args) {
        for (Op op : Op.values()) {
            System.out.println(op + " " + op.ordinal() + " " + op.show() + " " + op.apply(7, 3) + " " + describe(op)
                    + " " + (op.getClass() == Op.class) + " " + op.getDeclaringClass().getSimpleName());
        }
        System.out.println(Op.valueOf("MINUS").apply(1, 2) + " " + Op.TIMES.compareTo(Op.PLUS) + " " + Op.values().length);
        try {
            Op.valueOf("DIVIDE");
        } catch (IllegalArgumentException e) {
            System.out.println("no DIVIDE");
        }
        for (Planet p : Planet.values()) {
            Shape s = p;
            System.out.println(p.name() + " " + s.area(2.0));
        }
        System.out.println(Single.ONLY + " " + Single.valueOf("ONLY").ordinal() + " " + Op.created);
        Op[] copy = Op.values();
        copy[0] = null;
        System.out.println(Op.values()[0] + " " + (copy != Op.values()));
    }
}
