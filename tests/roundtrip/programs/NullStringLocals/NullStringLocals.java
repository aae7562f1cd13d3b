// String locals that start as null and are concatenated: the first use
// (String.valueOf(Object) in ecj's code) says Object, a later one String.
public class NullStringLocals {
    static String pick(int i) {
        return i % 2 == 0 ? null : "v" + i;
    }

    static String join(int i, char c) {
        String s = null;
        if (i > 1)
            s = pick(i);
        String first = s + c;
        String second = c + s;
        String third = 'q' + s + i;
        return first + "|" + second + "|" + third;
    }

    public static void main(String[] args) {
        char[] marks = { 'x', '-', '7' };
        for (int i = 0; i < 4; i++)
            System.out.println(join(i, marks[i % marks.length]));
    }
}
