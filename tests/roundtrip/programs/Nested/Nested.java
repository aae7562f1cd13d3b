// Member, local and anonymous classes, instance and static, capturing a
// String; private members used across them; an assert.
public class Nested {
    private int secret = 7;
    private static String label = "L";

    private int twice() {
        return secret * 2;
    }

    class Member {
        int peek() {
            secret++;
            return secret + twice();
        }
    }

    static class StaticMember {
        String show(Nested n) {
            return label + n.secret;
        }
    }

    Runnable anonymous(final String word) {
        return new Runnable() {
            public void run() {
                System.out.println(word + secret);
            }
        };
    }

    static Runnable staticAnonymous(final String word) {
        return new Runnable() {
            public void run() {
                System.out.println(word + label);
            }
        };
    }

    String local(final String prefix) {
        class Local {
            String make(int k) {
                return prefix + k + secret;
            }
        }
        return new Local().make(3);
    }

    static int checked(int v) {
        assert v >= 0 : "negative";
        return v + 1;
    }

    public static void main(String[] args) {
        Nested n = new Nested();
        Member m = n.new Member();
        System.out.println(m.peek());
        System.out.println(new StaticMember().show(n));
        n.anonymous("w").run();
        staticAnonymous("s").run();
        System.out.println(n.local("p"));
        System.out.println(checked(4));
    }
}
