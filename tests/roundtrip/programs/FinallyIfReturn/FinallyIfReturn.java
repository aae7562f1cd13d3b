// Finally blocks that end in `if (c) return x;`: javac puts no exit goto
// after their copies, whose tests jump straight to where the try continues.
public class FinallyIfReturn {
    static int lookup(int k) throws Exception {
        if (k % 5 == 0) throw new Exception("k" + k);
        return k;
    }

    @SuppressWarnings("finally")
    static int inLoop(int k) {
        int tries = 0;
        while (tries < 10) {
            tries++;
            try {
                k += lookup(k);
            } catch (Exception e) {
                k++;
            } finally {
                if (tries > 5 || k > 40) return -tries;
            }
        }
        return k;
    }

    @SuppressWarnings("finally")
    static int once(int k) {
        int tries = k % 7;
        try {
            k += lookup(k);
        } catch (Exception e) {
            k++;
        } finally {
            if (tries > 5) return -tries;
        }
        return k;
    }

    @SuppressWarnings("finally")
    static int noCatch(int k) throws Exception {
        int tries = 0;
        while (tries < 4) {
            tries++;
            try {
                k += lookup(k);
            } finally {
                if (k > 12) return -k;
            }
        }
        return k;
    }

    public static void main(String[] args) {
        for (int k = 1; k < 14; k += 4) {
            String r;
            try {
                r = String.valueOf(noCatch(k));
            } catch (Exception e) {
                r = e.getMessage();
            }
            System.out.println(k + " " + inLoop(k) + " " + once(k) + " " + once(k + 6) + " " + r);
        }
    }
}
