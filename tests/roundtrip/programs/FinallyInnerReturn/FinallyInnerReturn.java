// A return from a try/catch inside a loop of a try/finally: javac's range of
// the inner try ends before the finally copy that runs before the return.
public class FinallyInnerReturn {
    static int closed;

    static void release() {
        closed++;
    }

    static int scan(String[] lines, int limit) {
        int value = -1;
        try {
            int index = 0;
            while (index < lines.length) {
                try {
                    value = Integer.parseInt(lines[index]);
                    if (value > limit) {
                        return value;
                    }
                } catch (NumberFormatException e) {
                    throw new IllegalArgumentException("line " + index);
                }
                index++;
            }
        } finally {
            release();
        }
        return value;
    }

    public static void main(String[] args) {
        String[][] inputs = {{}, {"1", "2", "3"}, {"1", "9", "3"}, {"4", "x"}, {"12"}};
        for (String[] lines : inputs) {
            try {
                System.out.println(scan(lines, 5) + " " + closed);
            } catch (IllegalArgumentException e) {
                System.out.println(e.getMessage() + " " + closed);
            }
        }
    }
}
