public class TernaryMixedNarrowLocal {
    public static void main(String[] args) {
        for (int k = -2; k <= 2; k++) {
            short s = (short) (k * 16000);
            s = k > 0 ? (short) (s + 20000) : (short) (s - 1);
            byte b = (byte) (k * 60);
            b = k % 2 == 0 ? b : (byte) -b;
            char c = k < 0 ? 'n' : k == 0 ? 'z' : (char) ('0' + k);
            int i = k > 0 ? c : b;
            long l = k > 0 ? i : (long) s << 20;
            float f = k == 0 ? 0.5f : k;
            double d = k < 0 ? f : l;
            Object o = k > 1 ? (Object) c : k > 0 ? (Object) b : (Object) s;
            System.out.println(s + " " + b + " " + c + " " + i + " " + l + " " + f + " " + d + " " + o + ":" + o.getClass().getSimpleName());
        }
    }
}
