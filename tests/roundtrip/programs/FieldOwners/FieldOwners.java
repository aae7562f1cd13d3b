// FieldOwners: a field is named by the class that owns it. Superclass fields
// hidden by a subclass field one and two levels up (super.f, ((Top) this).f,
// ((Top) other).f), static fields hidden by a parameter or a local, field
// initialisers that read hidden super fields, and an inner class whose own
// or inherited field hides the outer instance's.
public class FieldOwners extends Mid {
    static int x = 7;
    static String label = "static";
    String name = "owner";
    int count = 100;
    int fromSuper = super.count + 1;
    int fromTop = ((Top) this).count * 2;
    String joined = super.name + "/" + ((Top) this).name + "/" + name;

    FieldOwners(int seed) {
        super(seed);
        count += seed;
        super.count += 2 * seed;
        ((Top) this).count -= seed;
    }

    String names() {
        return name + " " + super.name + " " + ((Top) this).name + " " + this.name;
    }

    String counts() {
        // Mid declares no count: super.count reaches Top's through Mid.
        return count + " " + super.count + " " + ((Top) this).count + " " + ((Mid) this).count;
    }

    void rename(String name) {
        this.name = name + "!";
        super.name = name + "?";
        ((Top) this).name = name + ".";
    }

    static String other(FieldOwners other, Mid mid) {
        return other.name + " " + ((Mid) other).name + " " + ((Top) other).name + " " + mid.name + " "
                + ((Top) mid).name + " " + ((Top) mid).count + " " + mid.count;
    }

    static int addX(int x) {
        return x + FieldOwners.x;
    }

    static int localX(int n) {
        int x = n * 3;
        FieldOwners.x += n;
        return x - FieldOwners.x;
    }

    static String labels(String label) {
        return label + " " + FieldOwners.label + " " + Top.label;
    }

    int mixed(int count) {
        return count * 1000 + this.count + super.count;
    }

    String inners() {
        return new Inner().show() + " | " + new Heir().show();
    }

    class Inner {
        String name = "inner";

        String show() {
            return name + " " + FieldOwners.this.name + " " + FieldOwners.this.count + " " + count;
        }
    }

    class Heir extends Top {
        Heir() {
            super(-5);
        }

        String show() {
            // Top's name and count are inherited here: the outer ones need
            // their qualifier.
            return name + " " + FieldOwners.this.name + " " + count + " " + FieldOwners.this.count + " "
                    + FieldOwners.this.fromTop;
        }
    }

    static class Nested extends FieldOwners {
        String name = "nested";

        Nested() {
            super(9);
        }

        String show() {
            return name + " " + super.name + " " + ((Mid) this).name + " " + ((Top) this).name + " " + count;
        }
    }

    public static void main(String[] args) {
        for (int seed = -1; seed <= 3; seed += 2) {
            FieldOwners o = new FieldOwners(seed);
            System.out.println(o.names() + " | " + o.counts() + " | " + o.fromSuper + " " + o.fromTop + " " + o.joined);
            o.rename("r" + seed);
            System.out.println(o.names() + " | " + other(o, o) + " | " + o.mixed(seed));
            System.out.println(addX(seed) + " " + localX(seed) + " " + labels("p" + seed) + " " + x);
            System.out.println(o.inners());
            System.out.println(new Nested().show());
        }
    }
}

class Top {
    static String label = "top";
    String name = "top";
    int count = 1;

    Top(int seed) {
        count += seed;
    }
}

class Mid extends Top {
    String name = "mid";

    Mid(int seed) {
        super(seed * 10);
    }
}
