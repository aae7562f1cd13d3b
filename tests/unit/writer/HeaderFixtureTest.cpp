// Class headers and member headers of the fixtures in tests/fixtures/headers,
// compiled by javac and by ecj: the decompiled text names the right API
// (default methods, varargs, enum modifiers, member classes named in the
// class's own header, annotation defaults, thrown type variables) and
// compiles again; the constants it writes compile back to the same values.
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/classfile/ReadClass.h"
#include "support/util/Command.h"

namespace {

namespace fs = std::filesystem;

const char* const kCompilers[] = {"javac", "ecj"};

// The fixture folder of a compiler's build.
std::string Variant(const std::string& compiler)
{
    return compiler == "javac" ? "nog" : "ecj";
}

std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

std::string Decompile(const std::string& compiler, const std::string& className)
{
    CommandRun run = RunCommand(std::string(ZQ_BINARY_DIR) + "/zqdecompile --line-numbers off --metadata off "
                                + Quoted(FixtureDirectory("headers", Variant(compiler))) + " 'hx/" + className
                                + ".class' 2>/dev/null");
    EXPECT_EQ(run.status, 0) << compiler << " " << className;
    return run.output;
}

// Only the headers are under test here: every method body becomes
// "{ throw null; }", which compiles whatever the method returns, and a
// static initialiser is dropped (the constants under test come from their
// ConstantValue attributes). A block is a method body when the text since
// the previous statement ends in the parameter list or holds a throws clause.
std::string WithThrowingBodies(const std::string& text)
{
    std::string out;
    size_t statementStart = 0;  // in out
    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < text.size() && text[j] != c)
                j += text[j] == '\\' ? 2 : 1;
            out += text.substr(i, j + 1 - i);
            i = j;
            continue;
        }
        if (c != '{') {
            out += c;
            if (c == ';' || c == '}')
                statementStart = out.size();
            continue;
        }
        std::string head = out.substr(statementStart);
        size_t last = head.find_last_not_of(" \n");
        bool method = last != std::string::npos && (head[last] == ')' || head.find("throws ") != std::string::npos);
        bool initialiser = last != std::string::npos && last >= 5 && head.compare(last - 5, 6, "static") == 0
            && (last < 6 || head[last - 6] == ' ' || head[last - 6] == '\n');
        if (!method && !initialiser) {
            out += c;
            statementStart = out.size();
            continue;
        }
        // Skip to the matching closing brace.
        int depth = 0;
        size_t j = i;
        for (; j < text.size(); j++) {
            if (text[j] == '"' || text[j] == '\'') {
                char quote = text[j];
                for (j++; j < text.size() && text[j] != quote; j += text[j] == '\\' ? 2 : 1) {
                }
                continue;
            }
            if (text[j] == '{')
                depth++;
            else if (text[j] == '}' && --depth == 0)
                break;
        }
        if (initialiser)
            out.erase(statementStart + head.rfind("static"));
        else
            out += "{ throw null; }";
        i = j;
        statementStart = out.size();
    }
    return out;
}

std::vector<std::string> TopLevelClasses(const std::string& compiler)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(FixtureDirectory("headers", Variant(compiler))) / "hx")) {
        std::string file = entry.path().filename().string();
        if (entry.path().extension() == ".class" && file.find('$') == std::string::npos)
            names.push_back(entry.path().stem().string());
    }
    return names;
}

// Reads the big-endian numbers of a class file; past the end it reads 0 and
// marks the reader failed.
struct Bytes {
    std::vector<unsigned char> data;
    size_t at = 0;
    bool failed = false;

    unsigned long long Read(unsigned int n)
    {
        unsigned long long v = 0;
        for (unsigned int k = 0; k < n; k++) {
            if (at >= data.size()) {
                failed = true;
                return 0;
            }
            v = (v << 8) | data[at++];
        }
        return v;
    }
    std::string Take(size_t n)
    {
        if (data.size() - at < n) {
            failed = true;
            at = data.size();
            return std::string();
        }
        std::string text(data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + n));
        at += n;
        return text;
    }
};

