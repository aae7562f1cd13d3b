// Switches on enums: one, two and more cases; on a local, a field and a call;
// in a nested and in an anonymous class; two enum types in one method.
public class EnumSwitches {
    enum Color { RED, GREEN, BLUE, YELLOW }

    interface Namer {
        int name(Color c);
    }

    Color field = Color.BLUE;

    static int one(Color c) {
        switch (c) {
            case RED:
                return 1;
        }
        return 0;
    }

    static int two(Color c) {
        int r = 0;
        switch (c) {
            case GREEN:
                r = 2;
                break;
            case BLUE:
                r = 3;
                break;
        }
        return r;
    }

    static int many(Color c) {
        switch (c) {
            case RED:
                return 10;
            case GREEN:
            case BLUE:
                return 20;
            case YELLOW:
                return 30;
            default:
                return 40;
        }
    }

    static Color pick(int i) {
        return Color.values()[i % 4];
    }

    int onField() {
        int r = 0;
        switch (field) {
            case RED:
                r = 1;
            case BLUE:
                r += 5;
                break;
            default:
                r = 9;
        }
        return r;
    }

    static int onCall(int i) {
        switch (pick(i)) {
            case YELLOW:
                return 4;
            case RED:
                return 1;
            default:
                return 0;
        }
    }

    static int twoTypes(Color c, Shade s) {
        int r = 0;
        switch (c) {
            case RED:
                r = 100;
                break;
            case GREEN:
                r = 200;
                break;
            default:
                r = 300;
        }
        switch (s) {
            case LIGHT:
                r += 1;
                break;
            case DARK:
                r += 3;
                break;
            default:
                r += 2;
        }
        return r;
    }

    static class Inner {
        int shade(Shade s) {
            switch (s) {
                case DARK:
                    return 7;
                case LIGHT:
                    return 8;
                default:
                    return 9;
            }
        }
    }

    static Namer namer() {
        return new Namer() {
            public int name(Color c) {
                switch (c) {
                    case BLUE:
                        return 11;
                    case GREEN:
                        return 12;
                    case RED:
                        return 13;
                    default:
                        return 14;
                }
            }
        };
    }

    public static void main(String[] args) {
        EnumSwitches e = new EnumSwitches();
        Inner inner = new Inner();
        Namer n = namer();
        for (int i = 0; i < 4; i++) {
            Color c = pick(i);
            System.out.println(one(c));
            System.out.println(two(c));
            System.out.println(many(c));
            System.out.println(onCall(i));
            System.out.println(n.name(c));
            e.field = c;
            System.out.println(e.onField());
        }
        Shade[] shades = Shade.values();
        for (int i = 0; i < shades.length; i++) {
            System.out.println(inner.shade(shades[i]));
            System.out.println(twoTypes(pick(i), shades[i]));
        }
    }
}
