// Hostile methods for the statement reconstructors, through the whole
// request on a 512 KB stack: each ends in text (the method rebuilt, left as
// statements, or listed as failed), in bounded time, with no sanitizer report.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "support/classfile/ClassFileWriter.h"
#include "support/driver/QuietRequest.h"
#include "support/loader/MemoryBaseLoader.h"
#include "support/util/Outcome.h"
#include "support/util/Scaling.h"
#include "support/util/SmallStack.h"

namespace {

// A class h/R with one static method run(I)I or ()V of that code, decompiled.
RequestResult DecompileMethod(const Bytes& code, const char* descriptor, unsigned int maxLocals = 4)
{
    ClassFileWriter w;
    w.SetClass("h/R");
    unsigned int codeName = w.Utf8("Code");
    w.methods.push_back(w.Member(0x0008, "run", descriptor, {w.Attribute(codeName, w.CodeBody(8, maxLocals, code))}));
    Bytes bytes = w.Build();
    MemoryBaseLoader loader;
    loader.Add(wxT("h/R.class"), std::string(bytes.begin(), bytes.end()));
    RequestResult result;
    RunOnSmallStack([&] { result = DecompileQuietly(loader, wxT("h/R.class")); });
    return result;
}

const Outcome NONE{"none", "", false};

TEST(ReconstructorsHostileTest, InitializerIndexesOutsideTheArray)
{
    struct Case {
        const char* name;
        Bytes index;
    };
    const Case cases[] = {
        {"index -1", Bytes{2}},                      // iconst_m1
        {"index 32767", Bytes{17, 0x7f, 0xff}},      // sipush 32767
        {"index at the dimension", Bytes{6}},        // iconst_3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // int[] a = new int[3]; a[index] = 5 through a dup; return
        Bytes code{6, 188, 10, 89};
        code.Append(c.index);
        code.Append(Bytes{8, 79, 75, 177});
        RequestResult result = DecompileMethod(code, "()V");
        EXPECT_EQ(NONE, result.outcome);
        EXPECT_EQ(std::string::npos, result.text.find("new int[] {")) << result.text;
        EXPECT_NE(std::string::npos, result.text.find("static void run()")) << result.text;
    }
}

TEST(ReconstructorsHostileTest, FiveThousandInitializersOfThirtyTwoThousandElements)
{
    // 5,000 times: a = new int[32767] with only a[32766] = 1 stored; the
    // method's budget of default elements rebuilds two of them. Without the
    // budget the method would hold 164 million nodes; with it the time goes
    // to writing 65,536 constants, slow only under the sanitizers.
    Bytes code;
    for (int k = 0; k < 5000; k++)
        code.Append(Bytes{17, 0x7f, 0xff, 188, 10, 89, 17, 0x7f, 0xfe, 4, 79, 75});
    code.U1(177);
    RequestResult result = DecompileMethod(code, "()V");
    EXPECT_EQ(NONE, result.outcome);
    EXPECT_LT(result.time, std::chrono::seconds(120));
    EXPECT_NE(std::string::npos, result.text.find("static void run()"));
    size_t initializers = 0;
    for (size_t at = result.text.find("new int[] {"); at != std::string::npos; at = result.text.find("new int[] {", at + 1))
        initializers++;
    EXPECT_LE(initializers, 2u);
}

TEST(ReconstructorsHostileTest, ConditionalExpressionsWithoutTheirSecondValue)
{
    struct Case {
        const char* name;
        Bytes code;
    };
    const Case cases[] = {
        // iload_0; ifeq 8; iconst_1; goto 11; 8: iconst_2; iconst_3; pop; 11: ireturn
        {"the second value popped before the join", Bytes{26, 153, 0, 7, 4, 167, 0, 6, 5, 6, 87, 172}},
        // iload_0; ifeq 8; iconst_1; goto 9; 8: nop; 9: ireturn
        {"no value between the goto and its target", Bytes{26, 153, 0, 7, 4, 167, 0, 4, 0, 172}},
        // iload_0; ifeq 9; iconst_1; goto 4 (backward); ...
        {"a goto back into the first value", Bytes{26, 153, 0, 8, 4, 167, 255, 255, 0, 5, 172}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestResult result = DecompileMethod(c.code, "(I)I");
        EXPECT_EQ(NONE, result.outcome);
        EXPECT_NE(std::string::npos, result.text.find("static int run(int")) << result.text;
        // Whatever the text, it never claims the first constant is returned
        // against the second value it lost.
        EXPECT_EQ(std::string::npos, result.text.find("? 1 : 3")) << result.text;
    }
}

TEST(ReconstructorsHostileTest, ThousandsOfConditionalExpressions)
{
    // 6,500 times (the most 64 KB holds): pop(c ? 1 : 2), 10 bytes each;
    // against half as many.
    auto run = [](unsigned int count) {
        Bytes code;
        for (unsigned int k = 0; k < count; k++)
            code.Append(Bytes{26, 153, 0, 7, 4, 167, 0, 4, 5, 87});
        code.U1(177);
        RequestResult result = DecompileMethod(code, "(I)V");
        EXPECT_EQ(NONE, result.outcome);
        EXPECT_LT(result.time, std::chrono::seconds(30));
        EXPECT_NE(std::string::npos, result.text.find("static void run(int")) << result.text.substr(0, 300);
        return result.cpuSeconds;
    };
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(run, 3250)));
}

TEST(ReconstructorsHostileTest, ADeepChainOfConditionalExpressions)
{
    // return c ? 1 : c ? 1 : ... ? 1 : 2, 4,000 links deep (as far as a
    // goto reaches), against 2,000: rebuilt or listed, never a stack
    // overflow.
    auto run = [](unsigned int links) {
        Bytes code;
        int end = static_cast<int>(links) * 8 + 1;
        for (unsigned int k = 0; k < links; k++) {
            int at = static_cast<int>(k) * 8;
            int gotoAt = at + 5;
            int branch = end - gotoAt;
            code.Append(Bytes{26, 153, 0, 7, 4, 167, static_cast<unsigned char>(branch >> 8),
                              static_cast<unsigned char>(branch & 0xff)});
        }
        code.Append(Bytes{5, 172});
        RequestResult result = DecompileMethod(code, "(I)I");
        EXPECT_EQ(NONE, result.outcome);
        EXPECT_LT(result.time, std::chrono::seconds(30));
        EXPECT_NE(std::string::npos, result.text.find("static int run(int")) << result.text.substr(0, 300);
        return result.cpuSeconds;
    };
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(run, 2000)));
}

} // namespace
