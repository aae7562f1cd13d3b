import java.io.ByteArrayInputStream;
import java.io.DataInputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.URI;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.Enumeration;
import java.util.HashMap;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Set;
import java.util.TreeMap;
import java.util.TreeSet;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.ThreadFactory;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

import javax.tools.Diagnostic;
import javax.tools.DiagnosticCollector;
import javax.tools.FileObject;
import javax.tools.ForwardingJavaFileManager;
import javax.tools.JavaCompiler;
import javax.tools.JavaFileManager;
import javax.tools.JavaFileObject;
import javax.tools.SimpleJavaFileObject;
import javax.tools.StandardJavaFileManager;
import javax.tools.ToolProvider;

import zq.ide.intellij.Varnolt;

/**
 * The real-jar runner's JVM side: decompiles the top-level classes of real
 * jars through the JNI library (one JVM, the preferences the host stand-ins
 * give it) and compiles each text alone against its jar with javac
 * --release 8, then checks the results against the status table.
 *
 *   RealJar --work DIR --table FILE [--update] [--threads N] [--scope NAME]
 *           [--sample FILE] [--only CLASS]... [--replay RESULTS] JAR[=DEP:DEP...]...
 *
 * Each jar is given with the jars it needs on the class path (its Debian
 * dependencies). A top-level class is an entry without '$' in its name, not
 * under META-INF/, not module-info or package-info; it is left out when it
 * or one of its inner classes (entries named after it plus '$') holds a
 * constant of invokedynamic (method handle, method type, call site: tags 15,
 * 16, 18). A class whose constant pool names a class that neither the jar,
 * its class path nor the Java 8 platform provides is "skip", with that
 * class's package: javac could not compile any text of it.
 *
 * Otherwise the class passes when the library gives text, the text has no
 * method written as "// ERROR //" (a void method's listing compiles to an
 * empty body) and javac compiles the text alone with the jar on the class
 * path. Each class's record goes to WORK/results.tsv, its text to
 * WORK/texts/, the summary (a line per jar, the totals with the ten
 * commonest javac diagnostic keys, and the line alignment) to
 * WORK/summary.txt and standard output.
 *
 * Line alignment: over consecutive numbered lines "/* M * / ... /* N * /" of
 * one text with N > M, the share whose physical distance is N - M.
 *
 * The table holds one line per class (class, pass/fail/skip, reason) and a
 * floor of the alignment per scope ("all", "sample"). A class whose status
 * differs from its line, a class without a line, a line of a class that is
 * no longer in the jars, and an alignment below the floor fail the run (exit
 * status 1). --update rewrites the lines of the classes that ran and the
 * floor of the scope instead. --sample runs only the classes that its file
 * lists; --only runs only the named classes (and checks no floor).
 * --replay takes the records of an earlier results.tsv instead of running
 * the library and javac (for the runner's own test).
 */
public class RealJar {
    static final String ERROR_MARK = "// ERROR //";
    static final Pattern NUMBERED = Pattern.compile("^/\\*\\s*(\\d+)\\s*\\*/");
    static final Pattern CLASS_IN_TEXT = Pattern.compile("L([A-Za-z0-9_$/]+)[;<]");
    static final String FLOOR = "@alignment";

    /** A jar under test and the jars beside it on the class path. */
    static final class Jar {
        final String path;
        final String name;
        final List<String> classPath = new ArrayList<>();

        Jar(String path) {
            this.path = path;
            this.name = new File(path).getName();
        }
    }

    /** One top-level class and what happened to it. */
    static final class Record {
        Jar jar;
        String jarName;
        String name;        // dotted
        String entry;       // a/b/C.class
        boolean run;
        String status = "-";
        boolean gaveText;
        boolean compiled;
        List<String> listings = new ArrayList<>();
        String key = "-";
        int line;
        String message = "";
        String missing = "";
        int aligned;
        int pairs;
        String replayed;    // the reason an earlier run recorded

        String reason() {
            if (replayed != null && !status.equals("skip")) {
                return replayed;
            }
            switch (status) {
                case "skip":
                    return "needs package " + missing;
                case "pass":
                    return "";
                default:
                    break;
            }
            if (!gaveText) {
                return "no text";
            }
            StringBuilder b = new StringBuilder();
            if (!listings.isEmpty()) {
                b.append(ERROR_MARK).append(" in ").append(String.join(", ", listings));
            }
            if (!compiled) {
                if (b.length() > 0) {
                    b.append("; ");
                }
                b.append(key).append(" at line ").append(line).append(": ").append(message);
            }
            String r = b.toString().replace('\t', ' ');
            return r.length() > 200 ? r.substring(0, 200) : r;
        }
    }

