// InterfaceSupers: a default method of a named super interface called
// through Polite.super.greet(), beside the super class's method of the same
// name, from a class, from an interface that extends two, and from an
// anonymous class.
public class InterfaceSupers extends Base implements Polite, Loud {
    public String greet() {
        return "[" + Polite.super.greet() + "|" + Loud.super.greet() + "|" + super.greet() + "]";
    }

    public String shout(int n) {
        return Loud.super.shout(n + 1) + " " + Polite.super.greet();
    }

    static String twice(final int k) {
        Polite p = new Polite() {
            public String greet() {
                return Polite.super.greet() + k;
            }
        };
        return p.greet();
    }

    public static void main(String[] args) {
        InterfaceSupers s = new InterfaceSupers();
        for (int n = -1; n <= 2; n++) {
            System.out.println(s.greet() + " " + s.shout(n) + " " + twice(n));
            Both b = new Both() {
            };
            System.out.println(b.greet() + " " + b.loudly(n) + " " + new Joined().greet());
        }
    }
}

class Base {
    public String greet() {
        return "base";
    }
}

interface Polite {
    default String greet() {
        return "hello";
    }
}

interface Loud {
    default String greet() {
        return "HEY";
    }

    default String shout(int n) {
        String s = "";
        for (int i = 0; i < n; i++) {
            s += "!";
        }
        return s;
    }
}

interface Both extends Polite, Loud {
    default String greet() {
        return Polite.super.greet() + "+" + Loud.super.greet();
    }

    default String loudly(int n) {
        return Loud.super.shout(n) + greet();
    }
}

class Joined implements Both {
    public String greet() {
        return "joined " + Both.super.greet();
    }
}
