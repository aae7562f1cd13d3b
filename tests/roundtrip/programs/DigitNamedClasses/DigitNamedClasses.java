// Member and local classes whose binary names end in '$' and digits, as an
// anonymous class's do: a member class $1, a member class Step$2 and a
// local class $3, each used as a type and created more than once.
public class DigitNamedClasses {
    static class $1 {
        final int value;

        $1(int value) {
            this.value = value;
        }

        int twice() {
            return value * 2;
        }
    }

    class Step$2 {
        int count;

        int next() {
            return ++count + base;
        }
    }

    int base;

    DigitNamedClasses(int base) {
        this.base = base;
    }

    static int local(int n) {
        class $3 {
            int sum;

            $3 add(int v) {
                sum += v;
                return this;
            }
        }
        $3 a = new $3();
        $3 b = new $3();
        for (int i = 0; i < n; i++)
            a.add(i).add(n);
        b.add(a.sum);
        return a.sum * 100 + b.sum;
    }

    public static void main(String[] args) {
        for (int n = 0; n < 4; n++) {
            $1 one = new $1(n);
            $1 two = new $1(n + 1);
            DigitNamedClasses outer = new DigitNamedClasses(n * 10);
            Step$2 step = outer.new Step$2();
            step.next();
            System.out.println(one.twice() + " " + two.twice() + " " + step.next() + " " + local(n));
        }
    }
}
