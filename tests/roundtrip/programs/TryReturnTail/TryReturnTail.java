import java.io.IOException;

public class TryReturnTail {
    // The returned call throws an unchecked exception that the catch turns
    // into another one.
    static int parse(String s) {
        try {
            if (s == null) throw new IllegalStateException("null");
            String t = s.trim();
            return Integer.parseInt(t);
        } catch (NumberFormatException e) {
            throw new IllegalArgumentException("bad " + e.getMessage());
        }
    }

    static int check(int v) throws IOException {
        if (v < 0) throw new IOException("negative " + v);
        return v * 2;
    }

    // The returned call throws a checked exception: the catch only compiles
    // when the call stays inside the try.
    static int doubled(int v) {
        try {
            int w = v + 1;
            return check(w);
        } catch (IOException e) {
            throw new IllegalStateException(e.getMessage());
        }
    }

    static Object make(Class<?> c) {
        try {
            if (c == null) throw new IllegalStateException("no class");
            java.lang.reflect.Constructor<?> k = c.getConstructor(String.class);
            return k.newInstance("made");
        } catch (NoSuchMethodException e) {
            throw new RuntimeException("nsm", e);
        } catch (InstantiationException e) {
            throw new RuntimeException("inst", e);
        } catch (IllegalAccessException e) {
            throw new RuntimeException("acc", e);
        } catch (java.lang.reflect.InvocationTargetException e) {
            throw new RuntimeException("ite", e);
        }
    }

    static String run(Runnable r) {
        try {
            r.run();
            return "ok";
        } catch (RuntimeException e) {
            return e.getClass().getSimpleName() + ":" + e.getMessage();
        }
    }

    public static void main(String[] args) {
        for (final String s : new String[] {"1", " 42 ", "x", null}) {
            System.out.println(run(new Runnable() {
                public void run() {
                    System.out.println(parse(s));
                }
            }));
        }
        for (final int v : new int[] {3, 0, -1, -5}) {
            System.out.println(run(new Runnable() {
                public void run() {
                    System.out.println(doubled(v));
                }
            }));
        }
        for (final Class<?> c : new Class<?>[] {StringBuilder.class, Integer.class, Object.class, null}) {
            System.out.println(run(new Runnable() {
                public void run() {
                    System.out.println(make(c));
                }
            }));
        }
    }
}
