// A local stored in a try and read after the try statement (the try's own
// return moved out of it, or a declaration hoisted before the try) is
// declared before the try, not in a catch that never uses it.
public class TryScopes {
    // A field of the local's name: the local still goes before the try.
    private final StringBuilder mac = new StringBuilder("field");

    static StringBuilder make(String algorithm, int key) {
        if (key < 0) {
            throw new IllegalArgumentException("negative key");
        }
        try {
            String keyed = algorithm + ":" + key;
            StringBuilder mac = new StringBuilder(parse(algorithm));
            mac.append(keyed);
            return mac;
        } catch (NumberFormatException e) {
            throw new IllegalArgumentException(e.getMessage());
        } catch (IllegalStateException e) {
            throw new IllegalArgumentException("state " + e.getMessage());
        }
    }

    static String parse(String s) {
        if (s.equals("bad")) {
            throw new IllegalStateException(s);
        }
        return "#" + Integer.parseInt(s);
    }

    // The variable assigned in the try, read after it in the else branch.
    static String digest(int cycles, String name) {
        String out;
        if (cycles == 63) {
            out = "fixed " + name;
        } else {
            final StringBuilder digest;
            try {
                digest = new StringBuilder(parse(name));
            } catch (IllegalStateException e) {
                throw new IllegalArgumentException("unsupported " + e.getMessage(), e);
            }
            int[] extra = new int[2];
            for (long j = 0; j < cycles; j++) {
                digest.append(j);
                for (int k = 0; k < extra.length; k++) {
                    extra[k]++;
                    if (extra[k] != 0) {
                        break;
                    }
                }
            }
            out = digest.toString() + extra[0];
        }
        return out;
    }

    String field() {
        return mac.toString();
    }

    public static void main(String[] args) {
        String[][] cases = {{"12", "3"}, {"bad", "1"}, {"x", "2"}, {"7", "-1"}};
        for (String[] c : cases) {
            try {
                System.out.println(make(c[0], Integer.parseInt(c[1])));
            } catch (IllegalArgumentException e) {
                System.out.println("error " + e.getMessage());
            }
        }
        for (int cycles : new int[] {0, 3, 63}) {
            for (String name : new String[] {"5", "bad", "q"}) {
                try {
                    System.out.println(digest(cycles, name));
                } catch (RuntimeException e) {
                    System.out.println("error " + e.getMessage());
                }
            }
        }
        System.out.println(new TryScopes().field());
    }
}
