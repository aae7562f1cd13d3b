// A call names the method of a supertype while the class created has
// another method of that name and arity: the local keeps a type under which
// the call still resolves to the supertype's method.
public class ReceiverOverloads {
    interface Transformer<A, B> {
        B transform(A a);
    }

    static class Length implements Transformer<String, Integer> {
        public Integer transform(String s) { return s.length(); }
    }

    static class Base {
        String pick(Object o) { return "base:" + o; }
    }

    static class Sub extends Base {
        String pick(String s) { return "sub:" + s; }
        String own() { return "own"; }
    }

    // The other overload is declared between the call's class and the
    // class created.
    static class Mid extends Base {
        String pick(Integer i) { return "mid:" + (i + 1); }
    }

    static class Leaf extends Mid {
        String leaf() { return "leaf"; }
    }

    // Only an overload of another arity: the call resolves the same.
    static class Pair extends Base {
        String pick(String a, String b) { return "pair:" + a + b; }
    }

    @SuppressWarnings({"rawtypes", "unchecked"})
    static String raw(Object arg) {
        Transformer raw = new Length();
        try {
            return String.valueOf(raw.transform(arg));
        } catch (ClassCastException e) {
            return "cce";
        }
    }

    static String base(String arg) {
        Base b = new Sub();
        return b.pick(arg);
    }

    static String both(String arg) {
        Sub s = new Sub();
        String first = ((Base) s).pick(arg);
        return first + " " + s.pick(arg) + " " + s.own();
    }

    static String deep(int n) {
        Base b = new Leaf();
        Leaf l = new Leaf();
        return b.pick(n) + " " + ((Base) l).pick(n) + " " + ((Mid) l).pick(n) + " " + l.leaf();
    }

    static String arity(String w) {
        Base p = new Pair();
        return p.pick(w);
    }

    public static void main(String[] args) {
        Object[] inputs = {"abc", 5, "", 2.5};
        for (Object in : inputs)
            System.out.println(raw(in));
        for (int n = -1; n < 3; n++)
            System.out.println(deep(n));
        String[] words = {"x", "yz", "long word"};
        for (String w : words) {
            System.out.println(base(w));
            System.out.println(both(w));
            System.out.println(arity(w));
        }
    }
}