    public static void main(String[] args) throws Exception {
        Path work = null;
        Path table = null;
        Path sample = null;
        Path replay = null;
        boolean update = false;
        String scope = "all";
        int threads = Runtime.getRuntime().availableProcessors();
        List<String> only = new ArrayList<>();
        List<Jar> jars = new ArrayList<>();
        for (int i = 0; i < args.length; i++) {
            switch (args[i]) {
                case "--work": work = Paths.get(args[++i]); break;
                case "--table": table = Paths.get(args[++i]); break;
                case "--sample": sample = Paths.get(args[++i]); scope = "sample"; break;
                case "--replay": replay = Paths.get(args[++i]); break;
                case "--update": update = true; break;
                case "--threads": threads = Integer.parseInt(args[++i]); break;
                case "--only": only.add(args[++i]); break;
                default: {
                    String[] parts = args[i].split("=", 2);
                    Jar jar = new Jar(parts[0]);
                    if (parts.length > 1) {
                        jar.classPath.addAll(Arrays.asList(parts[1].split(":")));
                    }
                    jars.add(jar);
                }
            }
        }
        if (work == null || table == null || (jars.isEmpty() && replay == null)) {
            System.err.println("usage: RealJar --work DIR --table FILE [--update] [--threads N] [--sample FILE]"
                    + " [--only CLASS]... [--replay RESULTS] JAR[=DEP:DEP...]...");
            System.exit(2);
        }
        if (!only.isEmpty()) {
            scope = "only";
        }
        Files.createDirectories(work);

        long start = System.nanoTime();
        List<Record> records;
        if (replay != null) {
            records = readResults(replay);
        } else {
            records = new ArrayList<>();
            Set<String> platform = platformClasses();
            for (Jar jar : jars) {
                records.addAll(enumerate(jar, platform));
            }
            Set<String> chosen = null;
            if (sample != null) {
                chosen = new HashSet<>();
                for (String line : Files.readAllLines(sample, StandardCharsets.UTF_8)) {
                    line = line.trim();
                    if (!line.isEmpty() && !line.startsWith("#")) {
                        chosen.add(line);
                    }
                }
            }
            if (!only.isEmpty()) {
                chosen = new HashSet<>(only);
            }
            for (Record r : records) {
                r.run = chosen == null || chosen.contains(r.name);
            }
            runAll(records, work, threads);
            writeResults(records, work.resolve("results.tsv"));
        }
        double seconds = (System.nanoTime() - start) / 1e9;

        List<String> summary = summarize(records, scope, seconds);
        Files.write(work.resolve("summary.txt"), summary, StandardCharsets.UTF_8);
        for (String line : summary) {
            System.out.println(line);
        }
        List<String> problems = check(records, table, scope, update, only.isEmpty());
        for (String p : problems) {
            System.out.println("realjar: FAILED " + p);
        }
        if (!problems.isEmpty()) {
            System.out.println("realjar: the texts and javac's messages are in " + work + "/texts");
            System.exit(1);
        }
    }

    // ---------------------------------------------------------------- classes

    /** The classes of the Java 8 platform, as javac --release 8 sees them. */
    static Set<String> platformClasses() throws IOException {
        Set<String> classes = new HashSet<>();
        Path ctSym = Paths.get(System.getProperty("java.home"), "lib", "ct.sym");
        try (ZipFile zip = new ZipFile(ctSym.toFile())) {
            for (Enumeration<? extends ZipEntry> en = zip.entries(); en.hasMoreElements();) {
                String n = en.nextElement().getName();
                int first = n.indexOf('/');
                int second = n.indexOf('/', first + 1);
                // RELEASES/MODULE/PACKAGE/Class.sig, RELEASES being the
                // release letters that a file belongs to.
                if (first > 0 && second > first && n.endsWith(".sig") && n.substring(0, first).indexOf('8') >= 0) {
                    classes.add(n.substring(second + 1, n.length() - 4));
                }
            }
        }
        return classes;
    }

