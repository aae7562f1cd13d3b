// An enum of its own class file, switched on by EnumSwitches.
public enum Shade {
    LIGHT, MEDIUM, DARK
}
