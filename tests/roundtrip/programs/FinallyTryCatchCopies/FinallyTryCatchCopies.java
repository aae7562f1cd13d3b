import java.io.IOException;

// A finally block made of guarded try/catch statements (the release of a
// lock and a channel), after a try body that ends in the same releases
// and a catch, inside a synchronized block with an early return: the
// copies of the finally block jump straight on to where the try ends.
public class FinallyTryCatchCopies {
    static StringBuilder log = new StringBuilder();
    static final Object LOCK = new Object();

    static class Res {
        final int id;

        Res(int id) {
            this.id = id;
            log.append('o').append(id);
        }

        void release() throws IOException {
            log.append('r').append(id);
            if (id % 3 == 0) {
                throw new IOException("r" + id);
            }
        }
    }

    static Res open(int id) throws IOException {
        if (id == 5) {
            throw new IOException("open " + id);
        }
        return new Res(id);
    }

    static void write(int a) {
        synchronized (LOCK) {
            if (a == 1) {
                log.append("skip");
                return;
            }
            Res channel = null;
            Res lock = null;
            try {
                channel = open(a);
                lock = open(a + 10);
                if (a % 2 == 0) {
                    log.append("even");
                } else {
                    log.append("odd");
                }
                lock.release();
                lock = null;
                channel.release();
                channel = null;
            } catch (IOException e) {
                log.append("[w ").append(e.getMessage()).append("]");
            } finally {
                if (lock != null) {
                    try {
                        lock.release();
                    } catch (IOException e) {
                        log.append("[l ").append(e.getMessage()).append("]");
                    }
                }
                if (channel != null) {
                    try {
                        channel.release();
                    } catch (IOException e) {
                        log.append("[c ").append(e.getMessage()).append("]");
                    }
                }
            }
        }
    }

    static String read(int a) {
        Res channel = null;
        try {
            channel = open(a);
            channel.release();
            String v = "v" + channel.id;
            channel = null;
            return v;
        } catch (IOException e) {
            log.append("[rd ").append(e.getMessage()).append("]");
            return "none";
        } finally {
            if (channel != null) {
                try {
                    channel.release();
                } catch (IOException e) {
                    log.append("[rc ").append(e.getMessage()).append("]");
                }
            }
        }
    }

    static String readLocked(int a) {
        if (a == 2) {
            return "no";
        }
        synchronized (LOCK) {
            Res lock = null;
            Res stream = null;
            try {
                StringBuilder props = new StringBuilder("p");
                stream = open(a);
                lock = open(a + 20);
                props.append(stream.id + lock.id);
                lock.release();
                lock = null;
                stream.release();
                stream = null;
                return props.toString();
            } catch (IOException e) {
                log.append("[rl ").append(e.getMessage()).append("]");
                return null;
            } finally {
                if (lock != null) {
                    try {
                        lock.release();
                    } catch (IOException e) {
                        log.append("[ll ").append(e.getMessage()).append("]");
                    }
                }
                if (stream != null) {
                    try {
                        stream.release();
                    } catch (IOException e) {
                        log.append("[ls ").append(e.getMessage()).append("]");
                    }
                }
            }
        }
    }

    public static void main(String[] args) {
        for (int a = 1; a <= 9; a++) {
            log.setLength(0);
            write(a);
            String r = read(a) + " " + readLocked(a);
            System.out.println(a + ": " + r + " " + log);
        }
    }
}