    /** The jar's top-level classes without invokedynamic, with what each needs. */
    static List<Record> enumerate(Jar jar, Set<String> platform) throws IOException {
        TreeMap<String, byte[]> classes = new TreeMap<>();
        try (ZipFile zip = new ZipFile(jar.path)) {
            for (Enumeration<? extends ZipEntry> en = zip.entries(); en.hasMoreElements();) {
                ZipEntry z = en.nextElement();
                String n = z.getName();
                if (z.isDirectory() || !n.endsWith(".class") || n.startsWith("META-INF/")) {
                    continue;
                }
                try (InputStream in = zip.getInputStream(z)) {
                    classes.put(n.substring(0, n.length() - 6), in.readAllBytes());
                }
            }
        }
        Set<String> provided = new HashSet<>(platform);
        provided.addAll(classes.keySet());
        for (String dep : jar.classPath) {
            try (ZipFile zip = new ZipFile(dep)) {
                for (Enumeration<? extends ZipEntry> en = zip.entries(); en.hasMoreElements();) {
                    String n = en.nextElement().getName();
                    if (n.endsWith(".class") && !n.startsWith("META-INF/")) {
                        provided.add(n.substring(0, n.length() - 6));
                    }
                }
            }
        }

        List<Record> records = new ArrayList<>();
        for (String name : classes.keySet()) {
            String simple = name.substring(name.lastIndexOf('/') + 1);
            if (simple.indexOf('$') >= 0 || simple.equals("module-info") || simple.equals("package-info")) {
                continue;
            }
            boolean indy = false;
            Set<String> referenced = new HashSet<>();
            for (Map.Entry<String, byte[]> e : classes.subMap(name, name + "%").entrySet()) {
                if (!e.getKey().equals(name) && !e.getKey().startsWith(name + "$")) {
                    continue;
                }
                ConstantScan scan = ConstantScan.of(e.getValue());
                indy |= scan.invokeDynamic;
                referenced.addAll(scan.classes);
            }
            if (indy) {
                continue;
            }
            Record r = new Record();
            r.jar = jar;
            r.jarName = jar.name;
            r.name = name.replace('/', '.');
            r.entry = name + ".class";
            Set<String> missing = new TreeSet<>();
            for (String c : referenced) {
                if (!provided.contains(c)) {
                    missing.add(packageOf(c).replace('/', '.'));
                }
            }
            r.missing = String.join(", ", missing);
            records.add(r);
        }
        return records;
    }

    static String packageOf(String internalName) {
        int slash = internalName.lastIndexOf('/');
        return slash < 0 ? "" : internalName.substring(0, slash);
    }

    /**
     * What a class file's constant pool tells: whether it holds constants of
     * invokedynamic, and the classes it names (class constants and the
     * descriptors and signatures among its Utf8 constants, string literals
     * left out; classes of the unnamed package left out too, since a type
     * variable's signature "TName;" looks like one).
     */
    static final class ConstantScan {
        boolean invokeDynamic;
        final Set<String> classes = new HashSet<>();

        static ConstantScan of(byte[] bytes) throws IOException {
            ConstantScan scan = new ConstantScan();
            DataInputStream data = new DataInputStream(new ByteArrayInputStream(bytes));
            if (data.readInt() != 0xCAFEBABE) {
                return scan;
            }
            data.readUnsignedShort();
            data.readUnsignedShort();
            int count = data.readUnsignedShort();
            String[] utf8 = new String[count];
            Set<Integer> literals = new HashSet<>();
            Set<Integer> classNames = new HashSet<>();
            for (int i = 1; i < count; i++) {
                int tag = data.readUnsignedByte();
                switch (tag) {
                    case 1: utf8[i] = data.readUTF(); break;
                    case 3: case 4: data.skipBytes(4); break;
                    case 9: case 10: case 11: case 12: data.skipBytes(4); break;
                    case 5: case 6: data.skipBytes(8); i++; break;
                    case 7: classNames.add(data.readUnsignedShort()); break;
                    case 8: literals.add(data.readUnsignedShort()); break;
                    case 15: scan.invokeDynamic = true; data.skipBytes(3); break;
                    case 16: scan.invokeDynamic = true; data.skipBytes(2); break;
                    case 17: data.skipBytes(4); break;
                    case 18: scan.invokeDynamic = true; data.skipBytes(4); break;
                    case 19: case 20: data.skipBytes(2); break;
                    default: throw new IOException("unknown constant tag " + tag);
                }
            }
            for (int i = 1; i < count; i++) {
                String s = utf8[i];
                if (s == null) {
                    continue;
                }
                if (classNames.contains(i) && !s.startsWith("[") && s.indexOf('/') > 0) {
                    scan.classes.add(s);
                }
                if (literals.contains(i) && !classNames.contains(i)) {
                    continue;
                }
                Matcher m = CLASS_IN_TEXT.matcher(s);
                while (m.find()) {
                    if (m.group(1).indexOf('/') > 0) {
                        scan.classes.add(m.group(1));
                    }
                }
            }
            return scan;
        }
    }

