// Branches: if-else, else-if chains, dangling else, empty then, early
// returns, boolean returns and a variable given its value in both branches.
public class Branches {
    static int counter;

    static String sign(int n) {
        String s;
        if (n > 0) {
            s = "positive";
        } else {
            s = "not positive";
        }
        return s;
    }

    static String three(int n) {
        if (n < 10) {
            return "small";
        } else if (n < 100) {
            return "medium";
        } else if (n < 1000) {
            return "large";
        }
        return "huge";
    }

    static int dangling(boolean a, boolean b) {
        int r = 0;
        if (a)
            if (b)
                r = 1;
            else
                r = 2;
        return r;
    }

    static void emptyThen(int n) {
        if (n > 3) {
        }
        counter++;
    }

    static void early(int n) {
        if (n < 0)
            return;
        counter += n;
    }

    static boolean greater(int a, int b) {
        return a > b;
    }

    static boolean between(int a, int lo, int hi) {
        return a >= lo && a <= hi;
    }

    static int both(int n) {
        int v;
        if (n % 2 == 0) {
            v = n / 2;
        } else {
            v = 3 * n + 1;
        }
        return v;
    }

    static long longs(long a, long b) {
        long r;
        if (a < b) {
            r = b - a;
        } else if (a == b) {
            r = 0L;
        } else {
            r = a - b;
        }
        return r;
    }

    static String nested(int a, int b) {
        if (a > 0) {
            if (b > 0) {
                return "both";
            }
            return "a only";
        } else if (b > 0) {
            return "b only";
        }
        return "none";
    }

    static int hundred(int n) {
        if (n == 0) {
            return 1;
        } else if (n == 3) {
            return 2;
        } else if (n == 6) {
            return 3;
        } else if (n == 9) {
            return 4;
        } else if (n == 12) {
            return 5;
        } else if (n == 15) {
            return 6;
        } else if (n == 18) {
            return 7;
        } else if (n == 21) {
            return 8;
        } else if (n == 24) {
            return 9;
        } else if (n == 27) {
            return 10;
        } else if (n == 30) {
            return 11;
        } else if (n == 33) {
            return 12;
        } else if (n == 36) {
            return 13;
        } else if (n == 39) {
            return 14;
        } else if (n == 42) {
            return 15;
        } else if (n == 45) {
            return 16;
        } else if (n == 48) {
            return 17;
        } else if (n == 51) {
            return 18;
        } else if (n == 54) {
            return 19;
        } else if (n == 57) {
            return 20;
        } else if (n == 60) {
            return 21;
        } else if (n == 63) {
            return 22;
        } else if (n == 66) {
            return 23;
        } else if (n == 69) {
            return 24;
        } else if (n == 72) {
            return 25;
        } else if (n == 75) {
            return 26;
        } else if (n == 78) {
            return 27;
        } else if (n == 81) {
            return 28;
        } else if (n == 84) {
            return 29;
        } else if (n == 87) {
            return 30;
        } else if (n == 90) {
            return 31;
        } else if (n == 93) {
            return 32;
        } else if (n == 96) {
            return 33;
        } else if (n == 99) {
            return 34;
        } else if (n == 102) {
            return 35;
        } else if (n == 105) {
            return 36;
        } else if (n == 108) {
            return 37;
        } else if (n == 111) {
            return 38;
        } else if (n == 114) {
            return 39;
        } else if (n == 117) {
            return 40;
        } else if (n == 120) {
            return 41;
        } else if (n == 123) {
            return 42;
        } else if (n == 126) {
            return 43;
        } else if (n == 129) {
            return 44;
        } else if (n == 132) {
            return 45;
        } else if (n == 135) {
            return 46;
        } else if (n == 138) {
            return 47;
        } else if (n == 141) {
            return 48;
        } else if (n == 144) {
            return 49;
        } else if (n == 147) {
            return 50;
        } else if (n == 150) {
            return 51;
        } else if (n == 153) {
            return 52;
        } else if (n == 156) {
            return 53;
        } else if (n == 159) {
            return 54;
        } else if (n == 162) {
            return 55;
        } else if (n == 165) {
            return 56;
        } else if (n == 168) {
            return 57;
        } else if (n == 171) {
            return 58;
        } else if (n == 174) {
            return 59;
        } else if (n == 177) {
            return 60;
        } else if (n == 180) {
            return 61;
        } else if (n == 183) {
            return 62;
        } else if (n == 186) {
            return 63;
        } else if (n == 189) {
            return 64;
        } else if (n == 192) {
            return 65;
        } else if (n == 195) {
            return 66;
        } else if (n == 198) {
            return 67;
        } else if (n == 201) {
            return 68;
        } else if (n == 204) {
            return 69;
        } else if (n == 207) {
            return 70;
        } else if (n == 210) {
            return 71;
        } else if (n == 213) {
            return 72;
        } else if (n == 216) {
            return 73;
        } else if (n == 219) {
            return 74;
        } else if (n == 222) {
            return 75;
        } else if (n == 225) {
            return 76;
        } else if (n == 228) {
            return 77;
        } else if (n == 231) {
            return 78;
        } else if (n == 234) {
            return 79;
        } else if (n == 237) {
            return 80;
        } else if (n == 240) {
            return 81;
        } else if (n == 243) {
            return 82;
        } else if (n == 246) {
            return 83;
        } else if (n == 249) {
            return 84;
        } else if (n == 252) {
            return 85;
        } else if (n == 255) {
            return 86;
        } else if (n == 258) {
            return 87;
        } else if (n == 261) {
            return 88;
        } else if (n == 264) {
            return 89;
        } else if (n == 267) {
            return 90;
        } else if (n == 270) {
            return 91;
        } else if (n == 273) {
            return 92;
        } else if (n == 276) {
            return 93;
        } else if (n == 279) {
            return 94;
        } else if (n == 282) {
            return 95;
        } else if (n == 285) {
            return 96;
        } else if (n == 288) {
            return 97;
        } else if (n == 291) {
            return 98;
        } else if (n == 294) {
            return 99;
        } else if (n == 297) {
            return 100;
        } else {
            return -1;
        }
    }

    public static void main(String[] args) {
        System.out.println(sign(5));
        System.out.println(sign(0));
        System.out.println(sign(-5));
        System.out.println(three(1));
        System.out.println(three(50));
        System.out.println(three(500));
        System.out.println(three(5000));
        System.out.println(dangling(true, true));
        System.out.println(dangling(true, false));
        System.out.println(dangling(false, true));
        System.out.println(dangling(false, false));
        emptyThen(5);
        emptyThen(1);
        System.out.println(counter);
        early(-4);
        early(7);
        System.out.println(counter);
        System.out.println(greater(3, 2));
        System.out.println(greater(2, 3));
        System.out.println(greater(2, 2));
        System.out.println(between(5, 1, 9));
        System.out.println(between(0, 1, 9));
        System.out.println(between(10, 1, 9));
        System.out.println(both(10));
        System.out.println(both(7));
        System.out.println(longs(3L, 8L));
        System.out.println(longs(8L, 8L));
        System.out.println(longs(9L, 2L));
        System.out.println(nested(1, 1));
        System.out.println(nested(1, 0));
        System.out.println(nested(0, 1));
        System.out.println(nested(0, 0));
        System.out.println(hundred(0));
        System.out.println(hundred(3));
        System.out.println(hundred(150));
        System.out.println(hundred(297));
        System.out.println(hundred(298));
        System.out.println(hundred(-3));
    }
}
