// Class literals: of classes, interfaces, arrays, primitives and void, of
// inner classes and of the program's own classes, compared and named.
public class ClassLiterals {
    static class Inner {
    }

    interface Marker {
    }

    static String name(Class<?> c) {
        return c.getName() + (c.isPrimitive() ? " primitive" : "") + (c.isArray() ? " array" : "")
                + (c.isInterface() ? " interface" : "");
    }

    public static void main(String[] args) {
        Class<?>[] all = {String.class, Runnable.class, int.class, void.class, long[].class, String[][].class,
            Inner.class, Marker.class, ClassLiterals.class, Inner[].class, boolean.class, char[].class,
            Integer.TYPE, java.util.Map.Entry.class, double.class, byte.class, short.class, float.class};
        for (Class<?> c : all) {
            System.out.println(name(c));
        }
        Object o = new Inner();
        System.out.println((o.getClass() == Inner.class) + " " + Inner.class.getSimpleName() + " " + Marker.class.isInstance(o));
        System.out.println(int[].class.getComponentType() + " " + Integer.class.isAssignableFrom(Number.class)
                + " " + Number.class.isAssignableFrom(Integer.class));
        Class<? extends Number> n = Integer.class;
        System.out.println(n.getSimpleName() + " " + Object[].class.getSuperclass().getName());
    }
}
