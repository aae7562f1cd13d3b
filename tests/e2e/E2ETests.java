import java.io.ByteArrayOutputStream;
import java.io.DataOutputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.lang.ref.WeakReference;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.Objects;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.jar.JarEntry;
import java.util.jar.JarOutputStream;
import java.util.stream.Stream;

/**
 * End-to-end tests: a JVM loads one flavour of the library through the
 * Varnolt stand-in and asks it for classes.
 *
 * Usage: E2ETests MODE FLAVOUR E2E_DIR LIBRARY_DIR JAVA [CLASS_DIR...]
 *   MODE: full (the host stand-ins answer), no-component (the plug-in's
 *   component class is missing), no-metadata-method (the component lacks the
 *   metadata method), reload (unload the library and load it again),
 *   threads (many threads ask at once; the CLASS_DIRs add fixture classes).
 *   E2E_DIR holds varnolt/ (the stand-in's classes) and fixtures/ (classes/
 *   and entry.jar, compiled with javac --release 8).
 */
public class E2ETests {
    private static int failures;
    private static String flavour;
    private static String eol;
    private static Path e2eDir;
    private static Path work;
    private static String libraryDir;
    private static String java;
    private static Object varnolt;
    private static Method decompile;

    public static void main(String[] args) throws Exception {
        String mode = args[0];
        flavour = args[1];
        eol = flavour.equals("windows") ? "\r\n" : "\n";
        e2eDir = Paths.get(args[2]).toAbsolutePath();
        libraryDir = args[3];
        java = args[4];
        work = e2eDir.resolve("work-" + flavour + "-" + mode);
        deleteTree(work);
        Files.createDirectories(work);

        switch (mode) {
            case "full":
                useVarnolt(Class.forName("zq.ide.intellij.Varnolt"));
                metadataComment();
                missingClass();
                nullResults();
                textAcrossTheBoundary();
                preferences();
                loaderReuse();
                failureRecords();
                break;
            case "no-component":
            case "no-metadata-method":
                useVarnolt(Class.forName("zq.ide.intellij.Varnolt"));
                hostThatCannotAnswer(mode);
                break;
            case "reload":
                reload();
                break;
            case "threads":
                useVarnolt(Class.forName("zq.ide.intellij.Varnolt"));
                List<Path> classDirs = new ArrayList<>();
                classDirs.add(Paths.get(classes()));
                for (int i = 5; i < args.length; i++) {
                    classDirs.add(Paths.get(args[i]));
                }
                threads(classDirs);
                break;
            default:
                throw new IllegalArgumentException(mode);
        }
        deleteTree(work);
        System.out.println(failures == 0 ? "all passed" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    // --- helpers -----------------------------------------------------------

    private static void useVarnolt(Class<?> type) throws Exception {
        varnolt = type.getDeclaredConstructor().newInstance();
        decompile = type.getMethod("decompile", String.class, String.class);
    }

    private static String decompile(String base, String path) throws Exception {
        return (String) decompile.invoke(varnolt, base, path);
    }

    private static void check(boolean ok, String what) {
        if (ok) {
            System.out.println("ok   " + what);
        } else {
            failures++;
            System.out.println("FAIL " + what);
        }
    }

    private static void checkEndsWith(String text, String tail, String what) {
        boolean ok = text != null && text.endsWith(tail);
        check(ok, what);
        if (!ok) {
            System.out.println("     expected the text to end with: " + visible(tail));
            System.out.println("     got: " + (text == null ? "null" : visible(text)));
        }
    }

    private static String visible(String text) {
        return text.replace("\r", "\\r").replace("\n", "\\n").replace("\0", "\\0");
    }

    private static String metadata(String location, String name, String version) {
        StringBuilder text = new StringBuilder();
        text.append(eol).append(eol).append("/* Location:           ").append(location);
        text.append(eol).append(" * Qualified Name:     ").append(name);
        if (version != null) {
            text.append(eol).append(" * Java Class Version: ").append(version);
        }
        text.append(eol).append(" * ZQ-Core Version:    0.6.1-SNAPSHOT");
        text.append(eol).append(" */");
        return text.toString();
    }

    // Every line break is the flavour's line end.
    private static boolean lineEndsOfFlavour(String text) {
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            if (eol.equals("\n") && c == '\r') {
                return false;
            }
            if (eol.equals("\r\n")) {
                if (c == '\r' && (i + 1 >= text.length() || text.charAt(i + 1) != '\n')) {
                    return false;
                }
                if (c == '\n' && (i == 0 || text.charAt(i - 1) != '\r')) {
                    return false;
                }
            }
        }
        return true;
    }

    private static String classes() {
        return e2eDir.resolve("fixtures/classes").toString();
    }

    private static String jar() {
        return e2eDir.resolve("fixtures/entry.jar").toString();
    }

    private static byte[] classBytes(String path) throws IOException {
        return Files.readAllBytes(Paths.get(classes(), path));
    }

    private static Path write(Path file, byte[] bytes) throws IOException {
        Files.createDirectories(file.getParent());
        Files.write(file, bytes);
        return file;
    }

    private static void deleteTree(Path root) throws IOException {
        if (!Files.exists(root)) {
            return;
        }
        try (Stream<Path> paths = Files.walk(root)) {
            paths.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
        }
    }

    // --- full mode ---------------------------------------------------------

    private static void metadataComment() throws Exception {
        String text = decompile(classes(), "a/b/C.class");
        checkEndsWith(text, metadata(classes() + "/", "a.b.C", "8 (52.0)"),
                "directory: location with the appended separator, name and version");
        check(text != null && lineEndsOfFlavour(text), "directory: line ends of the " + flavour + " flavour");
        checkEndsWith(decompile(classes(), "a/b/C$D.class"), metadata(classes() + "/", "a.b.C.D", "8 (52.0)"),
                "inner class a/b/C$D.class is a.b.C.D");
        text = decompile(jar(), "a/b/C.class");
        checkEndsWith(text, metadata(jar(), "a.b.C", "8 (52.0)"), "jar: location is the archive path");
        check(text != null && lineEndsOfFlavour(text), "jar: line ends of the " + flavour + " flavour");

        int[][] versions = {{48, 0}, {44, 0}, {50, 3}};
        String[] texts = {"1.4 (48.0)", null, "6 (50.3)"};
        for (int i = 0; i < versions.length; i++) {
            byte[] bytes = classBytes("a/b/C.class");
            bytes[4] = (byte) (versions[i][1] >> 8);
            bytes[5] = (byte) versions[i][1];
            bytes[6] = (byte) (versions[i][0] >> 8);
            bytes[7] = (byte) versions[i][0];
            Path base = work.resolve("version" + versions[i][0]);
            write(base.resolve("a/b/C.class"), bytes);
            checkEndsWith(decompile(base.toString(), "a/b/C.class"), metadata(base + "/", "a.b.C", texts[i]),
                    "class version " + versions[i][0] + "." + versions[i][1]);
        }
    }

    private static void missingClass() throws Exception {
        String text = decompile(classes(), "a/b/Missing.class");
        checkEndsWith(text, metadata(classes() + "/", "a.b.Missing", null), "missing class: metadata without version");
        checkEndsWith(decompile(jar(), "a/b/Missing.class"), metadata(jar(), "a.b.Missing", null),
                "missing class in a jar: metadata without version");
    }

    private static void nullResults() throws Exception {
        Path other = write(work.resolve("lib.txt"), Files.readAllBytes(Paths.get(jar())));
        Path upper = write(work.resolve("lib.JAR"), Files.readAllBytes(Paths.get(jar())));
        Path noMagic = write(work.resolve("nomagic.jar"), "not an archive".getBytes(StandardCharsets.US_ASCII));
        byte[] whole = classBytes("a/b/C.class");
        byte[] cut = new byte[30];
        System.arraycopy(whole, 0, cut, 0, cut.length);
        Path truncated = work.resolve("truncated");
        write(truncated.resolve("a/b/C.class"), cut);

        Object[][] cases = {
            {"missing base", work.resolve("missing").toString(), "a/b/C.class"},
            {"missing jar", work.resolve("missing.jar").toString(), "a/b/C.class"},
            {"file with another suffix", other.toString(), "a/b/C.class"},
            {"suffix in upper case", upper.toString(), "a/b/C.class"},
            {"jar without the zip magic", noMagic.toString(), "a/b/C.class"},
            {"truncated class", truncated.toString(), "a/b/C.class"},
            {"class with a lambda", classes(), "a/b/WithLambda.class"},
            {"null base path", null, "a/b/C.class"},
            {"null class path", classes(), null},
            {"both null", null, null},
        };
        for (Object[] c : cases) {
            check(decompile((String) c[1], (String) c[2]) == null, "null result: " + c[0]);
        }
        check(decompile(classes(), "a/b/C.class") != null, "the JVM goes on after every null result");
    }

    private static void textAcrossTheBoundary() throws Exception {
        // A base folder named with a character outside the BMP, and a class
        // path with a NUL: both come back intact in the metadata.
        Path base = work.resolve("dir-\uD83D\uDE00-\u00e9");
        write(base.resolve("a/b/C.class"), classBytes("a/b/C.class"));
        checkEndsWith(decompile(base.toString(), "a/b/C.class"), metadata(base + "/", "a.b.C", "8 (52.0)"),
                "a base path outside the BMP survives both ways");
        checkEndsWith(decompile(classes(), "a/b/C\0X.class"), metadata(classes() + "/", "a.b.C\0X", null),
                "a NUL in the class path survives both ways");
        checkEndsWith(decompile(classes(), "a/b/\uD83D.class"), metadata(classes() + "/", "", null),
                "an unpaired surrogate reads as the empty path");
    }

    private static void preferences() throws Exception {
        String full = metadata(classes() + "/", "a.b.C", "8 (52.0)");
        String[][] cases = {
            // property, value, whether the metadata is expected
            {"zq.host.metadata", "false", "no"},
            {"zq.host.lineNumbers", "false", "yes"},
            {"zq.host.lineNumbers", "throw", "yes"},
            {"zq.host.metadata", "throw", "no"},
            {"zq.host.application", "null", "yes"},
            {"zq.host.component", "null", "yes"},
            {"zq.host.component", "throw", "yes"},
        };
        for (String[] c : cases) {
            System.setProperty(c[0], c[1]);
            String text;
            try {
                text = decompile(classes(), "a/b/C.class");
            } catch (Throwable t) {
                check(false, "preferences " + c[0] + "=" + c[1] + ": a Java exception was left pending: " + t);
                System.clearProperty(c[0]);
                continue;
            }
            System.clearProperty(c[0]);
            if (c[2].equals("yes")) {
                checkEndsWith(text, full, "preferences " + c[0] + "=" + c[1] + ": metadata shown");
            } else {
                check(text == null || !text.contains("/* Location:"),
                        "preferences " + c[0] + "=" + c[1] + ": no metadata");
            }
        }
    }

    private static void loaderReuse() throws Exception {
        Path base = work.resolve("reuse");
        Files.createDirectories(base);
        String missing = metadata(base + "/", "a.b.C", null);
        String found = metadata(base + "/", "a.b.C", "8 (52.0)");
        checkEndsWith(decompile(base.toString(), "a/b/C.class"), missing, "reuse: not there yet");
        write(base.resolve("a/b/C.class"), classBytes("a/b/C.class"));
        checkEndsWith(decompile(base.toString(), "a/b/C.class"), missing,
                "reuse: the same base path reuses its loader, whose miss stays");
        checkEndsWith(decompile(base + "/", "a/b/C.class"), found,
                "reuse: the path with its separator is another loader");
        // A class placed at the base under a shorter folder path is found
        // when it declares the expected name.
        Path flat = work.resolve("flat");
        write(flat.resolve("b/C.class"), classBytes("a/b/C.class"));
        checkEndsWith(decompile(flat.toString(), "a/b/C.class"), metadata(flat + "/", "a.b.C", "8 (52.0)"),
                "directory: found at base + b/C.class");
        write(flat.resolve("b/D.class"), classBytes("a/b/C.class"));
        checkEndsWith(decompile(flat.toString(), "a/b/D.class"), metadata(flat + "/", "a.b.D", null),
                "directory: a file declaring another name is not taken");
    }

    // Runs Varnolt.main in a JVM of its own, to see what the library writes
    // to the standard error.
    private static String[] runVarnolt(String base, String path) throws Exception {
        List<String> command = new ArrayList<>();
        command.add(java);
        command.add("-Djava.library.path=" + libraryDir);
        command.add("-cp");
        command.add(e2eDir.resolve("varnolt").toString());
        command.add("zq.ide.intellij.Varnolt");
        command.add(base);
        command.add(path);
        // The error output goes to a file, so that neither pipe can fill up
        // while the other is read.
        Path errFile = Files.createTempFile("varnolt", ".err");
        try {
            Process process = new ProcessBuilder(command).redirectError(errFile.toFile()).start();
            process.getOutputStream().close();
            String out = readAll(process.getInputStream());
            int status = process.waitFor();
            String err = new String(Files.readAllBytes(errFile), StandardCharsets.UTF_8);
            return new String[] {Integer.toString(status), out, err};
        } finally {
            Files.deleteIfExists(errFile);
        }
    }

    private static String readAll(InputStream in) throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        byte[] buffer = new byte[4096];
        int n;
        while ((n = in.read(buffer)) > 0) {
            bytes.write(buffer, 0, n);
        }
        return new String(bytes.toByteArray(), StandardCharsets.UTF_8);
    }

