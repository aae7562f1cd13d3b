// Anonymous classes created inside the arguments of this(...) and super(...):
// there is no outer instance yet, so the compiler builds them as in a static
// context. Their constructors take the super-constructor arguments and the
// captured locals and parameters, but no outer instance.
public class AnonymousInCtorCall {
    interface Op {
        int apply(int x);
    }

    static abstract class Base {
        final int api;

        Base(int api) {
            this.api = api;
        }

        abstract int step(int x);
    }

    static class Holder {
        final Base base;
        final Op op;

        Holder(Base base, Op op) {
            this.base = base;
            this.op = op;
        }
    }

    static class Wrapping extends Holder {
        Wrapping(final int api, final Op inner, final String tag) {
            super(new Base(api) {
                @Override
                int step(int x) {
                    return inner.apply(x) + api * tag.length();
                }
            }, new Op() {
                @Override
                public int apply(int x) {
                    return x * tag.length() - api;
                }
            });
        }
    }

    final Base base;
    final String name;

    AnonymousInCtorCall(int scale, String name) {
        this(new Base(scale) {
            @Override
            int step(int x) {
                return x * api + name.length();
            }
        }, name);
    }

    AnonymousInCtorCall(int scale, final Op op) {
        this(new Base(scale) {
            @Override
            int step(int x) {
                return op.apply(x + api);
            }
        }, "op" + scale);
    }

    private AnonymousInCtorCall(Base base, String name) {
        this.base = base;
        this.name = name;
    }

    int run(int x) {
        return base.step(x);
    }

    public static void main(String[] args) {
        Op twice = new Op() {
            @Override
            public int apply(int x) {
                return 2 * x;
            }
        };
        for (int k = 1; k <= 3; k++) {
            AnonymousInCtorCall a = new AnonymousInCtorCall(k, "ab" + k);
            AnonymousInCtorCall b = new AnonymousInCtorCall(k + 10, twice);
            Wrapping w = new Wrapping(k * 7, twice, "xyz".substring(k - 1));
            System.out.println(a.name + " " + a.run(k) + " " + b.name + " " + b.run(k)
                    + " " + w.base.api + " " + w.base.step(k) + " " + w.op.apply(k + 5));
        }
    }
}
