import java.io.Closeable;
import java.io.IOException;

// Exceptions: several catches, multi-catch, nested try, finally with return,
// break and continue, a finally that throws, try-with-resources with
// suppressed exceptions, synchronized blocks and methods, rethrow, and an
// exit status of the program's own.
public class Exceptions {
    static final StringBuilder log = new StringBuilder();

    static class Res implements Closeable {
        final String name;
        final boolean failClose;

        Res(String name, boolean failClose) {
            this.name = name;
            this.failClose = failClose;
            log.append("open ").append(name).append(';');
        }

        public void close() throws IOException {
            log.append("close ").append(name).append(';');
            if (failClose) {
                throw new IOException("close " + name);
            }
        }
    }

    static class AppException extends Exception {
        final int code;

        AppException(String message, int code) {
            super(message);
            this.code = code;
        }
    }

    static void fail(int kind) throws AppException, IOException {
        switch (kind) {
            case 1: throw new IllegalArgumentException("arg");
            case 2: throw new ArrayIndexOutOfBoundsException("idx");
            case 3: throw new AppException("app", 42);
            case 4: throw new IOException("io");
            case 5: throw new UnsupportedOperationException("uns");
            default:
        }
    }

    static String catches(int kind) {
        try {
            fail(kind);
            return "ok";
        } catch (IllegalArgumentException e) {
            return "iae " + e.getMessage();
        } catch (ArrayIndexOutOfBoundsException | UnsupportedOperationException e) {
            return "multi " + e.getClass().getSimpleName();
        } catch (AppException e) {
            return "app " + e.code;
        } catch (Exception e) {
            return "other " + e.getMessage();
        }
    }

    @SuppressWarnings("finally")
    static int finallyReturn(int x) {
        try {
            if (x > 0) {
                return x;
            }
            throw new RuntimeException("neg");
        } finally {
            if (x > 10) {
                return -x;
            }
            log.append("fin ").append(x).append(';');
        }
    }

    static int finallyInLoop(int n) {
        int s = 0;
        for (int i = 0; i < n; i++) {
            try {
                if (i == 1) {
                    continue;
                }
                if (i == 4) {
                    break;
                }
                s += i;
            } finally {
                s += 100;
            }
        }
        return s;
    }

    static String finallyThrows() {
        try {
            try {
                throw new IllegalStateException("inner");
            } finally {
                log.append("before throw;");
                if (log.length() > 0) {
                    throw new RuntimeException("from finally");
                }
            }
        } catch (RuntimeException e) {
            return e.getMessage();
        }
    }

    static String nestedTry(int a) {
        StringBuilder b = new StringBuilder();
        try {
            b.append('1');
            try {
                b.append('2');
                if (a == 0) {
                    throw new ArithmeticException("zero");
                }
                b.append(10 / (a - 1));
            } catch (ArithmeticException e) {
                b.append("[inner ").append(e.getMessage()).append(']');
                if (a == 1) {
                    throw new IllegalStateException("again", e);
                }
            } finally {
                b.append("f1");
            }
            b.append('3');
        } catch (IllegalStateException e) {
            b.append("[outer ").append(e.getCause().getMessage()).append(']');
        } finally {
            b.append("f2");
        }
        return b.toString();
    }

    static String resources(boolean failBody, boolean failClose) {
        try (Res a = new Res("a", false); Res b = new Res("b", failClose)) {
            log.append("body;");
            if (failBody) {
                throw new IllegalStateException("body");
            }
            return "done";
        } catch (IllegalStateException e) {
            return e.getMessage() + " suppressed " + e.getSuppressed().length;
        } catch (IOException e) {
            return "io " + e.getMessage();
        }
    }

    private int counter;

    synchronized void bump() {
        counter++;
    }

    int locked(Object lock, int n) {
        synchronized (lock) {
            for (int i = 0; i < n; i++) {
                bump();
            }
            if (n > 5) {
                return -1;
            }
        }
        synchronized (this) {
            try {
                if (n == 0) {
                    throw new IllegalArgumentException("zero");
                }
            } catch (IllegalArgumentException e) {
                counter += 1000;
            }
        }
        return counter;
    }

    static void rethrow(int kind) throws Exception {
        try {
            fail(kind);
        } catch (Exception e) {
            log.append("rethrow ").append(e.getMessage()).append(';');
            throw e;
        }
    }

    public static void main(String[] args) {
        for (int k = 0; k <= 5; k++) {
            System.out.println(catches(k));
        }
        System.out.println(finallyReturn(5) + " " + finallyReturn(20));
        try {
            finallyReturn(-1);
        } catch (RuntimeException e) {
            System.out.println("caught " + e.getMessage());
        }
        System.out.println(finallyInLoop(6) + " " + finallyThrows());
        System.out.println(nestedTry(0) + " " + nestedTry(1) + " " + nestedTry(3));
        System.out.println(resources(false, false) + " | " + resources(true, true) + " | " + resources(false, true));
        Exceptions e = new Exceptions();
        System.out.println(e.locked(new Object(), 3) + " " + e.locked(e, 0) + " " + e.locked("x", 7));
        try {
            rethrow(3);
        } catch (Exception x) {
            System.out.println("main " + x.getMessage());
        }
        System.out.println(log);
        int status = log.length() % 7 + 2;
        System.exit(status);
    }
}
