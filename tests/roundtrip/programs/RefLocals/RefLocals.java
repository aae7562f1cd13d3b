import java.util.ArrayList;
import java.util.List;

// Reference locals: a slot that holds two types, one that holds a type only
// on one path, and slots reused by other kinds of values.
public class RefLocals {
    static Object pick(boolean which) {
        Object result;
        if (which) {
            String s = "text";
            System.out.println(s.length());
            result = s;
        } else {
            Integer n = Integer.valueOf(7);
            System.out.println(n.intValue() + 1);
            result = n;
        }
        return result;
    }

    static String returnsString(boolean which) {
        if (which) {
            String s = "s";
            return s;
        }
        Integer n = Integer.valueOf(3);
        return n.toString();
    }

    static String[] storesString(boolean which) {
        String[] arr = new String[1];
        if (which) {
            String s = "stored";
            arr[0] = s;
        } else {
            List<String> l = new ArrayList<String>();
            l.add("x");
            arr[0] = l.get(0);
        }
        return arr;
    }

    static int nullOrString(boolean c) {
        String t = c ? "abc" : null;
        return t == null ? -1 : t.length();
    }

    static String reuse(int x) {
        String out;
        {
            long big = 1L << 40;
            out = Long.toString(big);
        }
        {
            int small = x * 2;
            String word = "w" + small;
            out = out + word;
        }
        return out;
    }

    static String intThenReference(int x) {
        StringBuilder sb = new StringBuilder();
        {
            int i = x + 1;
            sb.append(i);
        }
        {
            Object o = "o";
            sb.append(o);
        }
        return sb.toString();
    }

    public static void main(String[] args) {
        System.out.println(pick(true) + " " + pick(false));
        System.out.println(returnsString(true) + returnsString(false));
        System.out.println(storesString(true)[0] + storesString(false)[0]);
        System.out.println(nullOrString(true) + " " + nullOrString(false));
        System.out.println(reuse(4));
        System.out.println(intThenReference(1));
    }
}
