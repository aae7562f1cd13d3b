import java.util.ArrayList;
import java.util.List;

// Member classes of an anonymous class that read captured variables of
// the enclosing method: ecj passes them to the constructors as extra last
// arguments, also from a member subclass's super(...).
public class MemberCaptures {
    interface Maker {
        List<String> make(int n);
    }

    static Maker maker(final String prefix, final int step) {
        return new Maker() {
            class Cell {
                final int value;

                Cell(int value) {
                    this.value = value * step;
                }

                String show() {
                    return prefix + value;
                }
            }

            class Wide extends Cell {
                Wide(int value) {
                    super(value + 100);
                }

                String show() {
                    return "w" + super.show() + step;
                }
            }

            public List<String> make(int n) {
                List<String> out = new ArrayList<String>();
                out.add(new Cell(-1).show());
                for (int i = 0; i < n; i++)
                    out.add((i % 2 == 0 ? new Cell(i) : new Wide(i)).show());
                return out;
            }
        };
    }

    public static void main(String[] args) {
        for (int i = 0; i < 3; i++) {
            System.out.println(maker("p" + i, i + 1).make(i + 2));
        }
    }
}
