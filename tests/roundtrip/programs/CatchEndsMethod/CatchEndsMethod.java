// A catch block that ends the method with a throw whose argument is a
// varargs array holding the caught exception: the array and the throw stay
// in the catch block together.
public class CatchEndsMethod {
    static String join(String head, Object... parts) {
        StringBuilder text = new StringBuilder(head);
        for (Object part : parts) {
            text.append(':').append(part instanceof Throwable ? part.getClass().getSimpleName() : part);
        }
        return text.toString();
    }

    static int divide(int a) {
        try {
            return 60 / a;
        } catch (ArithmeticException e) {
            throw new IllegalStateException(join("divide", e));
        }
    }

    static int index(int[] values, int i) {
        try {
            return values[i] * 2;
        } catch (ArrayIndexOutOfBoundsException e) {
            throw new IllegalArgumentException(join("index", i, e));
        }
    }

    public static void main(String[] args) {
        int[] values = {4, 5, 6};
        for (int a = -1; a < 4; a++) {
            try {
                System.out.println(divide(a));
            } catch (IllegalStateException e) {
                System.out.println(e.getMessage());
            }
            try {
                System.out.println(index(values, a));
            } catch (IllegalArgumentException e) {
                System.out.println(e.getMessage());
            }
        }
    }
}
