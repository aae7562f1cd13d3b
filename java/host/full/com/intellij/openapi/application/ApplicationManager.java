package com.intellij.openapi.application;

/**
 * Stand-in for the IDE's application manager. The system property
 * zq.host.application=null makes getApplication answer null; the property
 * zq.host.component=null or throw makes getComponent answer null or throw.
 * Otherwise getComponent makes a new instance of the class asked for.
 */
public class ApplicationManager {
    private static final Application APPLICATION = new Application() {
        @Override
        public Object getComponent(Class<?> componentClass) {
            String mode = System.getProperty("zq.host.component", "");
            if (mode.equals("null")) {
                return null;
            }
            if (mode.equals("throw")) {
                throw new IllegalStateException("component manager failed");
            }
            try {
                return componentClass.getDeclaredConstructor().newInstance();
            } catch (ReflectiveOperationException e) {
                throw new IllegalStateException(e);
            }
        }
    };

    public static Application getApplication() {
        if (System.getProperty("zq.host.application", "").equals("null")) {
            return null;
        }
        return APPLICATION;
    }
}
