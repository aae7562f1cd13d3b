package zq.ide.intellij;

import java.io.BufferedReader;
import java.io.DataInputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Enumeration;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.zip.ZipEntry;
import java.util.zip.ZipFile;

/**
 * Benchmark of the library in one JVM: decompiles every top-level class of
 * the given jars through the native method, as the IDE asks for them (the
 * library reads each class's inner classes itself), and prints the count of
 * classes and null results, the total, median, 95th percentile and maximum
 * time per class, and the peak resident memory of the JVM.
 *
 *   Batch [--driver ZQDECOMPILE] JAR...
 *
 * With --driver, the native test driver then runs the same classes in its
 * benchmark mode, which times each class once only read (class file and
 * inner classes parsed) and once decompiled whole; its totals give the
 * read-only floor and the ratios to it. The figures are printed for all
 * classes and for the classes whose constant pools (with their inner
 * classes') hold no invokedynamic, which the library does not rebuild. The
 * first request on each jar, which makes the jar's loader, is timed apart.
 */
public class Batch {
    /** One top-level class of a jar and what was measured for it. */
    static final class Entry {
        final String jar;
        final String path;
        boolean invokedynamic;
        long nanos;
        boolean gaveText;
        long readNanos = -1;
        long fullNanos = -1;

        Entry(String jar, String path) {
            this.jar = jar;
            this.path = path;
        }
    }

    private static final int CONSTANT_INVOKE_DYNAMIC = 18;
    private static final int DRIVER_SLICE = 1000;

    public static void main(String[] args) throws Exception {
        String driver = null;
        List<String> jars = new ArrayList<>();
        for (int i = 0; i < args.length; i++) {
            if (args[i].equals("--driver") && i + 1 < args.length) {
                driver = args[++i];
            } else {
                jars.add(Paths.get(args[i]).toAbsolutePath().toString());
            }
        }
        if (jars.isEmpty()) {
            System.err.println("usage: Batch [--driver ZQDECOMPILE] JAR...");
            System.exit(2);
        }

        List<Entry> entries = new ArrayList<>();
        for (String jar : jars) {
            entries.addAll(topLevelClasses(jar));
        }

        // The first request on a jar makes its loader, which indexes the
        // archive once for the library's lifetime: timed apart, so that the
        // figures per class are those of a library that is already serving.
        Varnolt library = new Varnolt();
        List<String> firstRequests = new ArrayList<>();
        Set<String> opened = new HashSet<>();
        for (Entry e : entries) {
            if (opened.add(e.jar)) {
                long t = System.nanoTime();
                library.decompile(e.jar, e.path);
                firstRequests.add(String.format("%.1f ms", (System.nanoTime() - t) / 1e6));
            }
        }
        long start = System.nanoTime();
        for (Entry e : entries) {
            long t = System.nanoTime();
            String text = library.decompile(e.jar, e.path);
            e.nanos = System.nanoTime() - t;
            e.gaveText = text != null;
        }
        long wall = System.nanoTime() - start;
        String peak = peakResident();

        if (driver != null) {
            for (String jar : jars) {
                runDriver(driver, jar, entries);
            }
        }

        System.out.printf("jars: %s%n", String.join(" ", jars));
        System.out.printf("JVM through the JNI library: first request per jar (loader made) %s; then %.1f ms wall,"
                + " peak resident memory %s%n", String.join(", ", firstRequests), wall / 1e6, peak);
        report("all classes", entries, false);
        report("without invokedynamic", entries, true);
    }

    /** The jar's top-level classes, each flagged when it or an inner class uses invokedynamic. */
    static List<Entry> topLevelClasses(String jar) throws IOException {
        Map<String, Entry> top = new LinkedHashMap<>();
        List<String> inner = new ArrayList<>();
        Set<String> names = new HashSet<>();
        Set<String> withIndy = new HashSet<>();
        try (ZipFile zip = new ZipFile(jar)) {
            List<String> all = new ArrayList<>();
            for (Enumeration<? extends ZipEntry> en = zip.entries(); en.hasMoreElements();) {
                ZipEntry z = en.nextElement();
                String n = z.getName();
                if (z.isDirectory() || !n.endsWith(".class") || n.startsWith("META-INF/")
                        || n.endsWith("module-info.class") || n.endsWith("package-info.class")) {
                    continue;
                }
                String name = n.substring(0, n.length() - 6);
                all.add(name);
                names.add(name);
                if (usesInvokeDynamic(zip, z)) {
                    withIndy.add(name);
                }
            }
            all.sort(null);
            for (String name : all) {
                if (outerOf(name, names) == null) {
                    top.put(name, new Entry(jar, name + ".class"));
                } else {
                    inner.add(name);
                }
            }
        }
        for (String name : inner) {
            String t = name;
            for (String o = outerOf(t, names); o != null; o = outerOf(t, names)) {
                t = o;
            }
            if (withIndy.contains(name) && top.containsKey(t)) {
                top.get(t).invokedynamic = true;
            }
        }
        for (Entry e : top.values()) {
            if (withIndy.contains(e.path.substring(0, e.path.length() - 6))) {
                e.invokedynamic = true;
            }
        }
        return new ArrayList<>(top.values());
    }

