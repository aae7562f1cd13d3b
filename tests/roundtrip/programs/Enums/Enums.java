// Enums with constructor arguments and a constant with a body; switches on
// one and on two enum types.
public class Enums {
    enum Planet {
        MERCURY(3.3e23, 2.44e6), EARTH(5.97e24, 6.37e6), JUPITER(1.9e27, 7.15e7);

        final double mass;
        final double radius;

        Planet(double mass, double radius) {
            this.mass = mass;
            this.radius = radius;
        }

        double gravity() {
            return 6.67e-11 * mass / (radius * radius);
        }
    }

    enum Op {
        PLUS {
            int apply(int a, int b) {
                return a + b;
            }
        },
        TIMES {
            int apply(int a, int b) {
                return a * b;
            }
        };

        abstract int apply(int a, int b);
    }

    static String kind(Planet p) {
        switch (p) {
        case MERCURY:
            return "inner";
        case EARTH:
            return "home";
        default:
            return "giant";
        }
    }

    static int both(Planet p, Op op) {
        int r = 0;
        switch (p) {
        case EARTH:
            r = 1;
            break;
        case JUPITER:
            r = 2;
            break;
        default:
            r = 3;
        }
        switch (op) {
        case TIMES:
            return op.apply(r, 10);
        default:
            return op.apply(r, 100);
        }
    }

    public static void main(String[] args) {
        for (Planet p : Planet.values()) {
            System.out.println(p + " " + kind(p) + " " + (int) p.gravity());
            for (Op op : Op.values()) {
                System.out.println(op + " " + both(p, op) + " " + EnumsSingle.pick(op));
            }
        }
    }
}
