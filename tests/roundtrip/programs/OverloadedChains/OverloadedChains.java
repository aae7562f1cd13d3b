// A long chain of conditional expressions of one boxed type passed where
// an overload of another type is called: the chain's type must be found
// however deep it nests, or the text loses the cast that picks the method.
public class OverloadedChains {
    static String m(Object o) {
        return "object " + o;
    }

    static String m(Integer i) {
        return "integer " + i;
    }

    // Seventy links: the call is to m(Object).
    static String pick(int x) {
        return m((Object) (x == 0 ? Integer.valueOf(0) : x == 1 ? Integer.valueOf(5) : x == 2 ? Integer.valueOf(10) : x == 3 ? Integer.valueOf(15) : x == 4 ? Integer.valueOf(20) : x == 5 ? Integer.valueOf(25) : x == 6 ? Integer.valueOf(30) : x == 7 ? Integer.valueOf(35) : x == 8 ? Integer.valueOf(40) : x == 9 ? Integer.valueOf(45) : x == 10 ? Integer.valueOf(50) : x == 11 ? Integer.valueOf(55) : x == 12 ? Integer.valueOf(60) : x == 13 ? Integer.valueOf(65) : x == 14 ? Integer.valueOf(70) : x == 15 ? Integer.valueOf(75) : x == 16 ? Integer.valueOf(80) : x == 17 ? Integer.valueOf(85) : x == 18 ? Integer.valueOf(90) : x == 19 ? Integer.valueOf(95) : x == 20 ? Integer.valueOf(100) : x == 21 ? Integer.valueOf(105) : x == 22 ? Integer.valueOf(110) : x == 23 ? Integer.valueOf(115) : x == 24 ? Integer.valueOf(120) : x == 25 ? Integer.valueOf(125) : x == 26 ? Integer.valueOf(130) : x == 27 ? Integer.valueOf(135) : x == 28 ? Integer.valueOf(140) : x == 29 ? Integer.valueOf(145) : x == 30 ? Integer.valueOf(150) : x == 31 ? Integer.valueOf(155) : x == 32 ? Integer.valueOf(160) : x == 33 ? Integer.valueOf(165) : x == 34 ? Integer.valueOf(170) : x == 35 ? Integer.valueOf(175) : x == 36 ? Integer.valueOf(180) : x == 37 ? Integer.valueOf(185) : x == 38 ? Integer.valueOf(190) : x == 39 ? Integer.valueOf(195) : x == 40 ? Integer.valueOf(200) : x == 41 ? Integer.valueOf(205) : x == 42 ? Integer.valueOf(210) : x == 43 ? Integer.valueOf(215) : x == 44 ? Integer.valueOf(220) : x == 45 ? Integer.valueOf(225) : x == 46 ? Integer.valueOf(230) : x == 47 ? Integer.valueOf(235) : x == 48 ? Integer.valueOf(240) : x == 49 ? Integer.valueOf(245) : x == 50 ? Integer.valueOf(250) : x == 51 ? Integer.valueOf(255) : x == 52 ? Integer.valueOf(260) : x == 53 ? Integer.valueOf(265) : x == 54 ? Integer.valueOf(270) : x == 55 ? Integer.valueOf(275) : x == 56 ? Integer.valueOf(280) : x == 57 ? Integer.valueOf(285) : x == 58 ? Integer.valueOf(290) : x == 59 ? Integer.valueOf(295) : x == 60 ? Integer.valueOf(300) : x == 61 ? Integer.valueOf(305) : x == 62 ? Integer.valueOf(310) : x == 63 ? Integer.valueOf(315) : x == 64 ? Integer.valueOf(320) : x == 65 ? Integer.valueOf(325) : x == 66 ? Integer.valueOf(330) : x == 67 ? Integer.valueOf(335) : x == 68 ? Integer.valueOf(340) : x == 69 ? Integer.valueOf(345) : Integer.valueOf(-1)));
    }

    public static void main(String[] args) {
        int[] inputs = {-1, 0, 1, 2, 63, 64, 65, 66, 69, 70, 100};
        for (int x : inputs)
            System.out.println(x + " " + pick(x));
    }
}
