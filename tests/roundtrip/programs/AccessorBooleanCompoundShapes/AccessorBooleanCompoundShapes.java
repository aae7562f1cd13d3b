// Compound assignments on private boolean fields of other nest members:
// a static field of a static nested class, the outer class's field from an
// inner class, the assignment's value used, constant and computed operands.
public class AccessorBooleanCompoundShapes {
    private boolean seen;

    static class Flags {
        private static boolean any;
        private boolean all = true;
    }

    class Probe {
        boolean mark(int v) {
            seen |= v % 3 == 0;
            return seen;
        }
        boolean clear(boolean keep) {
            return seen &= keep;
        }
    }

    static String run(int n) {
        AccessorBooleanCompoundShapes outer = new AccessorBooleanCompoundShapes();
        Probe probe = outer.new Probe();
        Flags flags = new Flags();
        Flags.any = false;
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < n; i++) {
            Flags.any ^= i % 2 == 1;
            flags.all &= i < 3;
            boolean marked = probe.mark(i);
            if (flags.all ^= false)
                out.append('a');
            out.append(marked ? 'm' : '-').append(Flags.any ? '1' : '0');
        }
        boolean last = Flags.any |= n > 4;
        out.append(' ').append(last).append(' ').append(probe.clear(n % 2 == 0));
        Flags.any &= false;
        return out.append(' ').append(Flags.any).toString();
    }

    public static void main(String[] args) {
        for (int n = 0; n < 7; n++)
            System.out.println(run(n));
    }
}
