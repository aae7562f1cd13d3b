// Char locals stepped only inside calls (c++ as an argument, c += k as an
// argument) and passed to char parameters: their type picks the overload
// (append(char) against append(int)).
public class CharLocalCalls {
    static String range(char from, char to) {
        StringBuilder sb = new StringBuilder();
        for (char c = from; c <= to; c = next(c)) {
            sb.append(c);
        }
        return sb.toString();
    }

    static char next(char c) {
        return (char) (c + 1);
    }

    static String shifted(String s) {
        StringBuilder sb = new StringBuilder();
        char c = s.isEmpty() ? '?' : s.charAt(0);
        for (int i = 0; i < 3; i++) {
            sb.append(c);
            c = Character.toUpperCase(next(c));
        }
        return sb.toString();
    }

    static String steps(String s) {
        StringBuilder sb = new StringBuilder();
        char c = 'a';
        for (int i = 0; i < s.length(); i++) {
            sb.append(c++);
            sb.append(c += 2);
        }
        char d = 'x';
        while (d < 'z') {
            sb.append(d++);
        }
        byte b = 120;
        for (int i = 0; i < 3; i++) {
            sb.append(b++).append(' ');
        }
        return sb.toString();
    }

    public static void main(String[] args) {
        System.out.println(range('a', 'e'));
        System.out.println(range('x', 'w'));
        System.out.println(shifted("q"));
        System.out.println(shifted(""));
        System.out.println(steps(""));
        System.out.println(steps("abc"));
    }
}
