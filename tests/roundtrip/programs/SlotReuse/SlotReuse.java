// Slots reused by later variables: sibling loops, for-each temporaries and
// locals of sibling blocks that share a slot with another type.
public class SlotReuse {
    static int siblingLoops(int n) {
        int sum = 0;
        for (int i = 0; i < n; i++) {
            sum += i;
        }
        for (int i = n; i > 0; i--) {
            sum += i * 2;
        }
        return sum;
    }

    static String arrays(int[] xs, String[] names) {
        StringBuilder b = new StringBuilder();
        for (int x : xs) {
            b.append(x).append(',');
        }
        for (String s : names) {
            b.append(s.length()).append(';');
        }
        for (int x : xs) {
            boolean even = x % 2 == 0;
            b.append(even ? 'e' : 'o');
        }
        return b.toString();
    }

    static String kinds(int n) {
        String out = "";
        if (n > 0) {
            String t = "p" + n;
            out += t;
        }
        if (n > 1) {
            int t = n * 3;
            out += t;
        }
        if (n > 2) {
            Object t = Integer.valueOf(n);
            out += t.hashCode();
        }
        return out;
    }

    public static void main(String[] args) {
        for (int n = 0; n < 5; n++) {
            System.out.println(siblingLoops(n) + " " + kinds(n));
        }
        System.out.println(arrays(new int[] {1, 2, 3}, new String[] {"a", "bb"}));
        System.out.println(arrays(new int[0], new String[] {"ccc"}));
    }
}
