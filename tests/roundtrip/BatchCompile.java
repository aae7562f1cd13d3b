import java.io.File;
import java.io.IOException;
import java.io.OutputStream;
import java.io.PrintWriter;
import java.lang.reflect.Constructor;
import java.lang.reflect.Method;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.stream.Collectors;
import java.util.stream.Stream;

import javax.tools.JavaCompiler;
import javax.tools.ToolProvider;

/**
 * Compiles many small source folders in one JVM, so that the round trip pays
 * for the compilers' start-up once instead of once per program and build.
 *
 *   java BatchCompile THREADS JOBS-FILE
 *
 * Each line of the jobs file is: compiler, source folder, output folder, log
 * file, separated by tabs. The compiler is "javac-g" (javac --release 8 -g),
 * "javac" (javac --release 8), "ecj" (ecj -8 -proc:none, through the
 * compiler's batch class when ECJ_JAR names its jar, else through the ecj
 * command) or "recompile" (javac --release 8 with only the output folder on
 * the class path). Every .java file under the source folder is compiled. The
 * messages go to the log file and the status (0 when it compiled) to the log
 * file's name plus ".status".
 */
public class BatchCompile {
    private static final String[] COMMON = {"-nowarn", "-encoding", "UTF-8", "-proc:none"};

    public static void main(String[] args) throws Exception {
        int threads = Integer.parseInt(args[0]);
        List<String> lines = Files.readAllLines(Paths.get(args[1]), StandardCharsets.UTF_8);
        ExecutorService pool = Executors.newFixedThreadPool(threads);
        List<Future<?>> done = new ArrayList<>();
        for (String line : lines) {
            if (line.isEmpty()) {
                continue;
            }
            final String[] job = line.split("\t");
            done.add(pool.submit(() -> {
                run(job[0], Paths.get(job[1]), Paths.get(job[2]), Paths.get(job[3]));
                return null;
            }));
        }
        for (Future<?> f : done) {
            f.get();
        }
        pool.shutdown();
    }

    private static void run(String compiler, Path source, Path output, Path log) throws IOException {
        int status;
        try (PrintWriter out = new PrintWriter(Files.newBufferedWriter(log, StandardCharsets.UTF_8))) {
            try {
                Files.createDirectories(output);
                status = compile(compiler, sources(source), output, out);
            } catch (Exception e) {
                e.printStackTrace(out);
                status = 1;
            }
        }
        Files.write(Paths.get(log + ".status"), (status + "\n").getBytes(StandardCharsets.UTF_8));
    }

    private static List<String> sources(Path folder) throws IOException {
        try (Stream<Path> files = Files.walk(folder)) {
            return files.filter(p -> p.toString().endsWith(".java")).map(Path::toString).sorted()
                    .collect(Collectors.toList());
        }
    }

    private static int compile(String compiler, List<String> files, Path output, PrintWriter out) throws Exception {
        if (files.isEmpty()) {
            out.println("error: no source files");
            return 1;
        }
        List<String> args = new ArrayList<>();
        for (String a : COMMON) {
            args.add(a);
        }
        args.add("-d");
        args.add(output.toString());
        switch (compiler) {
            case "javac-g":
                args.add("-g");
                break;
            case "recompile":
                // The original classes are never on the class path: only
                // what the folder itself compiles to.
                args.add("-cp");
                args.add(output.toString());
                break;
            case "javac":
                break;
            case "ecj":
                return ecj(args, files, out);
            default:
                out.println("error: unknown compiler " + compiler);
                return 1;
        }
        args.add("--release");
        args.add("8");
        args.addAll(files);
        JavaCompiler javac = ToolProvider.getSystemJavaCompiler();
        return javac.run(null, new WriterStream(out), new WriterStream(out), args.toArray(new String[0]));
    }

    private static int ecj(List<String> args, List<String> files, PrintWriter out) throws Exception {
        args.add("-8");
        args.addAll(files);
        String jar = System.getenv("ECJ_JAR");
        if (jar != null && new File(jar).isFile()) {
            // org.eclipse.jdt.internal.compiler.batch.Main(PrintWriter out,
            // PrintWriter err, boolean exit, Map options, progress)
            Class<?> main = Class.forName("org.eclipse.jdt.internal.compiler.batch.Main");
            Constructor<?> make = null;
            for (Constructor<?> c : main.getConstructors()) {
                Class<?>[] p = c.getParameterTypes();
                if (p.length == 5 && p[0] == PrintWriter.class && p[1] == PrintWriter.class && p[2] == boolean.class) {
                    make = c;
                }
            }
            if (make != null) {
                Object ecj = make.newInstance(out, out, false, null, null);
                Method compile = main.getMethod("compile", String[].class);
                boolean ok = (Boolean) compile.invoke(ecj, (Object) args.toArray(new String[0]));
                return ok ? 0 : 1;
            }
        }
        List<String> command = new ArrayList<>();
        command.add("ecj");
        command.addAll(args);
        Process p = new ProcessBuilder(command).redirectErrorStream(true).start();
        String text = new String(p.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        out.print(text);
        return p.waitFor();
    }

    /** The compiler's messages into the job's log. */
    private static final class WriterStream extends OutputStream {
        private final PrintWriter out;

        WriterStream(PrintWriter out) {
            this.out = out;
        }

        @Override
        public void write(int b) {
            out.write(b);
        }

        @Override
        public void write(byte[] b, int off, int len) {
            out.write(new String(b, off, len, StandardCharsets.UTF_8));
        }
    }
}
