import java.util.ArrayList;
import java.util.List;

// A catch block whose body is a for-each loop over a list that uses the
// caught exception, after a try that throws in two branches and holds a
// nested try-with-resources.
public class CatchLoopUsesException {
    static class Job {
        final String name;
        String error;

        Job(String name) {
            this.name = name;
        }
    }

    static class Conn implements AutoCloseable {
        final List<String> log;

        Conn(List<String> log) {
            this.log = log;
        }

        void get(List<Job> jobs) {
            for (Job j : jobs) {
                log.add("get " + j.name);
            }
        }

        @Override
        public void close() {
            log.add("close");
        }
    }

    static class Blocked extends Exception {
        Blocked(String m) {
            super(m);
        }
    }

    static List<String> run(List<Job> jobs, int mode) {
        List<String> log = new ArrayList<>();
        if (jobs.isEmpty()) {
            return log;
        }
        for (Job j : jobs) {
            log.add("start " + j.name);
        }
        try {
            if (mode > 0) {
                if (mode == 1) {
                    throw new Blocked("blocked");
                }
                throw new Blocked("mirror " + mode);
            }
            try (Conn c = new Conn(log)) {
                c.get(jobs);
            }
        } catch (Blocked e) {
            for (Job j : jobs) {
                j.error = e.getMessage();
            }
        }
        for (Job j : jobs) {
            log.add(j.name + "=" + j.error);
        }
        return log;
    }

    // The catch block is a loop that does not name the exception: drawn out
    // of the catch, it would run after every try.
    static int retries(int n, int k) {
        int count = 0;
        try {
            count = 100 / n;
        } catch (ArithmeticException e) {
            while (k > 0) {
                k--;
                count += 2;
            }
        }
        return count;
    }

    static int firstFailure(int[] xs) {
        int at = -1;
        try {
            for (int i = 0; i < xs.length; i++) {
                at = 100 / xs[i];
            }
        } catch (ArithmeticException e) {
            for (int i = 0; i < xs.length; i++) {
                if (xs[i] == 0) {
                    at = i;
                    break;
                }
            }
        }
        return at;
    }

    public static void main(String[] args) {
        System.out.println(retries(5, 3) + " " + retries(0, 3) + " " + retries(0, 0));
        System.out.println(firstFailure(new int[] {4, 5}) + " " + firstFailure(new int[] {4, 0, 5, 0}));
        for (int mode = 0; mode < 3; mode++) {
            List<Job> jobs = new ArrayList<>();
            jobs.add(new Job("x"));
            jobs.add(new Job("y"));
            System.out.println(run(jobs, mode));
        }
        System.out.println(run(new ArrayList<Job>(), 1));
    }
}
