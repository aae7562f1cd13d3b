public interface Qualifier {
    String name();
}
