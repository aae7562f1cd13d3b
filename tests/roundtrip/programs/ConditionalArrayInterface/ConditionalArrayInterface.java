import java.io.Serializable;

// A conditional chooses between two arrays of different classes whose
// elements only go to a parameter of an interface type that both classes
// implement, though neither class's known superclasses do.
public class ConditionalArrayInterface {
    static final class Red implements Cloneable, Serializable {
        public String toString() {
            return "red";
        }
    }

    static final class Blue implements Cloneable, Serializable {
        public String toString() {
            return "blue";
        }
    }

    static String show(Serializable s) {
        return "<" + s + ">";
    }

    static String pick(boolean red, int n) {
        Red[] reds = { new Red(), new Red() };
        Blue[] blues = { new Blue() };
        StringBuilder sb = new StringBuilder();
        Serializable[] all = red ? reds : blues;
        for (int i = 0; i < all.length && i < n; i++) {
            sb.append(show(all[i]));
        }
        return sb.toString();
    }

    public static void main(String[] args) {
        System.out.println(pick(true, 5));
        System.out.println(pick(false, 5));
        System.out.println(pick(true, 1));
    }
}