    private static List<String> libraryRecords(String err) {
        List<String> records = new ArrayList<>();
        for (String line : err.split("\n")) {
            if (!line.isEmpty() && !line.startsWith("Varnolt: ")) {
                records.add(line);
            }
        }
        return records;
    }

    private static void failureRecords() throws Exception {
        boolean logs = flavour.equals("windows");
        Path noMagic = work.resolve("nomagic.jar");
        String[] result = runVarnolt(noMagic.toString(), "a/b/C.class");
        List<String> records = libraryRecords(result[2]);
        check(result[0].equals("1"), "Varnolt.main: exit status 1 on a null result");
        if (logs) {
            check(records.size() == 1
                    && records.get(0).endsWith("Error: zqplug: \"'" + noMagic + "' is not a valid JAR file.\""),
                    "record of a jar without the zip magic: " + records);
        } else {
            check(records.isEmpty(), "no records in the mac flavour: " + records);
        }

        result = runVarnolt(work.resolve("truncated").toString(), "a/b/C.class");
        records = libraryRecords(result[2]);
        if (logs) {
            check(records.size() == 1 && records.get(0).endsWith("Error: zqplug"),
                    "record of a truncated class is the bare zqplug: " + records);
        } else {
            check(records.isEmpty(), "no records in the mac flavour: " + records);
        }

        result = runVarnolt(work.resolve("missing").toString(), "a/b/C.class");
        check(libraryRecords(result[2]).isEmpty(), "no record for a base path that names nothing");
        result = runVarnolt(classes(), "a/b/C.class");
        check(result[0].equals("0") && result[1].endsWith(metadata(classes() + "/", "a.b.C", "8 (52.0)")),
                "Varnolt.main prints the text");
    }

