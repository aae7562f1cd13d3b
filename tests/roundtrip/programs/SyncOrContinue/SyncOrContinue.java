// `if (a || b) continue;` inside a synchronized block that ends a for loop's
// body: with ecj the block ends where the loop's body does, at the increment,
// and the continue skips the rest of the block.
public class SyncOrContinue {
    int two(int limit) {
        int sum = 0;
        for (int i = 0; i < limit; i++) {
            synchronized (this) {
                if (i % 2 == 1 || i == 4) continue;
                sum += i;
            }
        }
        return sum;
    }

    public static void main(String[] args) {
        SyncOrContinue s = new SyncOrContinue();
        for (int n = 0; n < 8; n += 3) System.out.println(n + " " + s.two(n));
    }
}