    // ------------------------------------------------------------ the run

    /** A compiler and its file manager, one per thread. */
    static final class Compiler {
        final JavaCompiler javac = ToolProvider.getSystemJavaCompiler();
        final StandardJavaFileManager standard = javac.getStandardFileManager(null, Locale.ROOT, StandardCharsets.UTF_8);
        final JavaFileManager files = new ForwardingJavaFileManager<JavaFileManager>(standard) {
            @Override
            public JavaFileObject getJavaFileForOutput(Location location, String className, JavaFileObject.Kind kind,
                    FileObject sibling) {
                // The class files are not needed: written nowhere.
                return new SimpleJavaFileObject(URI.create("mem:///" + className.replace('.', '/') + kind.extension), kind) {
                    @Override
                    public OutputStream openOutputStream() {
                        return OutputStream.nullOutputStream();
                    }
                };
            }
        };
    }

    static void runAll(List<Record> records, Path work, int threads) throws Exception {
        Varnolt library = new Varnolt();
        ThreadLocal<Compiler> compilers = ThreadLocal.withInitial(Compiler::new);
        AtomicInteger serial = new AtomicInteger();
        // javac recurses over the tree: deep expressions need a larger stack.
        ThreadFactory factory = r -> new Thread(null, r, "realjar-" + serial.incrementAndGet(), 64L << 20);
        ExecutorService pool = Executors.newFixedThreadPool(threads, factory);
        List<Future<?>> done = new ArrayList<>();
        for (Record r : records) {
            if (!r.run) {
                continue;
            }
            done.add(pool.submit(() -> {
                runOne(library, compilers.get(), r, work);
                return null;
            }));
        }
        for (Future<?> f : done) {
            f.get();
        }
        pool.shutdown();
    }

    static void runOne(Varnolt library, Compiler compiler, Record r, Path work) throws IOException {
        if (!r.missing.isEmpty()) {
            r.status = "skip";
            return;
        }
        String text = library.decompile(r.jar.path, r.entry);
        Path out = work.resolve("texts").resolve(r.jarName).resolve(r.entry.replace(".class", ".java"));
        Files.createDirectories(out.getParent());
        Files.deleteIfExists(Paths.get(out + ".log"));
        if (text == null) {
            Files.deleteIfExists(out);
            r.status = "fail";
            return;
        }
        r.gaveText = true;
        Files.write(out, text.getBytes(StandardCharsets.UTF_8));
        String[] lines = text.split("\n", -1);
        r.listings = listings(lines);
        int[] alignment = alignment(lines);
        r.aligned = alignment[0];
        r.pairs = alignment[1];
        compile(compiler, r, text, out);
        r.status = r.compiled && r.listings.isEmpty() ? "pass" : "fail";
    }

    /** The methods written as listings: the declaration after each mark. */
    static List<String> listings(String[] lines) {
        List<String> names = new ArrayList<>();
        for (int i = 0; i < lines.length; i++) {
            if (!lines[i].contains(ERROR_MARK)) {
                continue;
            }
            String name = "?";
            for (int j = i; j < lines.length && j < i + 20; j++) {
                String code = stripNumber(lines[j]);
                if (j == i) {
                    code = code.substring(code.indexOf(ERROR_MARK) + ERROR_MARK.length());
                }
                code = code.trim();
                if (code.isEmpty() || code.startsWith("@")) {
                    continue;
                }
                int paren = code.indexOf('(');
                if (paren > 0) {
                    String head = code.substring(0, paren).trim();
                    name = head.substring(head.lastIndexOf(' ') + 1);
                } else if (code.startsWith("static")) {
                    name = "<clinit>";
                }
                break;
            }
            names.add(name);
        }
        return names;
    }

