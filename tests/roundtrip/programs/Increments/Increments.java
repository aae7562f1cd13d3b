// Increments and decrements by one as values and as statements: locals,
// static fields, fields of this and of another object, array elements, the
// seven numeric types; javac's twice-loaded narrow locals; an assignment of
// another object's field plus one, which is no increment.
public class Increments {
    static int si;
    static long sl;
    int fi;
    double fd;
    Increments other;

    static int a() {
        System.out.println("a");
        return 0;
    }

    static int b() {
        System.out.println("b");
        return 1;
    }

    static int[] array() {
        System.out.println("array");
        return new int[] {5, 6};
    }

    void members() {
        int x = ++fi;
        int y = fi++;
        int z = --other.fi;
        int w = other.fi--;
        double d = ++fd;
        double e = other.fd--;
        System.out.println(x + " " + y + " " + z + " " + w + " " + d + " " + e + " " + fi + " " + other.fi);
        Increments p = new Increments();
        Increments q = new Increments();
        q.fi = 40;
        int r = (p.fi = q.fi + 1);
        int s = (p.fi = q.fi + 3);
        System.out.println(r + " " + s + " " + p.fi + " " + q.fi);
    }

    public static void main(String[] args) {
        int i = 1;
        long l = 2L;
        float f = 3f;
        double d = 4.0;
        byte bt = 5;
        short sh = 6;
        char ch = 'a';
        int i1 = i++;
        int i2 = ++i;
        long l1 = l--;
        long l2 = --l;
        float f1 = f++;
        float f2 = ++f;
        double d1 = d--;
        double d2 = --d;
        int b1 = bt++;
        int b2 = ++bt;
        int s1 = sh--;
        int s2 = --sh;
        int c1 = ch++;
        int c2 = ++ch;
        System.out.println(i1 + " " + i2 + " " + l1 + " " + l2 + " " + f1 + " " + f2 + " " + d1 + " " + d2);
        System.out.println(b1 + " " + b2 + " " + s1 + " " + s2 + " " + c1 + " " + c2 + " " + bt + " " + sh + " " + ch);
        i++;
        l--;
        bt++;
        ch--;
        si++;
        --sl;
        System.out.println(i + " " + l + " " + bt + " " + ch + " " + si + " " + sl);
        int v1 = si++;
        int v2 = --si;
        long v3 = sl++;
        System.out.println(v1 + " " + v2 + " " + v3 + " " + si + " " + sl);
        int[] arr = {10, 20, 30};
        long[] longs = {7L};
        int e1 = arr[1]++;
        int e2 = --arr[2];
        long e3 = longs[0]++;
        arr[0]++;
        System.out.println(e1 + " " + e2 + " " + e3 + " " + arr[0] + " " + arr[1] + " " + arr[2] + " " + longs[0]);
        byte idx = 0;
        int[] marks = new int[4];
        marks[idx++] = 3;
        marks[idx++] = 4;
        System.out.println(idx + " " + marks[0] + " " + marks[1]);
        byte twice = 2;
        int sum = twice++ + twice++;
        System.out.println(sum + " " + twice);
        int y = array()[b()]++;
        System.out.println(y);
        int z = array()[a()]--;
        System.out.println(z);
        Increments self = new Increments();
        self.other = new Increments();
        self.other.fi = 20;
        self.members();
    }
}
