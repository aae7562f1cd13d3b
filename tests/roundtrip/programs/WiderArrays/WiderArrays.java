// An array local created with a narrower element class than it is
// declared with: a store of another class compiles (and fails at run time
// with ArrayStoreException), a store of the element class succeeds.
public class WiderArrays {
    static String fill(int n) {
        Object[] objs = new Integer[2];
        objs[0] = n;
        if (n % 2 == 0) {
            objs[1] = "no" + n;
        } else {
            objs[1] = n * 3;
        }
        return objs[0] + " " + objs[1];
    }

    static int names(int n) {
        Object[] names = new String[n];
        for (int i = 0; i < n; i++) {
            names[i] = "s" + i;
        }
        if (n > 2) {
            names[1] = Integer.valueOf(n);
        }
        return names.length;
    }

    public static void main(String[] args) {
        for (int n = 0; n < 4; n++) {
            try {
                System.out.println(fill(n));
            } catch (ArrayStoreException e) {
                System.out.println("refused " + e.getMessage());
            }
            try {
                System.out.println(names(n));
            } catch (ArrayStoreException e) {
                System.out.println("refused " + e.getMessage());
            }
        }
    }
}
