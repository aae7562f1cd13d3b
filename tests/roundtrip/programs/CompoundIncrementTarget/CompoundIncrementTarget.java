// Compound assignments to an array element whose right side increments the
// index: the element (array and index) is chosen before the increment runs.
public class CompoundIncrementTarget {
    static String run(int start) {
        int[] a = { 1, 2, 3, 4, 5, 6, 7, 8 };
        int i = start;
        a[i] *= ++i;
        a[i] += i++;
        a[i] -= i += 2;
        a[i] <<= --i;
        a[i] |= i--;
        long[] b = { 10, 20, 30, 40, 50, 60, 70, 80 };
        b[i] += ++i * 3;
        b[i] /= i++ + 1;
        StringBuilder sb = new StringBuilder();
        for (int k = 0; k < a.length; k++)
            sb.append(a[k]).append(',').append(b[k]).append(' ');
        return sb.append("i=").append(i).toString();
    }

    public static void main(String[] args) {
        for (int s = 0; s < 3; s++)
            System.out.println(run(s));
    }
}
