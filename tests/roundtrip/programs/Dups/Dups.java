// Fields that share a name once the class file is patched: the runner
// rewrites the same-length names xa, xb to xx and yb, ya to yy in the
// compiled class, which no Java source can declare. The private ones get
// generated names; the public ya (then yy) keeps its name.
public class Dups {
    private int xa = 1;
    private String xb = "two";
    private long yb = 3L;
    public int ya = 4;

    public static void main(String[] args) {
        Dups d = new Dups();
        d.xa += 10;
        d.yb *= 2L;
        System.out.println(d.xa + " " + d.xb + " " + d.yb + " " + d.ya);
    }
}
