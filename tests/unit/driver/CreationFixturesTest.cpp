// Object creation, increments and assignments in compiled programs (javac
// with and without -g, ecj): the lines they print while the bodies are still
// flat lists. The round trip judges whole programs once the bodies compile.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/classfile/ReadClass.h"
#include "support/util/Command.h"

namespace {

std::string Decompiled(const std::string& variant, const std::string& path)
{
    CommandRun run = RunCommand(std::string(ZQ_BINARY_DIR) + "/zqdecompile --line-numbers off --metadata off '" +
                                FixtureDirectory("creation", variant) + "' '" + path + "' 2>/dev/null");
    EXPECT_EQ(run.status, 0) << variant << " " << path;
    return run.output;
}

TEST(CreationFixturesTest, LinesOfEveryCompiler)
{
    struct Row {
        const char* path;
        // Lines shown by every compiler, then by javac -g only (its local
        // names), then by the two builds without local names, then by both
        // javac builds (a captured variable's name read from its val$ field),
        // then by ecj only.
        std::vector<const char*> all;
        std::vector<const char*> named;
        std::vector<const char*> unnamed;
        std::vector<const char*> javac;
        std::vector<const char*> ecj;
    };
    const Row rows[] = {
        {"Creation.class",
         {"    new Creation.Node(null);\n",
          "System.out.println(new Creation.Node(new Creation.Node(new Creation.Node(Integer.valueOf(1)))));\n",
          " = new Creation.Base(7L) {\n",
          // The anonymous class's captured fields show as the locals, which
          // become final; without a variable table the locals take the
          // names the fields carry (val$a).
          "  static String anonymous(final int a, final long n, final String b)\n",
          "\"anonymous \" + a + \" \" + n + \" \" + b + \" \" + this.seed;\n"},
         // After the listing of local(), whose local class's constructor
         // the text would lose, the short method shares its line.
         {"stored = new Creation.Node(\"x\");\n", "throw new Creation.Failure(message);"},
         {}},
        // An anonymous class's constructor body after super() stays as its
        // initialiser block, in order after the field initialisers; captured
        // values read there (javac's fields, ecj's constructor parameters)
        // show as the captured locals.
        {"AnonymousInitializers.class",
         {"Counter() { int calls = 5;\n", "this.tag = (\"t\" + this.calls); }\n",
          "    return new HashMap<String, Integer>() { {\n",
          "      final List<String> parts = new ArrayList();\n"},
         {},
         {},
         {"this.calls = (this.calls + 1000 + start);", "        put(\"k\", Integer.valueOf(v));\n",
          "        put(\"j\", Integer.valueOf(v * 2));\n",
          "          this.parts.add(s + i * AnonymousInitializers.this.scale);\n"},
         // ecj reads the constructor parameters, which no field names.
         {"this.calls = (this.calls + 1000 + paramInt);", "        put(\"k\", Integer.valueOf(paramInt));\n",
          "          this.parts.add(paramString + i * AnonymousInitializers.this.scale);\n"}},
        // Captured variables show as the captured locals: a reference in
        // the first constructor slot (javac -g casts it), a nested anonymous
        // class reading its enclosing one's captures (javac through the outer
        // instance, ecj through a copy of its own), an interface's static
        // method.
        {"CapturedVariables.class",
         {"    return new Object() {\n",
          "  static CapturedVariables.F compose(final CapturedVariables.F f, final CapturedVariables.F g) {\n",
          "        return s.iterator();\n", "            return \"n\" + s.length() + \" \" + k * 2L;\n",
          "          return tag + n;\n"},
         {"        return g.apply(f.apply(x));\n",
          "            return (int)((double)(y + by + x) * scale) + CapturedVariables.this.base;\n"},
         // The anonymous classes' own parameters have no table to name them.
         {"        return g.apply(f.apply(paramAnonymousInt));\n",
          "            return (int)((double)(paramAnonymous2Int + by + x) * scale) + CapturedVariables.this.base;\n"}},
        // `assert false` as the last statement of a catch or if body (its
        // jump past the throw leaves the body): no $assertionsDisabled test
        // reaches the text, in the top-level class or its inner classes.
        {"AssertFalse.class",
         {"      assert false : \"clone\";\n", "          assert false : \"ran\";\n", "        assert false;\n"},
         {"        assert false : e;\n"},
         {}},
        {"Increments.class",
         {" = ++this.fi;\n", " = this.fi++;\n", " = ++this.fd;\n", " = si++;\n", " = --si;\n", " = sl++;\n"},
         {"i1 = i++;\n", "l2 = --l;\n", "f1 = f++;\n", "d2 = --d;\n", "b1 = bt++;\n",
          "c1 = ch++;\n", "sum = twice++ + twice++;\n",
          // Another object's field plus one is no increment.
          "r = p.fi = q.fi + 1;\n", "s = p.fi = q.fi + 3;\n"},
         {"l2 = l1--;\n", "l3 = --l1;\n", "f2 = f1++;\n", "d3 = --d1;\n",
          "n = localIncrements1.fi = localIncrements2.fi + 1;\n"}},
        {"Assignments.class",
         {"this.fa = (this.fb = 5);\n", "this.fd = (this.fl = 9L);\n", "sa = Assignments.sb = 3;\n",
          " = (this.left -= 2) * 10;\n"},
         {"a = b = c = 5;\n", "la = lb = 12345678901L;\n", "da = db = 2.5D;\n", "z = (y *= 3) + 2;\n",
          "w = (y = 100) - 1;\n"},
         {"i = j = k = 5;\n", "l1 = l2 = 12345678901L;\n", "d1 = d2 = 2.5D;\n", "(m *= 3) + 2;\n"}},
    };
    for (const char* variant : {"g", "nog", "ecj"}) {
        bool named = std::string(variant) == "g";
        for (const Row& row : rows) {
            std::string text = Decompiled(variant, row.path);
            std::vector<const char*> expected = row.all;
            const std::vector<const char*>& more = named ? row.named : row.unnamed;
            expected.insert(expected.end(), more.begin(), more.end());
            const std::vector<const char*>& own = std::string(variant) == "ecj" ? row.ecj : row.javac;
            expected.insert(expected.end(), own.begin(), own.end());
            for (const char* line : expected)
                EXPECT_NE(text.find(line), std::string::npos) << variant << " " << row.path << ": " << line;
        }
    }
}

} // namespace
