// A search loop whose body ends in a break after an inner for loop that
// continues the outer loop on a mismatch: the inner loop's normal exit
// leaves the outer loop (the hash-bucket lookup of a class writer), or
// returns.
public class BreakAfterInnerLoop {
    static class Item {
        final int hash;
        final int[] data;
        Item next;

        Item(int hash, int[] data, Item next) {
            this.hash = hash;
            this.data = data;
            this.next = next;
        }
    }

    static Item find(Item head, int hash, int[] key) {
        Item result = head;
        loop: while (result != null) {
            if (result.hash != hash || result.data.length != key.length) {
                result = result.next;
                continue;
            }
            for (int p = 0; p < key.length; p++) {
                if (result.data[p] != key[p]) {
                    result = result.next;
                    continue loop;
                }
            }
            break;
        }
        return result;
    }

    static int firstMatch(int[][] rows, int[] key) {
        int r = 0;
        outer: while (r < rows.length) {
            int[] row = rows[r];
            for (int p = 0; p < key.length && p < row.length; p++) {
                if (row[p] != key[p]) {
                    r++;
                    continue outer;
                }
            }
            break;
        }
        return r < rows.length ? r : -1;
    }

    static int returnAfterInner(int[][] rows, int[] key) {
        int r = 0;
        outer: while (r < rows.length) {
            int[] row = rows[r];
            for (int p = 0; p < key.length && p < row.length; p++) {
                if (row[p] != key[p]) {
                    r++;
                    continue outer;
                }
            }
            return r * 10;
        }
        return -1;
    }

    public static void main(String[] args) {
        Item chain = new Item(1, new int[] {1, 2}, new Item(2, new int[] {3, 4},
                new Item(2, new int[] {3, 5}, new Item(3, new int[] {7}, null))));
        int[][] keys = {{1, 2}, {3, 4}, {3, 5}, {3, 6}, {7}, {}};
        int[] hashes = {1, 2, 2, 2, 3, 4};
        int[][] rows = {{9, 9}, {1, 2, 3}, {3, 5}, {7}};
        for (int i = 0; i < keys.length; i++) {
            Item found = find(chain, hashes[i], keys[i]);
            System.out.println(i + ": " + (found == null ? "none" : found.hash + "/" + found.data.length) + " "
                    + firstMatch(rows, keys[i]) + " " + returnAfterInner(rows, keys[i]));
        }
    }
}
