import java.util.EnumSet;

// Enum.valueOf and EnumSet.noneOf given a class whose type is a wildcard or
// comes from a class outside the decompiled class: the source's raw casts
// leave nothing in the bytecode.
public class GenericEnumLookups {
    enum Mode { FAST, SLOW, IDLE }

    enum Level { LOW, HIGH }

    @SuppressWarnings({"unchecked", "rawtypes"})
    static Object parse(Token<?> token, String name) {
        return Enum.valueOf((Class) token.rawType(), name);
    }

    @SuppressWarnings({"unchecked", "rawtypes"})
    static Object parseAny(Class<?> type, String name) {
        return Enum.valueOf((Class) type, name.toUpperCase());
    }

    @SuppressWarnings({"unchecked", "rawtypes"})
    static int constants(Token<?> token) {
        return EnumSet.allOf((Class) token.rawType()).size() * 10 + EnumSet.noneOf((Class) token.rawType()).size();
    }

    public static void main(String[] args) {
        Token<Mode> mode = new Token<Mode>(Mode.class);
        Token<Level> level = new Token<Level>(Level.class);
        for (String name : new String[] {"FAST", "IDLE"})
            System.out.println(parse(mode, name) + " " + parseAny(Mode.class, name.toLowerCase()));
        System.out.println(parse(level, "HIGH") + " " + parseAny(Level.class, "low"));
        System.out.println(constants(mode) + " " + constants(level));
        try {
            parse(mode, "NONE");
        } catch (IllegalArgumentException e) {
            System.out.println("no constant");
        }
    }
}
