// Sibling blocks that declare locals of one name and different types: the
// blocks leave no trace in the code, so both land in one statement list.
public class SiblingBlocks {
    static String blocks(int n) {
        String out = "";
        {
            int k = 5 + n;
            out += k;
        }
        {
            String k = "kk" + n;
            out += k.length() + k;
        }
        return out;
    }

    static int afterLoop(int n) {
        int s = 0;
        for (int i = 0; i < n; i++) {
            s += i;
        }
        String i = "x" + n;
        return s + i.length();
    }

    public static void main(String[] args) {
        for (int n = 0; n < 3; n++) {
            System.out.println(blocks(n) + " " + afterLoop(n));
        }
    }
}
