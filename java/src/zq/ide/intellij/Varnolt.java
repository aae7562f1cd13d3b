package zq.ide.intellij;

import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.PrintStream;
import java.io.UnsupportedEncodingException;

/**
 * Stand-in for the IDE plug-in's class that declares the native method. Its
 * main method decompiles one class and prints the text.
 */
public class Varnolt {
    static {
        System.loadLibrary("zqplug");
    }

    public native String decompile(String basePath, String internalClassPath);

    public static void main(String[] args) throws UnsupportedEncodingException {
        if (args.length != 2) {
            System.err.println("usage: Varnolt BASE a/b/C.class");
            System.exit(2);
        }
        String text = new Varnolt().decompile(args[0], args[1]);
        if (text == null) {
            System.err.println("Varnolt: no text for " + args[1] + " in " + args[0]);
            System.exit(1);
        }
        PrintStream out = new PrintStream(new FileOutputStream(FileDescriptor.out), false, "UTF-8");
        out.print(text);
        out.flush();
    }
}