    // --- host variants -----------------------------------------------------

    private static void hostThatCannotAnswer(String mode) throws Exception {
        System.setProperty("zq.host.lineNumbers", "false");
        System.setProperty("zq.host.metadata", "false");
        String text;
        try {
            text = decompile(classes(), "a/b/C.class");
        } catch (Throwable t) {
            check(false, mode + ": a Java exception was left pending: " + t);
            return;
        }
        checkEndsWith(text, metadata(classes() + "/", "a.b.C", "8 (52.0)"), mode + ": both settings stay on");
    }

    // --- reload ------------------------------------------------------------

    private static Class<?> loadVarnolt() throws Exception {
        URL[] urls = {e2eDir.resolve("varnolt").toUri().toURL()};
        URLClassLoader loader = new URLClassLoader(urls, ClassLoader.getPlatformClassLoader());
        return Class.forName("zq.ide.intellij.Varnolt", true, loader);
    }

    private static WeakReference<ClassLoader> firstLife(Path base) throws Exception {
        Class<?> type = loadVarnolt();
        useVarnolt(type);
        String missing = metadata(base + "/", "a.b.C", null);
        checkEndsWith(decompile(base.toString(), "a/b/C.class"), missing, "reload: not there yet");
        write(base.resolve("a/b/C.class"), classBytes("a/b/C.class"));
        checkEndsWith(decompile(base.toString(), "a/b/C.class"), missing, "reload: the miss stays while loaded");
        WeakReference<ClassLoader> loader = new WeakReference<>(type.getClassLoader());
        varnolt = null;
        decompile = null;
        return loader;
    }

