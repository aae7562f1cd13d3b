import java.lang.reflect.Method;
import java.nio.charset.StandardCharsets;
import java.nio.file.DirectoryStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * Decompiles the writer fixtures through the Varnolt stand-in in a real JVM
 * and compares each text with its expected file (line numbers and metadata
 * switched off through the host stand-in's properties).
 *
 *   java -Djava.library.path=LIB -Dzq.host.lineNumbers=false -Dzq.host.metadata=false
 *        WriterE2E FLAVOUR FIXTURE_BASE EXPECTED_DIR
 */
public class WriterE2E {
    public static void main(String[] args) throws Exception {
        String eol = args[0].equals("windows") ? "\r\n" : "\n";
        Path base = Paths.get(args[1]).toAbsolutePath();
        Path expectedDir = Paths.get(args[2]);
        Class<?> type = Class.forName("zq.ide.intellij.Varnolt");
        Object varnolt = type.getDeclaredConstructor().newInstance();
        Method decompile = type.getMethod("decompile", String.class, String.class);
        int failures = 0;
        int cases = 0;
        try (DirectoryStream<Path> files = Files.newDirectoryStream(expectedDir, "*.txt")) {
            for (Path file : files) {
                String name = file.getFileName().toString();
                String stem = name.substring(0, name.length() - 4);
                String expected = new String(Files.readAllBytes(file), StandardCharsets.UTF_8).replace("\n", eol);
                String text = (String) decompile.invoke(varnolt, base.toString(), stem.replace('.', '/') + ".class");
                cases++;
                if (expected.equals(text)) {
                    System.out.println("ok   " + stem);
                } else {
                    failures++;
                    System.out.println("FAIL " + stem + "\n" + text);
                }
            }
        }
        if (cases < 8) {
            failures++;
            System.out.println("FAIL only " + cases + " expected texts");
        }
        System.exit(failures == 0 ? 0 : 1);
    }
}
