// Interfaces: static and default methods, a default overridden and one
// reached through Interface.super, constants in interfaces, a class
// implementing two interfaces with the same default, and interface
// inheritance.
public class Interfaces {
    interface Greeter {
        String PREFIX = "Hello, ";
        int LIMIT = 3;

        String name();

        default String greet() {
            return PREFIX + name() + suffix();
        }

        default String suffix() {
            return "!";
        }

        static Greeter of(final String n) {
            return new Greeter() {
                public String name() {
                    return n;
                }
            };
        }

        static String shout(Greeter g) {
            return g.greet().toUpperCase();
        }
    }

    interface Polite extends Greeter {
        @Override
        default String suffix() {
            return ", please.";
        }
    }

    interface Loud {
        default String suffix() {
            return "!!!";
        }
    }

    static class Both implements Polite, Loud {
        public String name() {
            return "both";
        }

        @Override
        public String suffix() {
            return Polite.super.suffix() + Loud.super.suffix();
        }
    }

    static class Plain implements Polite {
        public String name() {
            return "plain";
        }
    }

    public static void main(String[] args) {
        Greeter g = Greeter.of("world");
        System.out.println(g.greet() + " " + Greeter.shout(g));
        System.out.println(new Plain().greet() + " " + new Both().greet() + " " + Greeter.LIMIT);
        Greeter[] all = {g, new Plain(), new Both()};
        int total = 0;
        for (Greeter x : all) {
            total += x.greet().length();
            if (x instanceof Loud) {
                System.out.println("loud " + ((Loud) x).suffix());
            }
        }
        System.out.println(total + " " + Greeter.PREFIX.trim());
    }
}