    private static void reload() throws Exception {
        Path base = work.resolve("reload");
        Files.createDirectories(base);
        WeakReference<ClassLoader> first = firstLife(base);
        Class<?> second = null;
        for (int attempt = 0; attempt < 100 && second == null; attempt++) {
            System.gc();
            Thread.sleep(50);
            if (first.get() != null) {
                continue;
            }
            try {
                second = loadVarnolt();
            } catch (UnsatisfiedLinkError | ExceptionInInitializerError e) {
                // The first library has not been unloaded yet.
            }
        }
        check(first.get() == null, "reload: the first class loader is gone");
        check(second != null, "reload: the library loads again");
        if (second == null) {
            return;
        }
        useVarnolt(second);
        checkEndsWith(decompile(base.toString(), "a/b/C.class"), metadata(base + "/", "a.b.C", "8 (52.0)"),
                "reload: a library loaded again starts afresh");
    }

    // --- threads -----------------------------------------------------------

    private static final int THREADS = 16;
    private static final int JARS = 30;

    // One request of the threads test: a class of a jar, and its text.
    private static final class Request {
        final int jar;
        final String path;
        String text;
        Throwable failure;

        Request(int jar, String path) {
            this.jar = jar;
            this.path = path;
        }
    }

    // An IDE decompiles from background threads. Sixteen threads ask for
    // every class of thirty jars that no request has opened yet, so that the
    // first calls, which make the loaders, run at once; then again, with the
    // loaders cached. Every text must be the one a single thread gets for a
    // copy of the same jar (its location aside).
    private static void threads(List<Path> classDirs) throws Exception {
        List<List<String>> contents = new ArrayList<>();
        List<Path> jars = new ArrayList<>();
        List<Path> copies = new ArrayList<>();
        for (int k = 0; k < JARS; k++) {
            Path dir = classDirs.get(k % classDirs.size());
            List<String> paths = new ArrayList<>();
            Path jar = work.resolve("concurrent/lib" + k + ".jar");
            Files.createDirectories(jar.getParent());
            try (JarOutputStream out = new JarOutputStream(Files.newOutputStream(jar));
                 Stream<Path> files = Files.walk(dir)) {
                Stream<Path> classFiles = files.filter(f -> f.toString().endsWith(".class")).sorted();
                for (Path file : (Iterable<Path>) classFiles::iterator) {
                    String path = dir.relativize(file).toString().replace(File.separatorChar, '/');
                    addEntry(out, path, Files.readAllBytes(file));
                    paths.add(path);
                }
                String generated = "gen/Gen" + k + ".class";
                addEntry(out, generated, generatedClass(k));
                paths.add(generated);
            }
            Path copy = work.resolve("single/lib" + k + ".jar");
            Files.createDirectories(copy.getParent());
            Files.copy(jar, copy, StandardCopyOption.REPLACE_EXISTING);
            contents.add(paths);
            jars.add(jar);
            copies.add(copy);
        }

        // Round robin over the jars, so that the first requests open
        // different jars.
        List<Request> requests = new ArrayList<>();
        for (int i = 0; ; i++) {
            boolean any = false;
            for (int k = 0; k < JARS; k++) {
                if (i < contents.get(k).size()) {
                    requests.add(new Request(k, contents.get(k).get(i)));
                    any = true;
                }
            }
            if (!any) {
                break;
            }
        }

        long start = System.nanoTime();
        List<Request> first = runConcurrently(requests, jars);
        List<Request> again = runConcurrently(requests, jars);
        int texts = 0;
        int mismatches = 0;
        int thrown = 0;
        for (int i = 0; i < requests.size(); i++) {
            Request request = requests.get(i);
            String copy = copies.get(request.jar).toString();
            String original = jars.get(request.jar).toString();
            String expected = decompile(copy, request.path);
            if (expected != null) {
                expected = expected.replace(copy, original);
                texts++;
            }
            for (Request got : new Request[] {first.get(i), again.get(i)}) {
                if (got.failure != null) {
                    if (thrown++ < 3) {
                        System.out.println("     " + request.path + " of jar " + request.jar + " threw " + got.failure);
                    }
                } else if (!Objects.equals(expected, got.text) && mismatches++ < 3) {
                    System.out.println("     " + request.path + " of jar " + request.jar + " differs");
                }
            }
        }
        long millis = (System.nanoTime() - start) / 1_000_000;
        System.out.println("     " + requests.size() + " classes of " + JARS + " jars, twice by " + THREADS
                + " threads and once by one, in " + millis + " ms");
        check(thrown == 0, "threads: no request threw");
        check(mismatches == 0, "threads: every text equals the single-threaded one");
        check(texts >= requests.size() / 2, "threads: most classes give text (" + texts + ")");
    }

