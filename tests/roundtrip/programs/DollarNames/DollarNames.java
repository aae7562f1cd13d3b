// Uses of classes whose names hold a '$' that is part of the name, from
// another top-level class (Holder) and as members of this one.
public class DollarNames {
    static class $Own {
        int n;

        $Own(int n) {
            this.n = n;
        }
    }

    static int sum(Holder.$Cell[] cells) {
        int s = 0;
        for (Holder.$Cell c : cells)
            s += c.twice();
        return s;
    }

    public static void main(String[] args) throws Exception {
        for (int n = 0; n < 4; n++) {
            Holder.$Cell[] cells = new Holder.$Cell[n];
            for (int i = 0; i < n; i++)
                cells[i] = new Holder.$Cell(i + n);
            $Own own = new $Own(n);
            Holder.$Deep.$Leaf leaf = new Holder.$Deep.$Leaf();
            System.out.println(sum(cells) + " " + Holder.Count$.of("ab" + n) + " " + own.n + " " + leaf.tag(n)
                    + " " + (cells.length > 0 ? cells[0].v : -1));
        }
    }
}