    /** The class that a name of the form Outer$Inner belongs to, when the jar holds it. */
    static String outerOf(String name, Set<String> names) {
        int slash = name.lastIndexOf('/');
        int dollar = name.lastIndexOf('$');
        if (dollar <= slash + 1) {
            return null;
        }
        String outer = name.substring(0, dollar);
        return names.contains(outer) ? outer : null;
    }

    /** Walks the constant pool for an InvokeDynamic entry. */
    static boolean usesInvokeDynamic(ZipFile zip, ZipEntry z) throws IOException {
        try (InputStream in = zip.getInputStream(z); DataInputStream data = new DataInputStream(in)) {
            if (data.readInt() != 0xCAFEBABE) {
                return false;
            }
            data.readUnsignedShort();
            data.readUnsignedShort();
            int count = data.readUnsignedShort();
            for (int i = 1; i < count; i++) {
                int tag = data.readUnsignedByte();
                switch (tag) {
                    case 1: data.skipBytes(data.readUnsignedShort()); break;
                    case 3: case 4: case 9: case 10: case 11: case 12: case 17: data.skipBytes(4); break;
                    case CONSTANT_INVOKE_DYNAMIC: return true;
                    case 5: case 6: data.skipBytes(8); i++; break;
                    case 7: case 8: case 16: case 19: case 20: data.skipBytes(2); break;
                    case 15: data.skipBytes(3); break;
                    default: return false;
                }
            }
            return false;
        } catch (IOException e) {
            return false;
        }
    }

    /** Runs the driver's benchmark mode over the jar's classes and records its times. */
    static void runDriver(String driver, String jar, List<Entry> entries) throws Exception {
        Map<String, Entry> byPath = new LinkedHashMap<>();
        for (Entry e : entries) {
            if (e.jar.equals(jar)) {
                byPath.put(e.path, e);
            }
        }
        // In slices, so that a large jar stays within the limit on the
        // length of a command line.
        List<String> paths = new ArrayList<>(byPath.keySet());
        for (int from = 0; from < paths.size(); from += DRIVER_SLICE) {
            List<String> command = new ArrayList<>(Arrays.asList(driver, "--bench", jar));
            command.addAll(paths.subList(from, Math.min(from + DRIVER_SLICE, paths.size())));
            Process p = new ProcessBuilder(command).redirectError(ProcessBuilder.Redirect.INHERIT).start();
            try (BufferedReader r = new BufferedReader(new InputStreamReader(p.getInputStream(), StandardCharsets.UTF_8))) {
                for (String line; (line = r.readLine()) != null;) {
                    String[] f = line.split(" ", 4);
                    Entry e = f.length == 4 ? byPath.get(f[3]) : null;
                    if (e != null) {
                        e.readNanos = Long.parseLong(f[0]);
                        e.fullNanos = Long.parseLong(f[1]);
                    }
                }
            }
            if (p.waitFor() != 0) {
                throw new IllegalStateException("the driver's benchmark mode failed on " + jar);
            }
        }
    }

    static void report(String title, List<Entry> entries, boolean withoutIndy) {
        List<Entry> chosen = new ArrayList<>();
        for (Entry e : entries) {
            if (!withoutIndy || !e.invokedynamic) {
                chosen.add(e);
            }
        }
        long[] times = new long[chosen.size()];
        long total = 0;
        long read = 0;
        long full = 0;
        int nulls = 0;
        boolean floor = true;
        Entry slowest = null;
        for (int i = 0; i < times.length; i++) {
            Entry e = chosen.get(i);
            times[i] = e.nanos;
            total += e.nanos;
            if (!e.gaveText) {
                nulls++;
            }
            if (slowest == null || e.nanos > slowest.nanos) {
                slowest = e;
            }
            floor &= e.readNanos >= 0;
            read += e.readNanos;
            full += e.fullNanos;
        }
        Arrays.sort(times);
        System.out.printf("%s: %d classes, %d null results, total %.1f ms, per class median %.3f ms, p95 %.3f ms, max %.3f ms%s%n",
                title, times.length, nulls, total / 1e6, percentile(times, 50) / 1e6, percentile(times, 95) / 1e6,
                times.length == 0 ? 0 : times[times.length - 1] / 1e6,
                slowest == null ? "" : " (" + slowest.path + ")");
        if (floor && times.length > 0) {
            System.out.printf("  read-only floor (native driver, same classes): %.1f ms; JVM total / floor %.2f;"
                    + " native whole request %.1f ms, / floor %.2f%n",
                    read / 1e6, (double) total / Math.max(read, 1), full / 1e6, (double) full / Math.max(read, 1));
        }
    }

    /** The nearest-rank percentile of sorted values. */
    static long percentile(long[] sorted, int p) {
        if (sorted.length == 0) {
            return 0;
        }
        int rank = (int) Math.ceil(p / 100.0 * sorted.length);
        return sorted[Math.max(rank, 1) - 1];
    }

    /** The JVM's peak resident set (VmHWM), as the kernel reports it. */
    static String peakResident() {
        try {
            for (String line : Files.readAllLines(Paths.get("/proc/self/status"))) {
                if (line.startsWith("VmHWM:")) {
                    long kb = Long.parseLong(line.substring(6).trim().split("\\s+")[0]);
                    return String.format("%.1f MB", kb / 1024.0);
                }
            }
        } catch (IOException | RuntimeException e) {
            // Not on Linux: no figure.
        }
        return "unknown";
    }
}