    static String stripNumber(String line) {
        Matcher m = NUMBERED.matcher(line);
        if (m.find()) {
            return line.substring(m.end());
        }
        return line.startsWith("/*") && line.indexOf("*/") > 0 ? line.substring(line.indexOf("*/") + 2) : line;
    }

    /** Aligned pairs and all pairs of consecutive rising numbered lines. */
    static int[] alignment(String[] lines) {
        int aligned = 0;
        int pairs = 0;
        int lastLine = -1;
        long lastNumber = -1;
        for (int i = 0; i < lines.length; i++) {
            Matcher m = NUMBERED.matcher(lines[i]);
            if (!m.find()) {
                continue;
            }
            long n = Long.parseLong(m.group(1));
            if (lastLine >= 0 && n > lastNumber) {
                pairs++;
                if (i - lastLine == n - lastNumber) {
                    aligned++;
                }
            }
            lastLine = i;
            lastNumber = n;
        }
        return new int[] {aligned, pairs};
    }

    /** Compiles the text alone, the jar and its class path beside it. */
    static void compile(Compiler compiler, Record r, String text, Path out) throws IOException {
        String simple = r.entry.substring(r.entry.lastIndexOf('/') + 1, r.entry.length() - 6);
        String path = r.entry.substring(0, r.entry.length() - 6) + ".java";
        JavaFileObject source = new SimpleJavaFileObject(URI.create("string:///" + path), JavaFileObject.Kind.SOURCE) {
            @Override
            public CharSequence getCharContent(boolean ignoreEncodingErrors) {
                return text;
            }
        };
        List<String> classPath = new ArrayList<>();
        classPath.add(r.jar.path);
        classPath.addAll(r.jar.classPath);
        List<String> options = Arrays.asList("--release", "8", "-nowarn", "-proc:none", "-implicit:none",
                "-Xmaxerrs", "20", "-classpath", String.join(File.pathSeparator, classPath));
        DiagnosticCollector<JavaFileObject> diagnostics = new DiagnosticCollector<>();
        boolean ok;
        try {
            ok = compiler.javac.getTask(null, compiler.files, diagnostics, options, null,
                    Collections.singletonList(source)).call();
        } catch (RuntimeException | Error e) {
            r.compiled = false;
            r.key = "javac.crash";
            r.message = e.toString();
            return;
        }
        r.compiled = ok;
        StringBuilder log = new StringBuilder();
        for (Diagnostic<? extends JavaFileObject> d : diagnostics.getDiagnostics()) {
            if (d.getKind() != Diagnostic.Kind.ERROR) {
                continue;
            }
            String message = d.getMessage(Locale.ROOT);
            log.append(simple).append(".java:").append(d.getLineNumber()).append(": ").append(d.getCode())
                    .append(": ").append(message).append('\n');
            if (r.key.equals("-")) {
                r.key = d.getCode();
                r.line = (int) d.getLineNumber();
                int nl = message.indexOf('\n');
                r.message = nl < 0 ? message : message.substring(0, nl);
            }
        }
        if (!ok && r.key.equals("-")) {
            r.key = "javac.failed";
            r.message = "no error reported";
        }
        if (log.length() > 0) {
            Files.write(Paths.get(out + ".log"), log.toString().getBytes(StandardCharsets.UTF_8));
        }
    }

    // ------------------------------------------------------- records

    static final String[] COLUMNS = {"jar", "class", "status", "text", "compiled", "listings", "key", "line",
        "aligned", "pairs", "reason"};

    static void writeResults(List<Record> records, Path file) throws IOException {
        List<String> lines = new ArrayList<>();
        lines.add("# " + String.join("\t", COLUMNS));
        for (Record r : records) {
            lines.add(String.join("\t", r.jarName, r.name, r.run ? r.status : "-", r.gaveText ? "yes" : "no",
                    r.compiled ? "yes" : "no", r.listings.isEmpty() ? "-" : String.join(",", r.listings),
                    r.key, Integer.toString(r.line), Integer.toString(r.aligned), Integer.toString(r.pairs),
                    !r.run ? "" : r.status.equals("skip") ? r.missing : r.reason()));
        }
        Files.write(file, lines, StandardCharsets.UTF_8);
    }

