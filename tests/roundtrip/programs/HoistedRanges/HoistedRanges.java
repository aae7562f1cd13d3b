// A local declared bare before an if, switch or loop and assigned in its
// branches: its debug ranges start at each store, so a later range lands
// in an outer list while an earlier one was declared in a nested list.
public class HoistedRanges {
    static double eval(double w) {
        return w * w - 3 * w;
    }

    // One variable assigned in every branch and read after the if.
    static double bracket(double w, double c) {
        double s = 0;
        for (int n = 0; n < 3; n++) {
            double fW;
            if ((w - c) * (c - w + 1) > 0) {
                fW = eval(w);
                if (fW < c) {
                    s += fW;
                    break;
                }
                w = c + 1.5 * w;
                fW = eval(w);
            } else if (w > c) {
                w = c;
                fW = eval(w);
            } else {
                w = c + 2 * w;
                fW = eval(w);
            }
            s += fW;
        }
        return s;
    }

    // The variable declared before a switch and assigned in its cases, then
    // assigned again after it.
    static String filter(int[] ids) {
        StringBuilder out = new StringBuilder();
        for (int id : ids) {
            String f;
            switch (id % 3) {
            case 0:
                f = "zero" + id;
                if (f.length() > 5) {
                    out.append('L');
                    continue;
                }
                out.append(f);
                continue;
            case 1:
                f = "one";
                out.append(f.length());
                continue;
            default:
                break;
            }
            f = "x" + id;
            if (id > 7)
                f = f + "!";
            out.append(f);
        }
        return out.toString();
    }

    // A value picked in the cases of a switch inside the if, or computed in
    // the else, used after both.
    static String center(int k, int strategy) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < k; i++) {
            boolean empty = false;
            Object newCenter;
            if (i % 2 == 0) {
                switch (strategy) {
                case 0:
                    newCenter = "v" + i;
                    break;
                case 1:
                    newCenter = Integer.valueOf(i);
                    break;
                default:
                    newCenter = Long.valueOf(i * 10L);
                    break;
                }
                empty = true;
            } else {
                newCenter = "e" + i;
            }
            out.append(newCenter).append(empty ? '+' : '-');
        }
        return out.toString();
    }

    // Two loops whose counters share the name and the slot; the second
    // counter steps in its body.
    static int pairs(Object[] array) {
        int sum = 0;
        Object obj = array.length > 0 ? array[0] : null;
        if (obj instanceof String) {
            for (Object element : array)
                sum += element.hashCode() % 7;
        } else if (obj instanceof Integer) {
            for (int i = 0; i < array.length; i++) {
                sum += i * ((Integer) array[i]).intValue();
            }
        } else {
            for (int i = 0; i < array.length - 1;) {
                sum += array[i++].hashCode() % 5 + array[i++].hashCode() % 3;
            }
        }
        return sum;
    }

    // A rejection loop: each branch declares its own value of one name.
    static double sample(double shape, double[] draws) {
        int k = 0;
        if (shape < 1) {
            while (true) {
                double u = draws[k++ % draws.length];
                double b = 1 + shape / 2.5;
                double p = b * u;
                if (p <= 1) {
                    double x = Math.pow(p, 1 / shape);
                    double u2 = draws[k++ % draws.length];
                    if (u2 > Math.exp(-x) || k > 40)
                        continue;
                    return x;
                } else {
                    double x = -1 * Math.log((b - p) / shape);
                    double u2 = draws[k++ % draws.length];
                    if (u2 > Math.pow(x, shape - 1) && k < 40)
                        continue;
                    return x;
                }
            }
        }
        double d = shape - 1.0 / 3;
        while (true) {
            double x = draws[k++ % draws.length] - 0.5;
            double v = (1 + x / 3) * (1 + x / 3);
            if (v <= 0)
                continue;
            return d * v;
        }
    }

    public static void main(String[] args) {
        for (double w : new double[] {-2, 0, 0.5, 1, 3, 7})
            for (double c : new double[] {-1, 0, 2})
                System.out.println("bracket " + w + " " + c + " " + bracket(w, c));
        System.out.println(filter(new int[] {0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 100}));
        System.out.println(filter(new int[] {}));
        for (int s = 0; s < 3; s++)
            System.out.println(center(5, s));
        System.out.println(pairs(new Object[] {"a", "bb", "ccc"}));
        System.out.println(pairs(new Object[] {1, 2, 3, 4}));
        System.out.println(pairs(new Object[] {'a', 'b', 'c', 'd', 'e'}));
        System.out.println(pairs(new Object[] {}));
        double[] draws = {0.1, 0.9, 0.35, 0.7, 0.5, 0.2, 0.99, 0.05};
        for (double shape : new double[] {0.3, 0.5, 0.9, 1.5, 4})
            System.out.println("sample " + shape + " " + sample(shape, draws));
    }
}
