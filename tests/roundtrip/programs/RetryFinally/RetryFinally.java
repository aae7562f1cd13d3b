// A loop that never ends normally inside a try with a finally: the loop
// retries a call that may be interrupted and returns from inside a nested
// try, the finally restores a flag. No copy of the finally follows the loop.
public class RetryFinally {
    static StringBuilder log = new StringBuilder();

    static class Source {
        int fails;
        int next;

        Source(int fails, int next) {
            this.fails = fails;
            this.next = next;
        }

        int take() throws InterruptedException {
            if (fails > 0) {
                fails--;
                throw new InterruptedException("again");
            }
            if (next < 0) {
                throw new IllegalStateException("closed");
            }
            return next++;
        }

        void await() throws InterruptedException {
            take();
        }
    }

    static int take(Source s) {
        boolean interrupted = false;
        try {
            while (true) {
                try {
                    return s.take();
                } catch (InterruptedException e) {
                    interrupted = true;
                }
            }
        } finally {
            if (interrupted) {
                log.append('i');
            }
        }
    }

    static void await(Source s) {
        boolean interrupted = false;
        try {
            while (true) {
                try {
                    s.await();
                    return;
                } catch (InterruptedException e) {
                    interrupted = true;
                }
            }
        } finally {
            if (interrupted) {
                log.append('w');
            }
        }
    }

    static long takeWithin(Source s, long budget) {
        boolean interrupted = false;
        try {
            long remaining = budget * 10;
            long end = remaining + 100;
            while (true) {
                try {
                    return s.take() + remaining;
                } catch (InterruptedException e) {
                    interrupted = true;
                    remaining = end - remaining * 2;
                }
            }
        } finally {
            if (interrupted) {
                log.append('t');
            }
        }
    }

    static int countTries(Source s, int limit) {
        int tries = 0;
        try {
            for (;;) {
                tries++;
                try {
                    int v = s.take();
                    if (v > limit) {
                        return -v;
                    }
                    return v + tries;
                } catch (InterruptedException e) {
                    log.append('r');
                }
            }
        } finally {
            log.append(tries);
        }
    }

    // The loop around a whole try/catch/finally: each round runs the
    // finally code.
    static int retryEach(Source s, boolean mark) {
        int tries = 0;
        while (true) {
            try {
                return s.take() * 10 + tries;
            } catch (InterruptedException e) {
                tries++;
                if (mark) {
                    log.append('c');
                }
            } finally {
                log.append(tries);
            }
        }
    }

    // The loop's head is the try's first instruction: the continue in the
    // try block runs the finally code before it jumps back.
    static int skipFirst(Source s) {
        int seen = 0;
        while (true) {
            try {
                seen++;
                if (seen < 3) {
                    continue;
                }
                return seen + s.next;
            } finally {
                log.append('s');
            }
        }
    }

    public static void main(String[] args) {
        for (int a = 0; a < 4; a++) {
            log.setLength(0);
            int n = a == 3 ? -1 : a;
            try {
                System.out.println(take(new Source(a, n)) + " " + log);
            } catch (IllegalStateException e) {
                System.out.println("take " + e.getMessage() + " " + log);
            }
            log.setLength(0);
            try {
                await(new Source(a, n));
                System.out.println("awaited " + log);
            } catch (IllegalStateException e) {
                System.out.println("await " + e.getMessage() + " " + log);
            }
            log.setLength(0);
            try {
                System.out.println(takeWithin(new Source(a, n), a) + " " + log);
            } catch (IllegalStateException e) {
                System.out.println("within " + e.getMessage() + " " + log);
            }
            log.setLength(0);
            try {
                System.out.println(countTries(new Source(a, n + 1), 1) + " " + log);
            } catch (IllegalStateException e) {
                System.out.println("count " + e.getMessage() + " " + log);
            }
            log.setLength(0);
            System.out.println(skipFirst(new Source(a, n)) + " " + log);
            for (int k = 0; k < 2; k++) {
                log.setLength(0);
                try {
                    System.out.println(retryEach(new Source(a, n), k == 0) + " " + log);
                } catch (IllegalStateException e) {
                    System.out.println("each " + e.getMessage() + " " + log);
                }
            }
        }
    }
}
