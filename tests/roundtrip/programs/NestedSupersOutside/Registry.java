// A class outside the program's main class: its nested classes are super
// classes there, known only through their names and descriptors.
public class Registry {
    final String name;

    Registry(String name) {
        this.name = name;
    }

    // Static, yet the first parameter of each constructor is a Registry.
    static class Entry {
        final Registry owner;
        final int value;

        Entry(Registry owner, int value) {
            this.owner = owner;
            this.value = value;
        }

        Entry(Registry owner) {
            this(owner, -1);
        }

        String show() {
            return owner.name + ":" + value;
        }
    }

    // An inner class: its outer instance is hidden in the descriptor.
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
