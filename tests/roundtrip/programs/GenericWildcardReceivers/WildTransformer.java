// A generic interface of another top-level class: its method's generic
// parameter is not known where it is called.
public interface WildTransformer<I, O> {
    O transform(I input);
}
