public class AnonInnerSuperOuter {
    private int factor = 2;
    private String name = "o";

    class Inner {
        final int base;
        Inner(int base) { this.base = base; }
        int val() { return base * factor; }
    }

    Inner anon(final int extra) {
        return new Inner(extra * 3) {
            @Override int val() { return super.val() + extra + factor; }
        };
    }

    Inner anonPlain() {
        return new Inner(5) {
            @Override int val() { return super.val() - factor + name.length(); }
        };
    }

    Inner local(final int k) {
        class Sub extends Inner {
            Sub(int b) { super(b + k); }
            @Override int val() { return super.val() * 10 + factor; }
        }
        return new Sub(k);
    }

    Inner other(AnonInnerSuperOuter o) {
        return o.new Inner(4) {
            @Override int val() { return super.val() + factor * 100; }
        };
    }

    public static void main(String[] args) {
        AnonInnerSuperOuter a = new AnonInnerSuperOuter();
        AnonInnerSuperOuter b = new AnonInnerSuperOuter();
        b.factor = 7;
        b.name = "seven";
        for (int i = 0; i < 3; i++) {
            System.out.println(a.anon(i).val() + " " + b.anon(i).val() + " " + a.local(i).val() + " " + b.local(i).val());
        }
        System.out.println(a.anonPlain().val() + " " + b.anonPlain().val() + " " + a.other(b).val() + " " + b.other(a).val());
    }
}
