// A created object passed where overloads of the class compete: the cast
// that picks the overload compiles to nothing and must be written again.
public class NewArgumentOverloads {
    interface Left {
    }

    interface Right {
    }

    static class Both implements Left, Right {
        final int v;

        Both(int v) {
            this.v = v;
        }

        public String toString() {
            return "both" + v;
        }
    }

    static String pick(Left l) {
        return "left:" + l;
    }

    static String pick(Right r) {
        return "right:" + r;
    }

    static String show(Object o) {
        return "object:" + o;
    }

    static String show(String s) {
        return "string:" + s;
    }

    NewArgumentOverloads(Object o) {
        System.out.println("object " + o);
    }

    NewArgumentOverloads(String s) {
        System.out.println("string " + s);
    }

    public static void main(String[] args) {
        for (int i = 0; i < 3; i++) {
            System.out.println(pick((Left) new Both(i)) + " " + pick((Right) new Both(i + 10)));
            System.out.println(show((Object) new String("s" + i)) + " " + show(new String("t" + i)));
            System.out.println(show((Object) new StringBuilder("b").append(i)) + " " + show(new StringBuilder("c" + i)));
            new NewArgumentOverloads((Object) new String("k" + i));
            new NewArgumentOverloads(new String("m" + i));
        }
    }
}
