// A class outside the decompiled class whose method's result has a wildcard.
class Token<T> {
    private final Class<? super T> type;

    Token(Class<? super T> type) {
        this.type = type;
    }

    Class<? super T> rawType() {
        return type;
    }
}
