public class CatchReturnFinallyLocal {
    int failures, evictions, size, cap = 2;
    String last;

    String get(int key) {
        String v;
        try {
            v = load(key);
        } catch (Exception e) {
            failures++;
            return null;
        } finally {
            if (size >= cap) {
                String old = last;
                evictions += old.length();
            }
        }
        size++;
        last = v;
        return v;
    }

    static String load(int key) throws Exception {
        if (key < 0) throw new Exception("neg");
        return "v" + key;
    }

    public static void main(String[] args) {
        CatchReturnFinallyLocal c = new CatchReturnFinallyLocal();
        int[] keys = { 1, -2, 3, 4, -5, 6 };
        for (int k : keys) System.out.println(c.get(k) + " " + c.size + " " + c.failures + " " + c.evictions);
    }
}
