// A switch that ends the then-branch of an if with an else and whose last
// case group returns or throws: nothing jumps over the else, and the
// switch's breaks go straight past it to the statement after the if. On
// ints and Strings, with and without a default, in a loop (also ending in
// a continue), inside an else-if chain, one if deeper, and with a switch
// in the else as well.
public class SwitchLeavesIfBranch {
    static int returns(boolean c, int k) {
        int n = 0;
        if (c) {
            switch (k) {
            case 1:
                n = 1;
                break;
            case 2:
                n = 2;
                break;
            default:
                return -1;
            }
        } else {
            n = 3;
        }
        return n * 10;
    }

    static int throwsLast(boolean c, int k) {
        int n = 0;
        if (c) {
            switch (k) {
            case 1:
            case 2:
                n = k;
                break;
            case 5:
                n = 50;
                break;
            default:
                throw new IllegalArgumentException("k" + k);
            }
        } else {
            n = 3;
        }
        return n + 1;
    }

    static int noDefault(boolean c, int k) {
        int n = 0;
        if (c) {
            switch (k) {
            case 1:
                n = 1;
                break;
            case 2:
                return 22;
            }
        } else {
            n = 3;
        }
        return n + 100;
    }

    static String onString(boolean c, String s) {
        String r = "";
        if (c) {
            switch (s) {
            case "a":
                r = "A";
                break;
            case "Aa":
            case "BB":
                r = "hash";
                break;
            default:
                return "?" + s;
            }
        } else {
            r = "else";
        }
        return "<" + r + ">";
    }

    static int inLoop(int[] ks) {
        int n = 0;
        for (int k : ks) {
            if (k >= 0) {
                switch (k) {
                case 0:
                    n += 1;
                    break;
                case 1:
                    n += 10;
                    break;
                default:
                    return -n;
                }
            } else {
                n += 100;
            }
            n *= 2;
        }
        return n;
    }

    static int continues(int[] ks) {
        int n = 0;
        for (int k : ks) {
            if (k >= 0) {
                switch (k) {
                case 0:
                    n += 1;
                    break;
                case 1:
                    n += 10;
                    break;
                default:
                    continue;
                }
            } else {
                n += 100;
            }
            n *= 3;
        }
        return n;
    }

    static int lastInLoop(int[] ks) {
        int n = 0;
        for (int k : ks) {
            if (k >= 0) {
                switch (k) {
                case 0:
                    n += 1;
                    break;
                case 1:
                    n += 10;
                    break;
                default:
                    return -n;
                }
            } else {
                n += 100;
            }
        }
        return n;
    }

    // The shape of a visitor that checks its input in one state and only
    // watches it in the other.
    static String chain(boolean a, boolean b, int k) {
        StringBuilder out = new StringBuilder();
        if (a && !b) {
            switch (k) {
            case 0:
                break;
            case 1:
            case 2:
                out.append("push");
                break;
            case 3:
                out.append("pop");
                break;
            case 4:
                out.append("exit");
                return out.toString();
            default:
                throw new IllegalStateException("k" + k);
            }
        } else {
            switch (k) {
            case 4:
            case 5:
                out.append("leave");
                break;
            default:
                break;
            }
        }
        out.append('.');
        return out.toString();
    }

    static int elseIf(int m, int k) {
        int n = 0;
        if (m == 0) {
            switch (k) {
            case 1:
                n = 1;
                break;
            default:
                return -1;
            }
        } else if (m == 1) {
            n = 2;
        } else {
            n = 3;
        }
        return n + 10;
    }

    static int deeper(boolean a, boolean b, int k) {
        int n = 0;
        if (a) {
            if (b) {
                switch (k) {
                case 1:
                    n = 1;
                    break;
                default:
                    return -1;
                }
            } else {
                n = 2;
            }
        } else {
            n = 3;
        }
        return n + 20;
    }

    static String call(String what, boolean c, int k) {
        try {
            switch (what) {
            case "returns":
                return String.valueOf(returns(c, k));
            case "throwsLast":
                return String.valueOf(throwsLast(c, k));
            default:
                return String.valueOf(noDefault(c, k));
            }
        } catch (IllegalArgumentException e) {
            return "!" + e.getMessage();
        }
    }

    public static void main(String[] args) {
        for (int k = 0; k < 7; k++) {
            StringBuilder line = new StringBuilder().append(k).append(':');
            for (int c = 0; c < 2; c++) {
                line.append(' ').append(call("returns", c == 1, k)).append(' ').append(call("throwsLast", c == 1, k))
                    .append(' ').append(call("noDefault", c == 1, k)).append(' ').append(elseIf(c, k)).append(' ')
                    .append(elseIf(c + 1, k));
                for (int b = 0; b < 2; b++)
                    line.append(' ').append(deeper(c == 1, b == 1, k));
            }
            System.out.println(line);
        }
        for (String s : new String[] {"a", "Aa", "BB", "b", ""})
            System.out.println(s + ": " + onString(true, s) + " " + onString(false, s));
        for (int k = 0; k < 6; k++) {
            StringBuilder line = new StringBuilder().append(k).append(':');
            for (int a = 0; a < 2; a++)
                for (int b = 0; b < 2; b++) {
                    try {
                        line.append(' ').append(chain(a == 1, b == 1, k));
                    } catch (IllegalStateException e) {
                        line.append(" !").append(e.getMessage());
                    }
                }
            System.out.println(line);
        }
        int[][] runs = {{0, 1, -1, 0}, {1, 1, 5, 0}, {-3, -3}, {}, {0, 2}};
        for (int[] run : runs)
            System.out.println(inLoop(run) + " " + lastInLoop(run) + " " + continues(run));
    }
}
