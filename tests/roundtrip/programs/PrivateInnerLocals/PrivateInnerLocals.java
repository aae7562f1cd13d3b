// Locals of a private inner class's constructor: javac -g leaves the
// enclosing instance out of the constructor's variable table, and the
// locals after it must still be declared.
public class PrivateInnerLocals {
    private final int[] data;

    PrivateInnerLocals(int... data) {
        this.data = data;
    }

    int size() {
        return data.length;
    }

    private class Cursor {
        int at;
        int sum;

        Cursor(int index) {
            if (index < 0 || index > size())
                throw new IndexOutOfBoundsException();
            int total = 0;
            for (int i = 0; i < index; i++)
                total += data[i];
            sum = total;
            at = index;
        }
    }

    public static void main(String[] args) {
        PrivateInnerLocals p = new PrivateInnerLocals(3, 4, 5);
        for (int i = 0; i <= 3; i++)
            System.out.println(p.new Cursor(i).sum);
    }
}
