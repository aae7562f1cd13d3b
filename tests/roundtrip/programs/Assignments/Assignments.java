// Assignments as values: chains over locals, fields, array elements, long
// and double; compound assignments used as values, also on Strings; the
// priority of an assignment inside an expression.
public class Assignments {
    static int sa;
    static int sb;
    int fa;
    int fb;
    long fl;
    double fd;
    int left = 7;

    void onFields() {
        fa = fb = 5;
        fl = 6L;
        fd = fl = 9L;
        long m;
        long n = m = fl;
        System.out.println(fa + " " + fb + " " + fl + " " + fd + " " + m + " " + n);
        int t = (left -= 2) * 10;
        System.out.println(t + " " + left);
    }

    public static void main(String[] args) {
        int a, b, c;
        a = b = c = 5;
        long la, lb;
        la = lb = 12345678901L;
        double da, db;
        da = db = 2.5;
        System.out.println(a + " " + b + " " + c + " " + la + " " + lb + " " + da + " " + db);
        sa = sb = 3;
        System.out.println(sa + " " + sb);
        int[] arr = new int[3];
        arr[0] = arr[1] = arr[2] = 8;
        System.out.println(arr[0] + " " + arr[1] + " " + arr[2]);
        int y = 4;
        int z = (y *= 3) + 2;
        System.out.println(y + " " + z);
        int x = (y += 1);
        int w = (y = 100) - 1;
        System.out.println(x + " " + y + " " + w);
        int p = 3;
        int q = (arr[p - 3] = arr[1] + 3);
        int r = (arr[2] += 5);
        System.out.println(q + " " + r + " " + arr[0] + " " + arr[2]);
        String s = "s";
        String t = (s += 1);
        String u = (s += "x" + t);
        System.out.println(s + " " + t + " " + u);
        new Assignments().onFields();
    }
}
