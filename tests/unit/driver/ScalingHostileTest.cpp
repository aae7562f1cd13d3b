// Requests whose work grows with one dimension of a class (member classes,
// local-variable table entries, methods, overloads of one name): doubling
// that dimension must not much more than double the time of the whole
// request. Each row times a class of n and of 2n in the same run, taking the
// fastest of a few runs of each; linear work gives a ratio near 2, quadratic
// work near 4, and 3 tells them apart. Times are the processor time of the
// request's thread.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/classfile/ClassFileWriter.h"
#include "support/driver/QuietRequest.h"
#include "support/loader/MemoryBaseLoader.h"
#include "support/util/Outcome.h"

namespace {

const Outcome NONE{"none", "", false};

std::string AsString(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The request's time is the processor time of its thread: unlike the time
// on the clock, it does not grow while a busy machine (the whole suite in
// parallel) lets the thread wait.
typedef RequestResult Result;

Result DecompileClass(MemoryBaseLoader& loader, const wxString& path)
{
    return DecompileQuietly(loader, path);
}

// The classes of one request of size n, and the path of the class asked for.
typedef std::function<void(MemoryBaseLoader&, unsigned int)> MakeRequest;

// Decompiles the request `runs` times; the fastest time, and the text of the
// last run (the same every time).
Result Fastest(MemoryBaseLoader& loader, unsigned int runs, Result best = Result())
{
    for (unsigned int r = 0; r < runs; r++) {
        Result result = DecompileClass(loader, wxT("h/S.class"));
        if (best.cpuSeconds == 0 || result.cpuSeconds < best.cpuSeconds)
            best.cpuSeconds = result.cpuSeconds;
        best.outcome = result.outcome;
        best.text = result.text;
    }
    return best;
}

Result Fastest(const MakeRequest& make, unsigned int n, unsigned int runs)
{
    MemoryBaseLoader loader;
    make(loader, n);
    return Fastest(loader, runs);
}

// Time of 2n over time of n; both requests end in text that `check` accepts.
// The runs of the two sizes alternate, so that a busy machine slows both.
double Ratio(const MakeRequest& make, unsigned int n, const std::function<void(const std::string&, unsigned int)>& check,
             unsigned int runs = 4)
{
    MemoryBaseLoader smallLoader;
    make(smallLoader, n);
    MemoryBaseLoader largeLoader;
    make(largeLoader, 2 * n);
    Result small;
    Result large;
    for (unsigned int r = 0; r < runs; r++) {
        small = Fastest(smallLoader, 1, small);
        large = Fastest(largeLoader, 1, large);
    }
    EXPECT_EQ(NONE, small.outcome);
    EXPECT_EQ(NONE, large.outcome);
    check(small.text, n);
    check(large.text, 2 * n);
    std::printf("  n = %u: %.3f s, 2n: %.3f s\n", n, small.cpuSeconds, large.cpuSeconds);
    return small.cpuSeconds > 0 ? large.cpuSeconds / small.cpuSeconds : 0;
}

// The greatest ratio of time that still counts as linear.
const double LINEAR = 3.0;

size_t Count(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        count++;
    return count;
}

Bytes Code(ClassFileWriter& w, const Bytes& code, unsigned int maxLocals, const std::vector<Bytes>& attributes = {})
{
    return w.Attribute("Code", w.CodeBody(4, maxLocals, code, {}, attributes));
}

// Pool entries made once per text, so that tens of thousands of members fit
// the pool.
class Pool {
public:
    explicit Pool(ClassFileWriter& w) : w(w) {}
    unsigned int Utf8(const std::string& text)
    {
        auto found = texts.find(text);
        if (found != texts.end())
            return found->second;
        unsigned int index = w.Utf8(text);
        texts[text] = index;
        return index;
    }
    Bytes Member(unsigned int flags, const std::string& name, const std::string& descriptor, const Bytes& code,
                 unsigned int maxLocals)
    {
        Bytes b;
        b.U2(flags).U2(Utf8(name)).U2(Utf8(descriptor)).U2(1);
        b.Append(w.Attribute(Utf8("Code"), w.CodeBody(4, maxLocals, code)));
        return b;
    }

private:
    ClassFileWriter& w;
    std::map<std::string, unsigned int> texts;
};

// --- Member classes ---------------------------------------------------------

// h/S with n static member classes h/S$Mi, each with a field x and a method
// that reads it: every member class reads one field of the request.
void MemberClasses(MemoryBaseLoader& loader, unsigned int n)
{
    ClassFileWriter outer;
    outer.SetClass("h/S");
    Bytes members;
    members.U2(n);
    for (unsigned int i = 0; i < n; i++)
        members.U2(outer.Class("h/S$M" + std::to_string(i))).U2(outer.thisClass)
            .U2(outer.Utf8("M" + std::to_string(i))).U2(0x0009);
    outer.attributes.push_back(outer.Attribute("InnerClasses", members));
    loader.Add(wxT("h/S.class"), AsString(outer.Build()));
    for (unsigned int i = 0; i < n; i++) {
        std::string name = "h/S$M" + std::to_string(i);
        ClassFileWriter w;
        w.SetClass(name);
        Bytes self;
        self.U2(1).U2(w.thisClass).U2(w.Class("h/S")).U2(w.Utf8("M" + std::to_string(i))).U2(0x0009);
        w.attributes.push_back(w.Attribute("InnerClasses", self));
        w.fields.push_back(w.Member(0x0000, "x", "I"));
        unsigned int x = w.FieldrefRef(w.thisClass, w.NameAndType("x", "I"));
        // aload_0; getfield x; ireturn
        Bytes code{42, 180, static_cast<unsigned char>(x >> 8), static_cast<unsigned char>(x), 172};
        w.methods.push_back(w.Member(0x0000, "get", "()I", {Code(w, code, 1)}));
        loader.Add(wxString::FromUTF8((name + ".class").c_str()), AsString(w.Build()));
    }
}

TEST(ScalingHostileTest, MemberClassesOfOneRequest)
{
    double ratio = Ratio(MemberClasses, 600, [](const std::string& text, unsigned int n) {
        EXPECT_EQ(n, Count(text, "return this.x;")) << text.substr(0, 400);
    });
    EXPECT_LT(ratio, LINEAR);
}

// --- Local-variable table ---------------------------------------------------

// h/S.m() with a LocalVariableTable of n int entries, one per slot, each
// over the whole code, and n / 2 copies "v1 = v0;" between the first two.
void LocalTable(MemoryBaseLoader& loader, unsigned int n)
{
    ClassFileWriter w;
    w.SetClass("h/S");
    Bytes code{3, 59}; // iconst_0; istore_0
    for (unsigned int k = 0; k < n / 2; k++)
        code.Append(Bytes{26, 60}); // iload_0; istore_1
    code.U1(177);
    unsigned int type = w.Utf8("I");
    Bytes table;
    table.U2(n);
    for (unsigned int slot = 0; slot < n; slot++)
        table.U2(0).U2(static_cast<unsigned int>(code.size())).U2(w.Utf8("v" + std::to_string(slot))).U2(type).U2(slot);
    w.methods.push_back(
        w.Member(0x0008, "m", "()V", {Code(w, code, n, {w.Attribute("LocalVariableTable", table)})}));
    loader.Add(wxT("h/S.class"), AsString(w.Build()));
}

TEST(ScalingHostileTest, LocalVariableTableEntries)
{
    double ratio = Ratio(LocalTable, 8000, [](const std::string& text, unsigned int n) {
        EXPECT_EQ(n / 2, Count(text, "v1 = v0;")) << text.substr(0, 400);
    });
    EXPECT_LT(ratio, LINEAR);
}

// --- Overloads of one name ----------------------------------------------------

// h/S with n static methods m, overloads of one name: the i-th takes the
// parameters that i writes in base 4 over int, long, String and int[] (one
// parameter more than its digits), so that most names repeat a type.
void Overloads(MemoryBaseLoader& loader, unsigned int n)
{
    static const char* const types[] = {"I", "J", "Ljava/lang/String;", "[I"};
    ClassFileWriter w;
    w.SetClass("h/S");
    Pool pool(w);
    for (unsigned int i = 0; i < n; i++) {
        std::string parameters = "I";
        for (unsigned int rest = i; rest > 0; rest /= 4)
            parameters += types[rest % 4];
        w.methods.push_back(pool.Member(0x0009, "m", "(" + parameters + ")V", Bytes{177}, 40));
    }
    loader.Add(wxT("h/S.class"), AsString(w.Build()));
}

TEST(ScalingHostileTest, OverloadsOfOneName)
{
    auto check = [](const std::string& text, unsigned int n) {
        EXPECT_EQ(n, Count(text, "public static void m(")) << text.substr(0, 400);
    };
    double ratio = Ratio(Overloads, 1000, check);
    EXPECT_LT(ratio, LINEAR);
    // Twenty thousand, once: text, every overload written.
    Result many = Fastest(Overloads, 20000, 1);
    EXPECT_EQ(NONE, many.outcome);
    check(many.text, 20000);
}

// --- Int constants ------------------------------------------------------------

// h/S with n static methods ci() { return i; } (sipush).
void IntConstants(MemoryBaseLoader& loader, unsigned int n)
{
    ClassFileWriter w;
    w.SetClass("h/S");
    Pool pool(w);
    for (unsigned int i = 0; i < n; i++) {
        unsigned int value = i % 32768;
        Bytes code{17, static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value), 172};
        w.methods.push_back(pool.Member(0x0009, "c" + std::to_string(i), "()I", code, 0));
    }
    loader.Add(wxT("h/S.class"), AsString(w.Build()));
}

TEST(ScalingHostileTest, IntConstantsOfManyMethods)
{
    double ratio = Ratio(IntConstants, 4000, [](const std::string& text, unsigned int n) {
        EXPECT_EQ(n, Count(text, "public static int c")) << text.substr(0, 400);
        EXPECT_NE(std::string::npos, text.find("return " + std::to_string(n - 1) + ";"));
    });
    EXPECT_LT(ratio, LINEAR);
}

// --- Crossing back edges -------------------------------------------------------

// h/S.m(I) of n pairs "iload_0; ifeq" where each ifeq jumps back to the pair
// before its own: every back edge crosses the next.
void CrossingBackEdges(MemoryBaseLoader& loader, unsigned int n)
{
    ClassFileWriter w;
    w.SetClass("h/S");
    Pool pool(w);
    Bytes code;
    for (unsigned int k = 0; k < n; k++) {
        int back = k == 0 ? -1 : -5;
        unsigned int branch = static_cast<unsigned int>(back) & 0xFFFF;
        code.Append(Bytes{26, 153, static_cast<unsigned char>(branch >> 8), static_cast<unsigned char>(branch)});
    }
    code.U1(177);
    w.methods.push_back(pool.Member(0x0009, "m", "(I)V", code, 1));
    loader.Add(wxT("h/S.class"), AsString(w.Build()));
}

// 8,000 against 16,000 edges: the largest doubling the code length allows
// (four bytes an edge).
TEST(ScalingHostileTest, CrossingBackEdges)
{
    double ratio = Ratio(CrossingBackEdges, 8000, [](const std::string& text, unsigned int) {
        EXPECT_NE(std::string::npos, text.find("public static void m(int")) << text.substr(0, 400);
    });
    EXPECT_LT(ratio, LINEAR);
}

// --- A chain of int copies --------------------------------------------------

// h/S.m() without a LocalVariableTable: v0 = 1; v1 = v0; ...; the last copied
// into a byte field, every value read once. The type of each local follows
// from the next one, so the narrowing runs up the chain against the
// statement order, one link per pass over all the copies if it went by
// passes. The slots go round below 256 (a slot stored again after its value
// was read holds a new local).
void CopyChain(MemoryBaseLoader& loader, unsigned int n)
{
    const unsigned int SLOTS = 200;
    ClassFileWriter w;
    w.SetClass("h/S");
    w.fields.push_back(w.Member(0x0008, "f", "B"));
    unsigned int f = w.FieldrefRef(w.thisClass, w.NameAndType("f", "B"));
    Bytes code{4, 54, 0}; // iconst_1; istore 0
    for (unsigned int k = 1; k < n; k++)
        code.U1(21).U1((k - 1) % SLOTS).U1(54).U1(k % SLOTS); // iload; istore
    code.U1(21).U1((n - 1) % SLOTS);
    code.U1(179).U2(f).U1(177); // putstatic f; return
    w.methods.push_back(w.Member(0x0008, "m", "()V", {Code(w, code, SLOTS)}));
    loader.Add(wxT("h/S.class"), AsString(w.Build()));
}

TEST(ScalingHostileTest, ChainOfIntCopies)
{
    double ratio = Ratio(CopyChain, 2000, [](const std::string& text, unsigned int n) {
        // The field and every local.
        EXPECT_EQ(n + 1, Count(text, "byte ")) << text.substr(0, 400);
    });
    EXPECT_LT(ratio, LINEAR);
}

// --- Array initialisers ------------------------------------------------------

// h/S.m(int) storing into a static int[] f an array filled one element after
// the other: new int[n]; n times dup; <index>; iconst_1; iastore. Every dup
// copies the copy left by the one before. With constant indexes the chain is
// one initialiser; with the parameter as index it stays a chain of copies.
void InitializerChain(MemoryBaseLoader& loader, unsigned int n, bool constantIndexes)
{
    ClassFileWriter w;
    w.SetClass("h/S");
    w.fields.push_back(w.Member(0x0008, "f", "[I"));
    unsigned int f = w.FieldrefRef(w.thisClass, w.NameAndType("f", "[I"));
    Bytes code;
    code.U1(17).U2(n).U1(188).U1(10); // sipush n; newarray int
    for (unsigned int i = 0; i < n; i++) {
        code.U1(89); // dup
        if (constantIndexes)
            code.U1(17).U2(i); // sipush i
        else
            code.U1(26); // iload_0
        code.U1(4).U1(79); // iconst_1; iastore
    }
    code.U1(179).U2(f).U1(177); // putstatic f; return
    w.methods.push_back(w.Member(0x0008, "m", "(I)V", {Code(w, code, 1)}));
    loader.Add(wxT("h/S.class"), AsString(w.Build()));
}

TEST(ScalingHostileTest, ArrayInitializerChains)
{
    double ratio = Ratio([](MemoryBaseLoader& loader, unsigned int n) { InitializerChain(loader, n, true); }, 4000,
                         [](const std::string& text, unsigned int n) {
                             EXPECT_EQ(n, Count(text, " 1,") + Count(text, " 1 }")) << text.substr(0, 400);
                             EXPECT_EQ(0u, Count(text, "// ERROR //")) << text.substr(0, 400);
                         });
    EXPECT_LT(ratio, LINEAR);
    ratio = Ratio([](MemoryBaseLoader& loader, unsigned int n) { InitializerChain(loader, n, false); }, 4000,
                  [](const std::string& text, unsigned int) {
                      EXPECT_NE(std::string::npos, text.find("static void m(int")) << text.substr(0, 400);
                  });
    EXPECT_LT(ratio, LINEAR);
}

} // namespace