    private static List<Request> runConcurrently(List<Request> requests, List<Path> jars) throws Exception {
        List<Request> results = new ArrayList<>();
        for (Request r : requests) {
            results.add(new Request(r.jar, r.path));
        }
        AtomicInteger next = new AtomicInteger();
        CyclicBarrier startTogether = new CyclicBarrier(THREADS);
        Thread[] threads = new Thread[THREADS];
        for (int t = 0; t < THREADS; t++) {
            threads[t] = new Thread(() -> {
                try {
                    startTogether.await();
                } catch (Exception e) {
                    return;
                }
                for (int i = next.getAndIncrement(); i < results.size(); i = next.getAndIncrement()) {
                    Request request = results.get(i);
                    try {
                        request.text = decompile(jars.get(request.jar).toString(), request.path);
                    } catch (Throwable e) {
                        request.failure = e;
                    }
                }
            });
            threads[t].start();
        }
        for (Thread thread : threads) {
            thread.join();
        }
        return results;
    }

    private static void addEntry(JarOutputStream out, String path, byte[] bytes) throws IOException {
        out.putNextEntry(new JarEntry(path));
        out.write(bytes);
        out.closeEntry();
    }

    // A class file written here rather than by a compiler, the same whatever
    // the JDK: public class gen/Gen<k> { public static final int VALUE = k;
    // public static int add(int x) { return x + k; } }, version 50.0.
    private static byte[] generatedClass(int k) throws IOException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        DataOutputStream out = new DataOutputStream(bytes);
        out.writeInt(0xCAFEBABE);
        u2(out, 0, 50, 12);                          // version 50.0, 11 pool entries
        utf8(out, "gen/Gen" + k);                    // #1
        out.writeByte(7);
        u2(out, 1);                                  // #2 this class
        utf8(out, "java/lang/Object");               // #3
        out.writeByte(7);
        u2(out, 3);                                  // #4 super class
        for (String text : new String[] {"VALUE", "I", "ConstantValue"}) {
            utf8(out, text);                         // #5 to #7
        }
        out.writeByte(3);
        out.writeInt(k);                             // #8
        for (String text : new String[] {"add", "(I)I", "Code"}) {
            utf8(out, text);                         // #9 to #11
        }
        u2(out, 0x0021, 2, 4, 0);                    // public class, this, super, no interfaces
        u2(out, 1, 0x0019, 5, 6, 1, 7);              // a public static final int with a ConstantValue
        out.writeInt(2);
        u2(out, 8);
        u2(out, 1, 0x0009, 9, 10, 1, 11);            // a public static method with its Code
        out.writeInt(18);
        u2(out, 2, 1);                               // max stack, max locals
        out.writeInt(6);                             // iload_0, sipush k, iadd, ireturn
        out.write(new byte[] {0x1A, 0x11, (byte) (k >> 8), (byte) k, 0x60, (byte) 0xAC});
        u2(out, 0, 0, 0);                            // no handlers, no code attributes, no class attributes
        out.flush();
        return bytes.toByteArray();
    }

    private static void u2(DataOutputStream out, int... values) throws IOException {
        for (int value : values) {
            out.writeShort(value);
        }
    }

    private static void utf8(DataOutputStream out, String text) throws IOException {
        out.writeByte(1);
        out.writeUTF(text);
    }
}
