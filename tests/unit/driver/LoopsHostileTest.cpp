// Hostile loop shapes through the whole request path: each class ends in
// text (a loop or a failed method with its listing) in bounded time, the
// long ones in time linear in their length, on a 512 KB stack, with no
// sanitizer report.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/classfile/ClassFileWriter.h"
#include "support/driver/QuietRequest.h"
#include "support/loader/MemoryBaseLoader.h"
#include "support/util/Outcome.h"
#include "support/util/Scaling.h"
#include "support/util/SmallStack.h"

namespace {

void Append(Bytes& code, std::initializer_list<int> bytes)
{
    for (int b : bytes)
        code.push_back(static_cast<unsigned char>(b));
}

// A static void method run(int) with the code.
std::string ClassWith(const Bytes& code)
{
    ClassFileWriter w;
    w.SetClass("h/Loops");
    Bytes body = w.CodeBody(4, 2, code, {});
    w.methods.push_back(w.Member(0x0008, "run", "(I)V", {w.Attribute(w.Utf8("Code"), body)}));
    Bytes bytes = w.Build();
    return std::string(bytes.begin(), bytes.end());
}

Bytes SelfGoto()
{
    return Bytes{167, 0, 0};
}

// L: iload_0; ifne L, nested: every closing test jumps back to offset 0.
Bytes NestedLoops(int count)
{
    Bytes code;
    for (int i = 0; i < count; i++) {
        int here = static_cast<int>(code.size()) + 1;
        int branch = -here;
        Append(code, {26, 154, (branch >> 8) & 0xff, branch & 0xff});
    }
    Append(code, {177});
    return code;
}

// L: iload_0; ifne L, one after the other.
Bytes SequentialLoops(int count)
{
    Bytes code;
    for (int i = 0; i < count; i++)
        Append(code, {26, 154, 0xff, 0xff});
    Append(code, {177});
    return code;
}

// ecj's nested whiles: goto T1; B1: goto T2; ... Bn: iinc; Tn: iload_0;
// ifne Bn; ... T1: iload_0; ifne B1.
Bytes ChainedEcjTests(int count)
{
    Bytes code;
    std::vector<int> gotoAt;
    for (int i = 0; i < count; i++) {
        gotoAt.push_back(static_cast<int>(code.size()));
        Append(code, {167, 0, 0});
    }
    Append(code, {132, 0, 1});
    for (int i = count; i-- > 0;) {
        int test = static_cast<int>(code.size());
        int toTest = test - gotoAt[i];
        code[gotoAt[i] + 1] = static_cast<unsigned char>((toTest >> 8) & 0xff);
        code[gotoAt[i] + 2] = static_cast<unsigned char>(toTest & 0xff);
        int body = gotoAt[i] + 3;
        int back = body - (test + 1);
        Append(code, {26, 154, (back >> 8) & 0xff, back & 0xff});
    }
    Append(code, {177});
    return code;
}

struct Row {
    const char* name;
    // The code at a size.
    std::function<Bytes(int)> code;
    const char* expectedText; // a piece of the text
    int size;
    // The row is also run at half its size: the cost must grow linearly.
    bool comparedWithHalf;
};

// One request at a size; its processor time.
double RunRow(const Row& row, int size)
{
    MemoryBaseLoader loader;
    loader.Add(wxT("h/Loops.class"), ClassWith(row.code(size)));
    RequestResult result;
    auto start = std::chrono::steady_clock::now();
    RunOnSmallStack([&] { result = DecompileQuietly(loader, wxT("h/Loops.class")); });
    auto elapsed = std::chrono::steady_clock::now() - start;
    const Outcome& outcome = result.outcome;
    const std::string& text = result.text;
    double seconds = result.cpuSeconds;
    EXPECT_EQ(outcome.kind, "none") << row.name << " " << size;
    EXPECT_NE(text.find(row.expectedText), std::string::npos) << row.name << " " << size << "\n" << text.substr(0, 2000);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count(), 20) << row.name;
    return seconds;
}

TEST(LoopsHostileTest, LoopShapesEndInTextInBoundedTime)
{
    const std::vector<Row> rows = {
        {"a goto to itself as the only statement", [](int) { return SelfGoto(); }, "while (true);", 0, false},
        // Up to some 8,000 nested loops join into one loop whose condition
        // has a term per loop; from some 9,000 the method is listed.
        {"8,000 nested loops", NestedLoops, " != 0)", 8000, true},
        {"10,000 nested loops", NestedLoops, "// ERROR //", 10000, false},
        {"15,000 loops in 64 KB", SequentialLoops, " != 0);", 15000, true},
        {"1,000 chained ecj nested tests", ChainedEcjTests, "// ERROR //", 1000, true},
    };
    for (const Row& row : rows) {
        if (!row.comparedWithHalf) {
            RunRow(row, row.size);
            continue;
        }
        Growth growth = MeasureGrowth([&](unsigned int n) { return RunRow(row, static_cast<int>(n)); },
                                      static_cast<unsigned int>(row.size / 2));
        EXPECT_TRUE(GrowsLinearly(growth)) << row.name;
    }
}

} // namespace
