public class AnonInnerOuterParam {
    int factor;

    AnonInnerOuterParam(int f) { factor = f; }

    // The inner class's constructor takes a parameter of the outer type first.
    class Inner {
        AnonInnerOuterParam p;
        Inner(AnonInnerOuterParam p) { this.p = p; }
        Inner(AnonInnerOuterParam p, int k) { this.p = p; factor += k; }
        int val() { return p.factor * 1000 + factor; }
    }

    Inner make(AnonInnerOuterParam other) {
        return new Inner(other) {
            @Override int val() { return super.val() * 10 + factor; }
        };
    }

    Inner makeQualified(AnonInnerOuterParam other, AnonInnerOuterParam q) {
        return q.new Inner(other) {
            @Override int val() { return super.val() * 10 + factor; }
        };
    }

    Inner makeSelf(int k) {
        return new Inner(this, k) {
            @Override int val() { return super.val() * 10 + factor + p.factor; }
        };
    }

    Inner makeCaptured(final AnonInnerOuterParam other) {
        return new Inner(this) {
            @Override int val() { return super.val() * 10 + factor + other.factor * 100; }
        };
    }

    public static void main(String[] args) {
        AnonInnerOuterParam x = new AnonInnerOuterParam(1);
        AnonInnerOuterParam y = new AnonInnerOuterParam(2);
        AnonInnerOuterParam z = new AnonInnerOuterParam(3);
        AnonInnerOuterParam[] all = { x, y, z };
        for (int i = 0; i < all.length; i++) {
            AnonInnerOuterParam a = all[i];
            AnonInnerOuterParam b = all[(i + 1) % 3];
            AnonInnerOuterParam c = all[(i + 2) % 3];
            System.out.println(a.make(b).val() + " " + a.makeQualified(b, c).val() + " " + a.makeSelf(i).val()
                    + " " + a.makeCaptured(c).val());
        }
    }
}
