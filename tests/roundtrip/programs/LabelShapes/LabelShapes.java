import java.util.ArrayList;
import java.util.Enumeration;
import java.util.List;
import java.util.Vector;

// An endless loop whose only back edges are the labelled continues of an
// inner endless loop (the outer loop is not rebuilt today: the method is a
// listing), and nested loops whose exits land on the outer loop's test.
public class LabelShapes {
    static int[] data = {3, 1, 4, 1, 5, 9, 2, 6};
    static int pos;

    // while (true) closed only by `continue outer` from an inner endless loop.
    static int drain(int limit) {
        int out = 0;
        int state = 0;
        pos = 0;
        outer:
        while (true) {
            if (state > 0) {
                out += state;
                if (out > limit) {
                    return out;
                }
                state = 0;
            }
            while (true) {
                if (pos >= data.length) {
                    return -out;
                }
                int v = data[pos++];
                if (v > 4) {
                    state = v;
                    continue outer;
                } else if (v == 1) {
                    state = 1;
                    continue outer;
                } else if (v == 2) {
                    out += 100;
                } else if (v == 9) {
                    return 0;
                }
            }
        }
    }

    // Three nested loops, the inner ones ending where the outer ones test.
    static int fixpoint(Vector<Vector<Integer>> sets) {
        boolean change = true;
        int rounds = 0;
        while (change) {
            change = false;
            rounds++;
            for (Enumeration<Vector<Integer>> e = sets.elements(); e.hasMoreElements(); ) {
                Vector<Integer> s = e.nextElement();
                for (Enumeration<Integer> f = s.elements(); f.hasMoreElements(); ) {
                    Integer x = f.nextElement();
                    if (x.intValue() < 10) {
                        change = true;
                        s.set(s.indexOf(x), Integer.valueOf(x.intValue() * 2 + 1));
                    }
                }
            }
        }
        return rounds;
    }

    public static void main(String[] args) {
        for (int limit = 0; limit < 30; limit += 7) {
            System.out.println(drain(limit));
        }
        int[] saved = data;
        data = new int[] {2, 2, 3};
        System.out.println(drain(5));
        data = saved;
        for (int n = 0; n < 4; n++) {
            Vector<Vector<Integer>> sets = new Vector<Vector<Integer>>();
            for (int i = 0; i < n; i++) {
                Vector<Integer> v = new Vector<Integer>();
                v.add(Integer.valueOf(i));
                v.add(Integer.valueOf(i * 3));
                sets.add(v);
            }
            System.out.println(fixpoint(sets) + " " + sets);
        }
    }
}