    /** Records written by writeResults, or by hand for the runner's test. */
    static List<Record> readResults(Path file) throws IOException {
        List<Record> records = new ArrayList<>();
        for (String line : Files.readAllLines(file, StandardCharsets.UTF_8)) {
            if (line.isEmpty() || line.startsWith("#")) {
                continue;
            }
            String[] f = line.split("\t", -1);
            Record r = new Record();
            r.jarName = f[0];
            r.name = f[1];
            r.status = f[2];
            r.run = !r.status.equals("-");
            r.gaveText = f[3].equals("yes");
            r.compiled = f[4].equals("yes");
            if (!f[5].equals("-")) {
                r.listings.addAll(Arrays.asList(f[5].split(",")));
            }
            r.key = f[6];
            r.line = Integer.parseInt(f[7]);
            r.aligned = Integer.parseInt(f[8]);
            r.pairs = Integer.parseInt(f[9]);
            if (r.status.equals("skip")) {
                r.missing = f[10];
            } else {
                r.replayed = f[10];
            }
            records.add(r);
        }
        return records;
    }

    // ------------------------------------------------------- summary

    static final class Totals {
        int classes;
        int skipped;
        int passed;
        int compiled;
        int nulls;
        int listings;
        int listingClasses;
        int compiledWithListing;

        void add(Record r) {
            if (r.status.equals("skip")) {
                skipped++;
                return;
            }
            classes++;
            if (r.status.equals("pass")) {
                passed++;
            }
            if (r.compiled) {
                compiled++;
            }
            if (!r.gaveText) {
                nulls++;
            }
            listings += r.listings.size();
            if (!r.listings.isEmpty()) {
                listingClasses++;
                if (r.compiled) {
                    compiledWithListing++;
                }
            }
        }

        String line(String title) {
            return String.format(Locale.ROOT,
                    "realjar: %s: %d classes, %d recompiled (%.1f%%), %d compile with a listing, %d null results,"
                    + " %d listing methods in %d classes, %d skipped",
                    title, classes, passed, classes == 0 ? 0.0 : 100.0 * passed / classes,
                    compiledWithListing, nulls, listings, listingClasses, skipped);
        }
    }

    static List<String> summarize(List<Record> records, String scope, double seconds) {
        Map<String, Totals> perJar = new LinkedHashMap<>();
        Totals all = new Totals();
        Map<String, Integer> keys = new HashMap<>();
        long aligned = 0;
        long pairs = 0;
        for (Record r : records) {
            if (!r.run) {
                continue;
            }
            Totals t = perJar.computeIfAbsent(r.jarName, k -> new Totals());
            t.add(r);
            all.add(r);
            if (r.gaveText && !r.compiled) {
                keys.merge(r.key, 1, Integer::sum);
            }
            aligned += r.aligned;
            pairs += r.pairs;
        }
        List<String> lines = new ArrayList<>();
        for (Map.Entry<String, Totals> e : perJar.entrySet()) {
            lines.add(e.getValue().line(e.getKey()));
        }
        List<Map.Entry<String, Integer>> ranked = new ArrayList<>(keys.entrySet());
        ranked.sort((a, b) -> a.getValue().equals(b.getValue()) ? a.getKey().compareTo(b.getKey())
                : b.getValue() - a.getValue());
        StringBuilder top = new StringBuilder();
        for (int i = 0; i < ranked.size() && i < 10; i++) {
            top.append(i == 0 ? "" : ", ").append(ranked.get(i).getKey()).append(' ').append(ranked.get(i).getValue());
        }
        lines.add(all.line("total (" + scope + ")") + String.format(Locale.ROOT, ", %.0fs; commonest javac errors: %s",
                seconds, top.length() == 0 ? "none" : top));
        lines.add(String.format(Locale.ROOT, "realjar: line alignment (%s): %s of rising numbered-line pairs at"
                + " their distance (%d of %d)", scope, percent(aligned, pairs), aligned, pairs));
        return lines;
    }

    static String percent(long part, long whole) {
        return String.format(Locale.ROOT, "%.2f%%", whole == 0 ? 0.0 : 100.0 * part / whole);
    }

    /** The share in hundredths of a percent, rounded down, as the floor keeps it. */
    static long basisPoints(long part, long whole) {
        return whole == 0 ? 0 : part * 10000 / whole;
    }

