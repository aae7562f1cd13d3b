package zq.ide.intellij.config;

/**
 * Stand-in for a configuration component without the metadata setting: the
 * library must then keep both settings on.
 */
public class ZQPluginComponent {
    public boolean isShowLineNumbersEnabled() {
        return Boolean.parseBoolean(System.getProperty("zq.host.lineNumbers", "true"));
    }
}