// Every ConstantValue of a class file by field name: the tag and the exact
// bytes of the constant (a string's Utf8 bytes), read from the file itself
// so that the program's own text decoding plays no part.
std::map<std::string, std::string> ConstantValues(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    Bytes b;
    b.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    b.Read(8);
    unsigned int count = static_cast<unsigned int>(b.Read(2));
    std::vector<std::string> entries(count);
    std::vector<unsigned int> tags(count, 0);
    std::vector<unsigned int> references(count, 0);
    for (unsigned int i = 1; i < count && !b.failed; i++) {
        unsigned int tag = static_cast<unsigned int>(b.Read(1));
        tags[i] = tag;
        switch (tag) {
        case 1: entries[i] = b.Take(static_cast<size_t>(b.Read(2))); break;
        case 3: case 4: entries[i] = b.Take(4); break;
        case 5: case 6: entries[i] = b.Take(8); i++; break;
        case 7: case 16: case 19: case 20: b.Read(2); break;
        case 8: references[i] = static_cast<unsigned int>(b.Read(2)); break;
        case 15: b.Read(3); break;
        case 9: case 10: case 11: case 12: case 17: case 18: b.Read(4); break;
        default: ADD_FAILURE() << path << ": tag " << tag; return {};
        }
    }
    auto utf8 = [&](unsigned long long index) { return index < count ? entries[index] : std::string(); };
    b.Read(6);
    b.Read(2 * static_cast<unsigned int>(b.Read(2)));
    std::map<std::string, std::string> values;
    unsigned int fields = static_cast<unsigned int>(b.Read(2));
    for (unsigned int f = 0; f < fields && !b.failed; f++) {
        b.Read(2);
        std::string name = utf8(b.Read(2));
        b.Read(2);
        unsigned int attributes = static_cast<unsigned int>(b.Read(2));
        for (unsigned int a = 0; a < attributes && !b.failed; a++) {
            std::string attribute = utf8(b.Read(2));
            size_t length = static_cast<size_t>(b.Read(4));
            if (attribute != "ConstantValue") {
                b.Take(length);
                continue;
            }
            unsigned int index = static_cast<unsigned int>(b.Read(2));
            if (index >= count)
                continue;
            std::string value = tags[index] == 8 ? utf8(references[index]) : entries[index];
            values[name] = std::to_string(tags[index]) + ":" + value;
        }
    }
    EXPECT_FALSE(b.failed) << path;
    return values;
}

// One exact line of a header per fault, for the class files of both
// compilers.
TEST(HeaderFixtures, HeaderLines)
{
    struct Row {
        const char* className;
        const char* line;
    } rows[] = {
        // A non-abstract instance method of an interface is a default method.
        {"Predicate", "  public default Predicate<T> negate()"},
        {"Predicate", "  public default void reset()"},
        {"Predicate", "  public abstract boolean test(T paramT);"},
        {"Predicate", "  public static <T> Predicate<T> alwaysTrue()"},
        // The varargs flag makes the last array parameter "T...".
        {"Varargs", "  public Varargs(E... paramArrayOfE)"},
        {"Varargs", "  public Varargs(String paramString, int... paramArrayOfInt)"},
        {"Varargs", "  public static <T> List<T> listOf(T... paramArrayOfT)"},
        {"Varargs", "  public static int sum(int... paramArrayOfInt)"},
        {"Varargs", "  public static long[][] grid(long[]... paramArrayOfLong)"},
        {"Varargs", "  public void format(String paramString, Object... paramArrayOfObject)"},
        {"Varargs", "  public void notVarargs(String[] paramArrayOfString)"},
        {"Varargs", "    public Inner(String... paramArrayOfString)"},
        // Neither abstract nor final is written on an enum.
        {"Planet", "public enum Planet"},
        {"Modes", "  private static enum Mode"},
        {"Modes", "  protected static enum Level"},
        {"Shape", "public enum Shape"},
        {"Shape", "  static enum Action"},
        // Member classes in the class's own header are qualified.
        {"Initializer", "public class Initializer<T extends Initializer.Result> extends Base<Initializer.Result>"},
        {"Initializer", "  implements Comparable<Initializer.Key>, Callable<List<Initializer.Result>>"},
        {"Initializer", "  public static class Node<N extends Node.Leaf> extends Base<Node.Leaf>"},
        {"Initializer", "  public List<Result> call()"},
        // Annotation elements keep their defaults, of every kind.
        {"Settings", "  public abstract byte b() default -1;"},
        {"Settings", "  public abstract char c() default '\\n';"},
        {"Settings", "  public abstract short s() default 300;"},
        {"Settings", "  public abstract int i() default -2147483648;"},
        {"Settings", "  public abstract long l() default 1099511627776L;"},
        {"Settings", "  public abstract float f() default 1.5F;"},
        {"Settings", "  public abstract double d() default -0.25D;"},
        {"Settings", "  public abstract boolean z() default true;"},
        {"Settings", "  public abstract String text() default \"a\\\"b\";"},
        {"Settings", "  public abstract ElementType kind() default ElementType.FIELD;"},
        {"Settings", "  public abstract Class<?> type() default int[].class;"},
        {"Settings", "  public abstract Class<?> voidType() default void.class;"},
        {"Settings", "  public abstract Retention retention() default @Retention(RetentionPolicy.CLASS);"},
        {"Settings", "  public abstract int[] none() default {};"},
        {"Settings", "  public abstract String[] names() default {\"x\", \"y\"};"},
        {"Settings", "  public abstract ElementType[] kinds() default {ElementType.TYPE, ElementType.METHOD};"},
        {"Settings", "  public abstract int mandatory();"},
        {"SelfAnnotated", "@SelfAnnotated"},
        {"SelfAnnotated", "  public abstract String value() default \"\";"},
        // Thrown type variables come from the Signature.
        {"Thrower", "    throws E;"},
        {"Thrower", "    throws X, IOException;"},
        {"Sneaky", "  public <E extends Exception> Sneaky(E paramE)"},
        {"Sneaky", "  public static <E extends Throwable> RuntimeException sneaky(Throwable paramThrowable)"},
        // Unpaired surrogates are escapes; a valid pair stays the character.
        {"Surrogates", "  public static final String LONE_HIGH = \"a\\uD800b\";"},
        {"Surrogates", "  public static final String LONE_LOW = \"\\uDC00\";"},
        {"Surrogates", "  public static final String PAIR = \"\xF0\x9F\x98\x80\";"},
        {"Surrogates", "  public static final String HIGH_AT_END = \"x\\uD83D\";"},
        {"Surrogates", "  public static final String LOW_THEN_HIGH = \"\\uDC00\\uD800\";"},
        {"Surrogates", "  public static final String MIXED = \"\\uD800\xF0\x9F\x98\x80\\uDFFF\";"},
        {"Surrogates", "  public static final String AFTER_BACKSLASH = \"\\\\\\uD800\";"},
        {"Surrogates", "  public static final String ESCAPE_TEXT = \"\\\\ud800\";"},
        {"Surrogates", "  public static final char HIGH = '\\uD800';"},
        {"Surrogates", "  public static final char LOW = '\\uDFFF';"},
    };
    for (const char* compiler : kCompilers) {
        std::map<std::string, std::string> texts;
        for (const Row& row : rows) {
            if (texts.count(row.className) == 0)
                texts[row.className] = Decompile(compiler, row.className);
            std::string text = "\n" + texts[row.className] + "\n";
            // A throws or implements clause or a body may follow on the
            // header's own line.
            bool found = text.find("\n" + std::string(row.line) + "\n") != std::string::npos
                || text.find("\n" + std::string(row.line) + " {") != std::string::npos
                || text.find("\n" + std::string(row.line) + " throws ") != std::string::npos
                || text.find("\n" + std::string(row.line) + " implements ") != std::string::npos;
            EXPECT_TRUE(found)
                << compiler << " " << row.className << ": no line\n" << row.line << "\nin\n" << texts[row.className];
        }
    }
}

