// Hostile try and synchronized layouts through the whole request path: each
// ends in a listing or in text without monitor or subroutine instructions,
// quickly, and without a sanitizer report.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/classfile/ClassFileWriter.h"
#include "support/driver/QuietRequest.h"
#include "support/loader/MemoryBaseLoader.h"
#include "support/util/Outcome.h"

namespace {

// One handler entry: [start, end) -> handler, catching the class at `type`
// (0: everything).
Bytes Entry(unsigned int start, unsigned int end, unsigned int handler, unsigned int type = 0)
{
    Bytes entry;
    entry.U2(start).U2(end).U2(handler).U2(type);
    return entry;
}

struct Row {
    const char* name;
    const char* descriptor;
    // Code and table, given the pool indexes of f(), g(), h(), the static
    // field F and the class RuntimeException.
    void (*build)(unsigned int f, unsigned int g, unsigned int h, unsigned int field, unsigned int runtime, Bytes& code,
                  std::vector<Bytes>& table);
};

const Row kRows[] = {
    // synchronized (F) { f(); } with the lock read from a static field, no
    // local holds it.
    {"monitorOnGetstatic", "()V",
     [](unsigned int f, unsigned int, unsigned int, unsigned int field, unsigned int, Bytes& code,
        std::vector<Bytes>& table) {
         code.U1(178).U2(field).U1(194).U1(184).U2(f).U1(178).U2(field).U1(195).U1(167).U2(10);
         code.U1(75).U1(178).U2(field).U1(195).U1(42).U1(191).U1(177);
         table = {Entry(4, 11, 14), Entry(14, 19, 14)};
     }},
    // synchronized (o) { f(); } without the store of the lock.
    {"synchronizedWithoutLockStore", "(Ljava/lang/Object;)V",
     [](unsigned int f, unsigned int, unsigned int, unsigned int, unsigned int, Bytes& code,
        std::vector<Bytes>& table) {
         code.U1(42).U1(194).U1(184).U2(f).U1(42).U1(195).U1(167).U2(8);
         code.U1(76).U1(42).U1(195).U1(43).U1(191).U1(177);
         table = {Entry(2, 7, 10), Entry(10, 13, 10)};
     }},
    // ecj's try/finally layout whose handler never rethrows.
    {"finallyWithoutRethrow", "()V",
     [](unsigned int f, unsigned int g, unsigned int, unsigned int, unsigned int, Bytes& code,
        std::vector<Bytes>& table) {
         code.U1(184).U2(f).U1(167).U2(8).U1(75).U1(184).U2(g).U1(177).U1(184).U2(g).U1(177);
         table = {Entry(0, 6, 6)};
     }},
    // ecj's try/catch/finally layout whose finally handler never rethrows.
    {"catchFinallyWithoutRethrow", "()V",
     [](unsigned int f, unsigned int g, unsigned int h, unsigned int, unsigned int runtime, Bytes& code,
        std::vector<Bytes>& table) {
         code.U1(184).U2(f).U1(167).U2(17).U1(87).U1(184).U2(h).U1(184).U2(g).U1(167).U2(10);
         code.U1(75).U1(184).U2(g).U1(184).U2(g).U1(177);
         table = {Entry(0, 3, 6, runtime), Entry(0, 13, 16)};
     }},
};

TEST(TryHostileTest, LayoutsEndInAListingOrCleanText)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        ClassFileWriter w;
        w.SetClass("h/T");
        unsigned int f = w.MethodrefRef(w.thisClass, w.NameAndType("f", "()V"));
        unsigned int g = w.MethodrefRef(w.thisClass, w.NameAndType("g", "()V"));
        unsigned int h = w.MethodrefRef(w.thisClass, w.NameAndType("h", "()V"));
        unsigned int field = w.FieldrefRef(w.thisClass, w.NameAndType("F", "Ljava/lang/Object;"));
        unsigned int runtime = w.Class("java/lang/RuntimeException");
        Bytes code;
        std::vector<Bytes> table;
        row.build(f, g, h, field, runtime, code, table);
        w.fields.push_back(w.Member(0x0008, "F", "Ljava/lang/Object;"));
        for (const char* name : {"f", "g", "h"})
            w.methods.push_back(
                w.Member(0x0008, name, "()V", {w.Attribute("Code", w.CodeBody(0, 0, Bytes{177}))}));
        w.methods.push_back(
            w.Member(0x0008, "run", row.descriptor, {w.Attribute("Code", w.CodeBody(4, 3, code, table))}));
        Bytes bytes = w.Build();
        MemoryBaseLoader loader;
        loader.Add(wxT("h/T.class"), std::string(bytes.begin(), bytes.end()));

        RequestResult result = DecompileQuietly(loader, wxT("h/T.class"));
        EXPECT_EQ(result.outcome.kind, "none") << result.outcome.message;
        EXPECT_LT(result.time, std::chrono::seconds(2));
        const std::string& text = result.text;
        size_t method = text.find(" run(");
        ASSERT_NE(method, std::string::npos) << text;
        std::string body = text.substr(method);
        if (text.find("// ERROR //") != std::string::npos)
            continue;
        // Written as source: no compiler machinery shows.
        for (const char* machinery : {"monitorenter", "monitorexit", "jsr", "ret ", "synchronized ()"})
            EXPECT_EQ(body.find(machinery), std::string::npos) << machinery << "\n" << text;
    }
}

} // namespace
