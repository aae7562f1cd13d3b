import java.util.HashMap;
import java.util.Map;

// Locals declared before a synchronized block or a try/finally, assigned
// inside it and used after it.
public class BlockAssignedLocals {
    static class Pair {
        final String value;
        Pair next;

        Pair(String value, Pair next) {
            this.value = value;
            this.next = next;
        }
    }

    private Pair runnables;
    private boolean executed;
    private final Map<String, Map<String, Integer>> maps = new HashMap<>();
    private int depth;

    void add(String s) {
        synchronized (this) {
            if (!executed) {
                runnables = new Pair(s, runnables);
                return;
            }
        }
        System.out.println("late " + s);
    }

    String execute() {
        Pair list;
        synchronized (this) {
            if (executed) {
                return "done";
            }
            executed = true;
            list = runnables;
            runnables = null;
        }
        Pair reversed = null;
        while (list != null) {
            Pair tmp = list;
            list = list.next;
            tmp.next = reversed;
            reversed = tmp;
        }
        StringBuilder b = new StringBuilder();
        while (reversed != null) {
            b.append(reversed.value);
            reversed = reversed.next;
        }
        return b.toString();
    }

    Map<String, Integer> methodMap(String className, String methodName) {
        Map<String, Integer> methodMap;
        synchronized (className.intern()) {
            Map<String, Integer> classMethods = maps.get(className);
            if (classMethods == null) {
                methodMap = new HashMap<>();
                methodMap.put(methodName, 1);
                maps.put(className, methodMap);
            } else {
                String key = className + "::" + methodName;
                synchronized (key.intern()) {
                    methodMap = maps.get(methodName);
                    if (methodMap == null) {
                        methodMap = new HashMap<>();
                        maps.put(methodName, methodMap);
                    }
                }
            }
        }
        return methodMap;
    }

    String construct(String s) {
        String t;
        depth++;
        try {
            t = s.trim();
            if (t.isEmpty()) {
                throw new IllegalArgumentException("empty");
            }
        } finally {
            depth--;
        }
        return t + depth;
    }

    public static void main(String[] args) {
        BlockAssignedLocals l = new BlockAssignedLocals();
        l.add("a");
        l.add("b");
        l.add("c");
        System.out.println(l.execute() + " " + l.execute());
        l.add("d");
        System.out.println(l.methodMap("A", "m") + " " + l.methodMap("A", "n") + " " + l.methodMap("A", "n"));
        System.out.println(l.construct(" x ") + l.construct("y"));
        try {
            l.construct("  ");
        } catch (IllegalArgumentException e) {
            System.out.println(e.getMessage() + l.depth);
        }
    }
}
