// synchronized blocks on this, a field and a parameter; a return and a
// continue inside; nested; empty; inside a try/finally; a later throw that
// reuses the handler's slot.
public class Sync {
    final Object lock = new Object();
    int count;

    int onThis(int a) {
        synchronized (this) {
            count += a;
        }
        return count;
    }

    int onField(int a) {
        synchronized (lock) {
            if (a > 2) {
                return -a;
            }
            count++;
        }
        return count;
    }

    static int onParameter(Object o, int n) {
        int sum = 0;
        for (int i = 0; i < n; i++) {
            synchronized (o) {
                if (i % 2 == 0) {
                    continue;
                }
                sum += i;
            }
        }
        return sum;
    }

    int nested(int a) {
        synchronized (this) {
            synchronized (lock) {
                count += a;
            }
            count++;
        }
        return count;
    }

    void empty() {
        synchronized (lock) {
        }
    }

    int inTry(int a) {
        try {
            synchronized (lock) {
                count += a;
            }
        } finally {
            count *= 2;
        }
        return count;
    }

    static int slotReuse(Object o, int a) {
        synchronized (o) {
            a++;
        }
        if (a > 3) {
            RuntimeException e = new IllegalStateException("late");
            throw e;
        }
        return a;
    }

    public static void main(String[] args) {
        Sync s = new Sync();
        for (int a = 0; a < 5; a++) {
            System.out.println(s.onThis(a));
            System.out.println(s.onField(a));
            System.out.println(onParameter(s, a));
            System.out.println(s.nested(a));
            s.empty();
            System.out.println(s.inTry(a));
            try {
                System.out.println(slotReuse(s, a));
            } catch (IllegalStateException e) {
                System.out.println("late");
            }
        }
    }
}
