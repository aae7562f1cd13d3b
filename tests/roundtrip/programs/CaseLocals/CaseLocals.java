// Case groups whose braced bodies declare locals of one name: the braces
// leave no trace in the code, yet every group shares the switch's scope.
public class CaseLocals {
    static String kinds(int n) {
        String out = "";
        switch (n % 4) {
        case 1: {
            int k = n * 3;
            out += k;
            break;
        } case 2: {
            String k = "s" + n;
            out += k.length() + k;
            break;
        } case 3: {
            long k = n * 100000L;
            if (k > 100000L) {
                out += "big";
            }
            out += k;
            break;
        } default:
            out += "none";
        }
        return out;
    }

    // An earlier group's variable meets a later group's nested declaration.
    static int nested(int n) {
        int r = 0;
        switch (n) {
        case 0: {
            int v = n + 7;
            r += v;
            break;
        } case 1:
            if (n > 0) {
                String v = "abc" + n;
                r += v.length();
            }
            break;
        default: {
            double v = n / 2.0;
            r += (int) (v * 10);
        }
        }
        return r;
    }

    // A fall-through whose later group uses the variable of the group before.
    static String fall(int n) {
        String out = "";
        switch (n) {
        case 0: {
            char c = 'a';
            out += c;
            break;
        } case 1:
            int c = n * 11;
            out += c;
        case 2:
            c = n + 40;
            out += c;
            break;
        default:
            out += "-";
        }
        return out;
    }

    public static void main(String[] args) {
        for (int n = 0; n < 6; n++) {
            System.out.println(kinds(n) + " " + nested(n) + " " + fall(n));
        }
    }
}