// The decompiled text of every fixture compiles alone, and the constants it
// writes compile to the original values, bit for bit.
TEST(HeaderFixtures, DecompiledTextCompilesToTheSameConstants)
{
    for (const char* compiler : kCompilers) {
        SCOPED_TRACE(compiler);
        fs::path base = FixtureDirectory("headers", Variant(compiler));
        fs::path work = fs::path(ZQ_BINARY_DIR) / "recompile-headers" / compiler;
        fs::remove_all(work);
        fs::create_directories(work / "src/hx");
        fs::create_directories(work / "classes");

        std::vector<std::string> classes = TopLevelClasses(compiler);
        ASSERT_GE(classes.size(), 10u);
        std::string command = std::string(ZQ_JAVAC) + " -nowarn -proc:none -encoding UTF-8 --release 8 -d "
            + Quoted(work / "classes");
        for (const std::string& name : classes) {
            // Enum constants are not written yet, and an enum with abstract
            // members and no constants cannot compile; its header is checked
            // above.
            if (name == "Shape")
                continue;
            std::string text = Decompile(compiler, name);
            ASSERT_FALSE(text.empty()) << name;
            fs::path source = work / "src/hx" / (name + ".java");
            std::ofstream(source, std::ios::binary) << WithThrowingBodies(text);
            command += " " + Quoted(source);
        }
        CommandRun compiled = RunCommand(command + " 2>&1");
        ASSERT_EQ(compiled.status, 0) << compiled.output;

        unsigned int compared = 0;
        for (const std::string& name : classes) {
            fs::path recompiled = work / "classes/hx" / (name + ".class");
            if (!fs::exists(recompiled))
                continue;
            std::map<std::string, std::string> original = ConstantValues(base / "hx" / (name + ".class"));
            EXPECT_EQ(ConstantValues(recompiled), original) << name;
            compared += static_cast<unsigned int>(original.size());
        }
        EXPECT_GE(compared, 11u);
    }
}

} // namespace
