// |=, &= and ^= on a private boolean field of an inner class: javac 8
// reaches it through accessors that take the operand as an int and narrow
// the result to a byte.
public class AccessorBooleanCompound {
    class Cell {
        private boolean flag;
    }

    String run(int n) {
        Cell c = new Cell();
        c.flag |= n > 1;
        String first = "" + c.flag;
        c.flag ^= true;
        c.flag &= n != 2;
        return first + " " + c.flag;
    }

    public static void main(String[] args) {
        AccessorBooleanCompound p = new AccessorBooleanCompound();
        for (int i = 0; i < 4; i++)
            System.out.println(p.run(i));
    }
}
