// Steps and compound assignments on private fields of another class of the
// nest (javac reaches them through "access$" methods that do the whole
// operation): static and instance fields of each numeric kind, prefix and
// postfix, every compound operator, as statements and as values.
public class FieldSteps {
    private static int count = 1;
    private static long total = 2L;
    private static double ratio = 0.5;
    private int x = 3;
    private long y = 4L;
    private byte b = 120;
    private short s = -7;
    private char c = 'a';
    private float f = 1.5f;

    class Inner {
        String statements(int v) {
            count++;
            ++count;
            count--;
            --count;
            count += v;
            total -= v;
            total <<= 2;
            ratio *= v;
            x++;
            x *= v;
            x <<= 1;
            x >>= 1;
            x >>>= 1;
            x %= 1000;
            x ^= v;
            x &= 0xff;
            x |= 0x100;
            y--;
            y /= 2L;
            b++;
            b += v;
            s -= v;
            c++;
            f += 0.25f;
            return count + " " + total + " " + ratio + " " + x + " " + y + " " + b + " " + s + " " + c + " " + f;
        }

        String values(int v) {
            int a = count++;
            int d = ++count;
            long e = total--;
            long g = --total;
            int h = x += v;
            long i = 1L + (y *= v);
            byte j = b++;
            char k = --c;
            return a + " " + d + " " + e + " " + g + " " + h + " " + i + " " + j + " " + k + " "
                   + (count++ + ++x);
        }
    }

    Inner inner() {
        return new Inner();
    }

    static class Counter {
        private int hits;
        private static int made;
    }

    static int use(Counter counter, int times) {
        for (int i = 0; i < times; i++) {
            counter.hits++;
            Counter.made += 2;
        }
        return counter.hits * 100 + --Counter.made;
    }

    public static void main(String[] args) {
        FieldSteps outer = new FieldSteps();
        Inner inner = outer.inner();
        for (int v = 0; v < 4; v++) {
            System.out.println(inner.statements(v));
            System.out.println(inner.values(v));
        }
        Counter counter = new Counter();
        System.out.println(use(counter, 3));
        System.out.println(use(counter, 0));
    }
}
