// Hostile exception tables through the whole request path: each class ends
// in text, the method concerned listed when its table cannot describe try
// statements, within bounded processor time and without a sanitizer report.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include "core/driver/Decompile.h"
#include "intellij/Environment.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/loader/MemoryBaseLoader.h"
#include "support/util/Outcome.h"
#include "support/util/Scaling.h"
#include "support/util/SmallStack.h"

namespace {

class QuietEnvironment : public Environment {
public:
    QuietEnvironment() : Environment(nullptr) {}
    bool GetPreferences(bool* showLineNumbers, bool* showMetadata) override
    {
        *showLineNumbers = false;
        *showMetadata = false;
        return true;
    }
};

struct Result {
    Outcome outcome;
    std::string text;
    double seconds;
};

// Decompiles the class on a small stack and measures the processor time.
Result DecompileBytes(const Bytes& bytes)
{
    MemoryBaseLoader loader;
    loader.Add(wxT("h/Try.class"), std::string(bytes.begin(), bytes.end()));
    Result result;
    RunOnSmallStack([&] {
        QuietEnvironment environment;
        wxMemoryOutputStream out;
        result.seconds = ThreadSeconds(
            [&] { result.outcome = CaptureOutcome([&] { Decompile(environment, &loader, &out, wxT("h/Try.class")); }); });
        size_t length = static_cast<size_t>(out.GetLength());
        result.text.assign(length, '\0');
        if (length > 0)
            out.CopyTo(&result.text[0], length);
    });
    return result;
}

Bytes Entry(unsigned int start, unsigned int end, unsigned int handler, unsigned int type)
{
    Bytes entry;
    entry.U2(start).U2(end).U2(handler).U2(type);
    return entry;
}

// The class h/Try with one static method m()V of that code and table.
struct Method {
    Bytes code;
    std::vector<Bytes> table;
};

Bytes ClassWith(ClassFileWriter& w, const Method& method)
{
    // One "Code" entry for both: of two equal texts the pool knows the later.
    unsigned int codeName = w.Utf8("Code");
    w.methods.push_back(
        w.Member(0x0008, "m", "()V", {w.Attribute(codeName, w.CodeBody(4, 3, method.code, method.table))}));
    w.methods.push_back(w.Member(0x0008, "fine", "()V", {w.Attribute(codeName, w.CodeBody(1, 0, Bytes{177}))}));
    return w.Build();
}

// int i = 0; try { i++; } catch (X e) { i++; } return;
//   0 iconst_0, 1 istore_0, 2 iinc, 5 goto 13, 8 astore_1, 9 iinc, 12 nop... 13 return
Bytes SimpleCode()
{
    Bytes code;
    code.U1(3).U1(59).U1(132).U1(0).U1(1).U1(167).U2(8).U1(76).U1(132).U1(0).U1(1).U1(0).U1(177);
    return code;
}

const std::string LISTED_METHOD = "  // ERROR //\n  static void m()";

enum Expect {
    // Any text: the table describes try statements or is failed later.
    TEXT,
    // The method is written as a listing.
    LISTED,
    // The listing itself cannot name the caught class: the request ends in
    // the program's own exception, which the export turns into null.
    NO_RESULT,
};

struct Row {
    const char* name;
    // The class at a size; rows of size 0 are of one size only.
    std::function<Bytes(ClassFileWriter&, unsigned int)> build;
    Expect expect;
    // The largest size, compared with half of it: the cost must grow
    // linearly.
    unsigned int size;
};

TEST(TryRegionsHostileTest, EveryTableEndsInTextWithinBoundedTime)
{
    const Row rows[] = {
        {"a well-formed catch",
         [](ClassFileWriter& w, unsigned int) {
             return ClassWith(w, {SimpleCode(), {Entry(2, 5, 8, w.Class("java/lang/RuntimeException"))}});
         },
         TEXT, 0},
        {"handler at the code end",
         [](ClassFileWriter& w, unsigned int) {
             return ClassWith(w, {SimpleCode(), {Entry(2, 5, 14, w.Class("java/lang/RuntimeException"))}});
         },
         LISTED, 0},
        {"handler past the code end",
         [](ClassFileWriter& w, unsigned int) {
             return ClassWith(w, {SimpleCode(), {Entry(2, 5, 900, w.Class("java/lang/RuntimeException"))}});
         },
         LISTED, 0},
        {"reversed range",
         [](ClassFileWriter& w, unsigned int) {
             return ClassWith(w, {SimpleCode(), {Entry(5, 2, 8, w.Class("java/lang/RuntimeException"))}});
         },
         LISTED, 0},
        {"range past the code end",
         [](ClassFileWriter& w, unsigned int) {
             return ClassWith(w, {SimpleCode(), {Entry(2, 40, 8, w.Class("java/lang/RuntimeException"))}});
         },
         LISTED, 0},
        {"crossing ranges",
         [](ClassFileWriter& w, unsigned int) {
             unsigned int type = w.Class("java/lang/RuntimeException");
             // A second handler at the second iinc protecting [0, 9):
             // its range holds the first handler but not its block.
             return ClassWith(w, {SimpleCode(), {Entry(2, 5, 8, type), Entry(0, 9, 9, type)}});
         },
         TEXT, 0},
        {"a catch type naming a text",
         [](ClassFileWriter& w, unsigned int) { return ClassWith(w, {SimpleCode(), {Entry(2, 5, 8, w.Utf8("not a class"))}}); },
         NO_RESULT, 0},
        {"a negative jsr target",
         [](ClassFileWriter& w, unsigned int) {
             Bytes code;
             // 0 iconst_0, 1 istore_0, 2 jsr -30, 5 goto 13, 8 astore_1, 9 iinc, 12 nop, 13 return
             code.U1(3).U1(59).U1(168).U2(0xFFE2).U1(167).U2(8).U1(76).U1(132).U1(0).U1(1).U1(0).U1(177);
             return ClassWith(w, {code, {Entry(2, 5, 8, 0)}});
         },
         LISTED, 0},
        {"a switch jumping back",
         [](ClassFileWriter& w, unsigned int) {
             // 0 iconst_0, 1 istore_0, 2 iinc, 5 goto 32, 8 astore_1,
             // 9 iload_0, 10 tableswitch (pad to 12) default -8, 0..0: -8
             // (both to 2), 28 nop x4, 32 return
             Bytes code;
             code.U1(3).U1(59).U1(132).U1(0).U1(1).U1(167).U2(27).U1(76).U1(26).U1(170).U1(0);
             code.U4(static_cast<std::uint32_t>(-8)).U4(0).U4(0).U4(static_cast<std::uint32_t>(-8));
             code.U1(0).U1(0).U1(0).U1(0).U1(177);
             return ClassWith(w, {code, {Entry(2, 5, 8, w.Class("java/lang/RuntimeException"))}});
         },
         TEXT, 0},
        {"65535 entries on one handler",
         [](ClassFileWriter& w, unsigned int entries) {
             std::vector<unsigned int> types;
             for (int k = 0; k < 2000; k++)
                 types.push_back(w.Class("h/E" + std::to_string(k)));
             Method method{SimpleCode(), {}};
             for (unsigned int k = 0; k < entries; k++)
                 method.table.push_back(Entry(2, 5, 8, types[k % types.size()]));
             return ClassWith(w, method);
         },
         TEXT, 65535},
        {"65535 entries on many handlers",
         [](ClassFileWriter& w, unsigned int entries) {
             // 0 iconst_0, 1 istore_0, 2 iinc, 5 goto end; then handlers of
             // pop; goto end (4 bytes each); end: return.
             const int handlers = 3000;
             int end = 8 + 4 * handlers;
             Bytes code;
             code.U1(3).U1(59).U1(132).U1(0).U1(1).U1(167).U2(end - 5);
             for (int h = 0; h < handlers; h++) {
                 int at = 8 + 4 * h;
                 code.U1(87).U1(167).U2(static_cast<unsigned int>(end - (at + 1)));
             }
             code.U1(177);
             unsigned int type = w.Class("java/lang/RuntimeException");
             Method method{code, {}};
             for (unsigned int k = 0; k < entries; k++)
                 method.table.push_back(Entry(2, 5, 8 + 4 * (k % handlers), type));
             return ClassWith(w, method);
         },
         LISTED, 65535},
        {"10000 nested regions",
         [](ClassFileWriter& w, unsigned int regions) {
             // 10000 x (iconst_0; pop), goto end, 10000 handlers of
             // pop; goto end, return; region k protects [2k, 20000).
             const int n = static_cast<int>(regions);
             int body = 2 * n;
             int end = body + 3 + 4 * n;
             Bytes code;
             for (int k = 0; k < n; k++)
                 code.U1(3).U1(87);
             code.U1(167).U2(static_cast<unsigned int>(end - body));
             for (int h = 0; h < n; h++) {
                 int at = body + 3 + 4 * h;
                 code.U1(87).U1(167).U2(static_cast<unsigned int>(end - (at + 1)));
             }
             code.U1(177);
             unsigned int type = w.Class("java/lang/RuntimeException");
             Method method{code, {}};
             for (int k = 0; k < n; k++)
                 method.table.push_back(Entry(static_cast<unsigned int>(2 * k), static_cast<unsigned int>(body),
                                              static_cast<unsigned int>(body + 3 + 4 * (n - 1 - k)), type));
             return ClassWith(w, method);
         },
         LISTED, 10000},
        {"200 nested regions",
         [](ClassFileWriter& w, unsigned int) {
             const int n = 200;
             int body = 2 * n;
             int end = body + 3 + 4 * n;
             Bytes code;
             for (int k = 0; k < n; k++)
                 code.U1(3).U1(87);
             code.U1(167).U2(static_cast<unsigned int>(end - body));
             for (int h = 0; h < n; h++) {
                 int at = body + 3 + 4 * h;
                 code.U1(87).U1(167).U2(static_cast<unsigned int>(end - (at + 1)));
             }
             code.U1(177);
             unsigned int type = w.Class("java/lang/RuntimeException");
             Method method{code, {}};
             for (int k = 0; k < n; k++)
                 method.table.push_back(Entry(static_cast<unsigned int>(2 * k), static_cast<unsigned int>(body),
                                              static_cast<unsigned int>(body + 3 + 4 * (n - 1 - k)), type));
             return ClassWith(w, method);
         },
         LISTED, 0},
    };
    // One request at a size; its processor time.
    auto run = [](const Row& row, unsigned int size) {
        ClassFileWriter w;
        w.SetClass("h/Try");
        Result result = DecompileBytes(row.build(w, size));
        // The whole request, listing included: printing a table of 65,535
        // entries dominates here; the aggregation's own bound is tested on
        // hand-built lists.
        EXPECT_LT(result.seconds, 20.0) << row.name;
        if (row.expect == NO_RESULT) {
            EXPECT_EQ(result.outcome, ByPointer("OutOfBoundException", "Index out of bounds")) << row.name;
            return result.seconds;
        }
        EXPECT_EQ(result.outcome.kind, "none") << row.name << ": " << result.outcome.message;
        EXPECT_NE(result.text.find("static void fine()"), std::string::npos) << row.name;
        EXPECT_NE(result.text.find("static void m()"), std::string::npos) << row.name;
        if (row.expect == LISTED) {
            EXPECT_NE(result.text.find(LISTED_METHOD), std::string::npos) << row.name << " " << size << "\n"
                                                                            << result.text.substr(0, 600);
        }
        return result.seconds;
    };
    for (const Row& row : rows) {
        if (row.size == 0) {
            run(row, 0);
            continue;
        }
        EXPECT_TRUE(GrowsLinearly(MeasureGrowth([&](unsigned int n) { return run(row, n); }, row.size / 2)))
            << row.name;
        // An odd size (the most entries a table holds) is run as well.
        if (row.size % 2 != 0)
            run(row, row.size);
    }
}

} // namespace
