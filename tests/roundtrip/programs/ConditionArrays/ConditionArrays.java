// Array initialisers inside the operands of && and ||, and next to ?:.
public class ConditionArrays {
    static int calls;

    static boolean has(int i, String... names) {
        calls++;
        return (i + names.length) % 3 == 0;
    }

    static int sum(int[] values, int extra) {
        int s = extra;
        for (int v : values)
            s += v;
        return s;
    }

    static String either(int i) {
        if (has(i) || has(i - 2, "A")) {
            return "yes";
        }
        return "no";
    }

    static int nested(int index, StringBuilder result) {
        if (has(index + 2, "I", "E", "H") && !has(index + 2, "HU")) {
            if ((index == 1 && has(index - 1)) || has(index - 1, "UCCEE", "UCCES")) {
                result.append("KS");
            } else {
                result.append('X');
            }
            index += 3;
        } else {
            result.append('K');
            index += 2;
        }
        return index;
    }

    static boolean chained(int i) {
        return has(i, "A", "B") && has(i + 1, new String[] {"C"}) || has(i + 2, "D", "E", "F");
    }

    static int elementTernary(int i, boolean flag) {
        if (flag && sum(new int[] {i, flag ? 1 : 2, 3}, 0) > 6) {
            return 1;
        }
        return sum(new int[] {i, 4}, i > 2 ? 10 : 20);
    }

    public static void main(String[] args) {
        for (int i = -2; i < 7; i++) {
            calls = 0;
            StringBuilder sb = new StringBuilder();
            String line = either(i) + " " + nested(i, sb) + " " + sb + " " + chained(i) + " "
                + elementTernary(i, i % 2 == 0) + " " + elementTernary(i, false);
            System.out.println(line + " " + calls);
        }
    }
}
