// Finally blocks: after a try, after a catch, with a temporary returned from
// try and catch, an if ending the try, try/finally ending a void or int
// method, and a return before a throw in the try.
public class Finally {
    static int log;

    static void f() {
        log = log * 3 + 1;
    }

    static void g() {
        log = log * 5 + 2;
    }

    static void h() {
        log = log * 7 + 3;
    }

    static void g2() {
        log = log * 11 + 4;
    }

    static int k(int a) {
        if (a > 2) {
            throw new IllegalStateException("k");
        }
        return a + 40;
    }

    static void plain() {
        try {
            f();
        } finally {
            g();
        }
        h();
    }

    static void withCatch(int a) {
        try {
            k(a);
            f();
        } catch (RuntimeException e) {
            h();
        } finally {
            g();
        }
        h();
    }

    static int returned(int a) {
        try {
            return k(a);
        } catch (RuntimeException e) {
            return -a;
        } finally {
            g();
        }
    }

    static void ifEndsTry(int a) {
        try {
            f();
            if (a > 1) {
                h();
            }
        } finally {
            g();
        }
    }

    static int endsIntMethod(int a) {
        int r = a;
        try {
            r = k(a) * 2;
        } finally {
            g();
        }
        return r;
    }

    static void returnBeforeThrow(int a) {
        try {
            if (a == 0) {
                return;
            }
            g2();
            throw new IllegalArgumentException("x");
        } finally {
            g();
        }
    }

    public static void main(String[] args) {
        plain();
        System.out.println(log);
        for (int a = 0; a < 4; a++) {
            log = a;
            withCatch(a);
            System.out.println(log);
            System.out.println(returned(a));
            System.out.println(log);
            ifEndsTry(a);
            System.out.println(log);
            try {
                System.out.println(endsIntMethod(a));
            } catch (IllegalStateException e) {
                System.out.println("caught");
            }
            try {
                returnBeforeThrow(a);
            } catch (IllegalArgumentException e) {
                System.out.println("thrown");
            }
            System.out.println(log % 1000);
        }
    }
}
