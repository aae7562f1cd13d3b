package zq.ide.intellij.config;

/**
 * Stand-in for the plug-in's configuration component. Each setting comes from
 * a system property: "true", "false" or "throw" (the method throws);
 * true when the property is absent.
 */
public class ZQPluginComponent {
    static boolean setting(String property) {
        String value = System.getProperty(property, "true");
        if (value.equals("throw")) {
            throw new IllegalStateException(property + " failed");
        }
        return Boolean.parseBoolean(value);
    }

    public boolean isShowLineNumbersEnabled() {
        return setting("zq.host.lineNumbers");
    }

    public boolean isShowMetadataEnabled() {
        return setting("zq.host.metadata");
    }
}