    // ------------------------------------------------------- the table

    static List<String> check(List<Record> records, Path table, String scope, boolean update, boolean whole)
            throws IOException {
        Map<String, String[]> want = new TreeMap<>();
        Map<String, String> floors = new TreeMap<>();
        if (Files.exists(table)) {
            for (String line : Files.readAllLines(table, StandardCharsets.UTF_8)) {
                if (line.isEmpty() || line.startsWith("#")) {
                    continue;
                }
                String[] f = line.split("\t", -1);
                if (f[0].equals(FLOOR) && f.length >= 3) {
                    floors.put(f[1], f[2]);
                } else {
                    want.put(f[0], f);
                }
            }
        }
        Map<String, Record> known = new TreeMap<>();
        long aligned = 0;
        long pairs = 0;
        List<String> problems = new ArrayList<>();
        for (Record r : records) {
            known.put(r.name, r);
            if (!r.run) {
                continue;
            }
            aligned += r.aligned;
            pairs += r.pairs;
            String[] line = want.get(r.name);
            String reason = r.reason();
            if (line == null) {
                problems.add(r.name + ": no line in status.txt (run.sh --update adds it)");
            } else if (!line[1].equals(r.status)) {
                String was = line[1];
                if (r.status.equals("pass")) {
                    problems.add(r.name + ": listed as " + was + ", now passes: mark it pass (run.sh --update)");
                } else {
                    problems.add(r.name + ": listed as " + was + ", now " + r.status + "s: " + reason);
                }
            }
        }
        for (String name : want.keySet()) {
            if (!known.containsKey(name)) {
                problems.add(name + ": in status.txt but no longer among the jars' classes");
            }
        }
        long now = basisPoints(aligned, pairs);
        String floor = floors.get(scope);
        if (whole && floor != null && !update) {
            long was = parseBasisPoints(floor);
            if (now < was) {
                problems.add("line alignment (" + scope + ") " + format(now) + " is below the floor of " + floor);
            } else if (now > was) {
                System.out.println("realjar: line alignment (" + scope + ") " + format(now)
                        + ", the floor can rise from " + floor + " (run.sh --update)");
            }
        } else if (whole && floor == null && !update) {
            problems.add("no line alignment floor for " + scope + " in status.txt (run.sh --update adds it)");
        }
        if (!update) {
            return problems;
        }

        // The moves to worse, for the one who commits the table to see.
        for (Record r : known.values()) {
            String[] line = want.get(r.name);
            if (r.run && line != null && line[1].equals("pass") && !r.status.equals("pass")) {
                System.out.println("realjar: " + r.name + " moves from pass to " + r.status + ": " + r.reason());
            }
        }
        List<String> out = new ArrayList<>();
        out.add("# Real-jar recompile status, one line per top-level class (tests/realjar/run.sh).");
        out.add("# class\tstatus\treason; " + FLOOR + "\tscope\tfloor of the line alignment");
        if (whole) {
            if (floor != null && now < parseBasisPoints(floor)) {
                System.out.println("realjar: the line alignment floor (" + scope + ") falls from " + floor
                        + " to " + format(now));
            }
            floors.put(scope, format(now));
        }
        for (Map.Entry<String, String> e : floors.entrySet()) {
            out.add(FLOOR + "\t" + e.getKey() + "\t" + e.getValue());
        }
        for (Record r : known.values()) {
            if (r.run) {
                out.add(r.name + "\t" + r.status + "\t" + r.reason());
            } else if (want.containsKey(r.name)) {
                out.add(String.join("\t", want.get(r.name)));
            }
        }
        Files.write(table, out, StandardCharsets.UTF_8);
        System.out.println("realjar: " + table.getFileName() + " updated");
        return new ArrayList<>();
    }

    static String format(long basisPoints) {
        return String.format(Locale.ROOT, "%d.%02d%%", basisPoints / 100, basisPoints % 100);
    }

    static long parseBasisPoints(String text) {
        String t = text.endsWith("%") ? text.substring(0, text.length() - 1) : text;
        String[] p = t.split("\\.", 2);
        long whole = Long.parseLong(p[0]) * 100;
        if (p.length > 1) {
            String frac = (p[1] + "00").substring(0, 2);
            whole += Long.parseLong(frac);
        }
        return whole;
    }
}
