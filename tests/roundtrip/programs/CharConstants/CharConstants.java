// Int and char constants written as what receives them: a char argument
// that chooses an overload, an array size, a char compared and stored.
public class CharConstants {
    static String f(int x) {
        return "int " + x;
    }

    static String f(char c) {
        return "char " + (int) c;
    }

    static String g(char c) {
        return "g " + (int) c;
    }

    public static void main(String[] args) {
        System.out.println(f('\uffff'));
        System.out.println(f(65535));
        System.out.println(f('a'));
        System.out.println(g('\u0080'));
        System.out.println(g('\t'));
        String[] names = new String[128];
        System.out.println(names.length);
        char[] cs = new char[3];
        cs[0] = '\u00e9';
        cs[1] = 'z';
        cs[2] = 200;
        for (char c : cs) {
            System.out.println((int) c + " " + (c > '\u007f'));
        }
        char last = '\uffff';
        int code = last;
        System.out.println(code + " " + (last == 65535));
    }
}
