// Subclasses of nested classes of another top-level class: a static nested
// super class whose constructors take an instance of its enclosing class
// first gets that argument in super(...); an inner super class takes its
// outer instance implicitly.
public class NestedSupersOutside {
    static class Doubled extends Registry.Entry {
        Doubled(Registry registry, int n) {
            super(registry, n * 2);
        }

        String show() {
            return "doubled " + super.show();
        }
    }

    static class Unset extends Registry.Entry {
        Unset(Registry registry) {
            super(registry);
        }
    }

    class Named extends Registry.Entry {
        final String tag;

        Named(Registry registry, String tag) {
            super(registry, tag.length());
            this.tag = tag;
        }

        String show() {
            return tag + "=" + super.show();
        }
    }

    static class Sub extends Registry {
        Sub(String name) {
            super(name + "'");
        }

        // Its enclosing Sub instance is the Registry the super class needs.
        class Shifted extends Registry.Slot {
            Shifted(int index) {
                super(index + 10);
            }
        }
    }

    public static void main(String[] args) {
        NestedSupersOutside outer = new NestedSupersOutside();
        for (int i = 0; i < 3; i++) {
            Registry r = new Registry("r" + i);
            System.out.println(new Doubled(r, i).show() + " " + new Unset(r).show() + " "
                    + outer.new Named(r, "t" + i * i).show() + " " + new Sub("s" + i).new Shifted(i).show());
        }
    }
}
