// A class outside the decompiled class whose methods take both variables.
interface Pairing<A, B> {
    boolean matches(A a, B b);

    void note(A a, B b, int at);
}
