// Outer instances written as Java writes them: a private inner class reads
// its outer instance's field, an anonymous class calls a method of the
// anonymous class around it, and constructors pass an explicit outer
// instance to an inner super class (outer.super(...)), from a static nested
// class and from an inner class of another class; an anonymous subclass of
// an inner class captures a variable besides its super-constructor argument.
public class OuterForms {
    private int size;

    OuterForms(int size) {
        this.size = size;
    }

    private class Twice {
        int get() {
            return size * 2;
        }
    }

    interface Service {
        void start();
    }

    String started(final String name) {
        final StringBuilder log = new StringBuilder();
        Service service = new Service() {
            void notifyStarted() {
                log.append(name).append(" started ").append(size);
            }

            public void start() {
                Runnable task = new Runnable() {
                    public void run() {
                        notifyStarted();
                    }
                };
                task.run();
            }
        };
        service.start();
        return log.toString();
    }

    class Part {
        final int value;

        Part(int value) {
            this.value = value + size;
        }
    }

    static class Detached extends OuterForms.Part {
        Detached(OuterForms outer, int value) {
            outer.super(value * 10);
        }
    }

    static class Holder {
        class Borrowed extends OuterForms.Part {
            Borrowed(OuterForms other) {
                other.super(-1);
            }
        }
    }

    class Joiner {
        final String separator;

        Joiner(String separator) {
            this.separator = separator;
        }

        String join(String a, String b) {
            return a + separator + b;
        }
    }

    String joined(final String nullText, String a) {
        Joiner joiner = new Joiner("+") {
            String join(String x, String y) {
                return super.join(x == null ? nullText : x, y);
            }
        };
        return joiner.join(a, "end");
    }

    public static void main(String[] args) {
        for (int i = 0; i < 3; i++) {
            OuterForms o = new OuterForms(i);
            System.out.println(o.new Twice().get());
            System.out.println(o.started("s" + i));
            System.out.println(new Detached(o, i).value);
            System.out.println(new Holder().new Borrowed(new OuterForms(i + 5)).value);
            System.out.println(o.joined("none", i == 1 ? null : "x" + i));
        }
    }
}
