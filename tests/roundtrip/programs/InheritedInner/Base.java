// The outer class of the inner classes that InheritedInner's classes
// create: another top-level class, so that its inner classes are known to
// them only through their InnerClasses attribute.
public abstract class Base {
    int made;
    final String name;

    protected Base(String name) {
        this.name = name;
    }

    public class Part {
        final String tag;

        public Part(String tag) {
            this.tag = tag;
            made++;
        }

        public String show() {
            return name + ":" + tag + "@" + made;
        }
    }

    public class Pair extends Part {
        final int weight;

        public Pair(String tag, int weight) {
            super(tag);
            this.weight = weight;
        }

        @Override
        public String show() {
            return super.show() + "*" + weight;
        }
    }
}
