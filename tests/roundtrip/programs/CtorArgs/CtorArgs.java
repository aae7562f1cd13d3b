// Constructor calls and their arguments: a private constructor reached
// through javac's access constructor from a subclass's super() and from a
// creation, a static nested super class whose first parameter has the outer
// type, and a private inner class created inside another inner class.
public class CtorArgs {
    private final int base;

    CtorArgs(int base) {
        this.base = base;
    }

    static class Secret {
        final String tag;

        private Secret() {
            this("plain");
        }

        private Secret(String tag) {
            this.tag = tag;
        }
    }

    static class Open extends Secret {
        Open() {
            super();
        }

        Open(String tag) {
            super(tag + "!");
        }
    }

    static class Holder {
        final CtorArgs owner;

        Holder(CtorArgs owner) {
            this.owner = owner;
        }
    }

    static class Sub extends Holder {
        Sub(CtorArgs owner) {
            super(owner);
        }

        int value() {
            return owner.base;
        }
    }

    private class Part {
        final long no;

        private Part(long no) {
            this.no = no;
        }

        Part previous() {
            return no > 0 ? new Part(no - 1L) : null;
        }

        long total() {
            return no + base;
        }
    }

    class Reader {
        Part part(long no) {
            return new Part(no);
        }
    }

    public static void main(String[] args) {
        System.out.println(new Open().tag + " " + new Open("x").tag + " " + new Secret().tag);
        for (int k = 0; k < 3; k++) {
            CtorArgs outer = new CtorArgs(k * 100);
            System.out.println(new Sub(outer).value());
            Part part = outer.new Reader().part(k + 1);
            while (part != null) {
                System.out.println(part.total());
                part = part.previous();
            }
        }
    }
}
