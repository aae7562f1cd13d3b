import java.util.AbstractList;
import java.util.Iterator;
import java.util.function.IntUnaryOperator;

// Variables captured by an anonymous class and read only by an anonymous
// class nested in it, whose super types are outside the program (a JDK
// class, a JDK interface): the nested class reads them through its outer
// instance and the text names them as the source did.
public class NestedCaptures {
    static Iterable<String> chain(final String... parts) {
        return new Iterable<String>() {
            public Iterator<String> iterator() {
                return new AbstractList<String>() {
                    public String get(int i) {
                        return parts[parts.length - 1 - i];
                    }

                    public int size() {
                        return parts.length;
                    }
                }.iterator();
            }
        };
    }

    static IntUnaryOperator deep(final int key) {
        return new IntUnaryOperator() {
            public int applyAsInt(final int x) {
                return new IntUnaryOperator() {
                    public int applyAsInt(int y) {
                        return new IntUnaryOperator() {
                            public int applyAsInt(int z) {
                                return key * 100 + x * 10 + z;
                            }
                        }.applyAsInt(y + 1);
                    }
                }.applyAsInt(x);
            }
        };
    }

    public static void main(String[] args) {
        for (int i = 0; i < 3; i++) {
            StringBuilder sb = new StringBuilder();
            for (String s : chain("a" + i, "b", "c" + (i * 2)))
                sb.append(s);
            System.out.println(sb + " " + deep(i).applyAsInt(i + 2) + " " + deep(-i).applyAsInt(7));
        }
    }
}
