// Subclasses of an inner class of another top-level class that name the
// super class's outer instance in a qualified super call: o.super(...).
public class NestedSuperQualified {
    static class Pinned extends Holder.Slot {
        Pinned(Holder holder, int n) {
            holder.super(n * 3);
        }
    }

    class Tagged extends Holder.Slot {
        final String tag;

        Tagged(Holder holder, String tag) {
            holder.super(tag.length());
            this.tag = tag;
        }

        String show() {
            return tag + "=" + super.show();
        }
    }

    static Holder pick(Holder[] holders, int i) {
        return holders[i % holders.length];
    }

    static class Picked extends Holder.Slot {
        Picked(Holder[] holders, int i) {
            pick(holders, i).super(i);
        }
    }

    public static void main(String[] args) {
        NestedSuperQualified outer = new NestedSuperQualified();
        Holder[] holders = { new Holder("a"), new Holder("b") };
        for (int i = 0; i < 3; i++) {
            Holder h = new Holder("h" + i);
            System.out.println(new Pinned(h, i).show() + " " + outer.new Tagged(h, "t" + i * i).show() + " "
                    + new Picked(holders, i).show());
        }
        try {
            new Pinned(null, 1);
            System.out.println("no check");
        } catch (NullPointerException e) {
            System.out.println("null outer");
        }
    }
}
