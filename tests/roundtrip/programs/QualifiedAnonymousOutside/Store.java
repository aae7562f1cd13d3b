public class Store {
    final String name;

    Store(String name) {
        this.name = name;
    }

    Part own(final int k) {
        return new Part("own" + k) {
            String label() {
                return k + super.label();
            }
        };
    }

    Part through(Store other) {
        return other.new Part(name) {
        };
    }

    class Part {
        final String id;

        Part(String id) {
            this.id = id;
        }

        String label() {
            return name + ":" + id;
        }
    }
}
