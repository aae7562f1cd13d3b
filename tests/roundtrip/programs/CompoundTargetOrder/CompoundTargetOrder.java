// Compound assignments whose right side assigns a variable that the target
// reads: the target (array, index, object) is evaluated before the right
// side, so it keeps the old value.
public class CompoundTargetOrder {
    int count;

    CompoundTargetOrder(int count) {
        this.count = count;
    }

    static String indexes(int start, int step) {
        int[] a = { 10, 20, 30, 40 };
        int i = start;
        a[i] += i = step;
        a[i] *= i = i + 1;
        a[i] -= (i = 0) + a[i];
        return a[0] + " " + a[1] + " " + a[2] + " " + a[3] + " i=" + i;
    }

    static String arrays(int k) {
        int[] a = { 1, 2 };
        int[] b = { 100, 200 };
        int[] keep = a;
        a[k] += (a = b)[k];
        return keep[0] + " " + keep[1] + " " + a[0] + " " + a[1];
    }

    static String objects(int v) {
        CompoundTargetOrder p = new CompoundTargetOrder(v);
        CompoundTargetOrder q = new CompoundTargetOrder(v * 10);
        CompoundTargetOrder first = p;
        p.count += (p = q).count;
        return first.count + " " + p.count + " " + q.count;
    }

    public static void main(String[] args) {
        for (int s = 0; s < 2; s++) {
            System.out.println(indexes(s, 2));
            System.out.println(arrays(s));
            System.out.println(objects(s + 3));
        }
    }
}
