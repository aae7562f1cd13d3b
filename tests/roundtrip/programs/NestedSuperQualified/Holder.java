// A class outside the program's main class whose inner class is a super
// class there: its outer instance comes from a qualified super call.
public class Holder {
    final String name;

    Holder(String name) {
        this.name = name;
    }

    class Slot {
        final int index;

        Slot(int index) {
            this.index = index;
        }

        String show() {
            return name + "@" + index;
        }
    }
}
