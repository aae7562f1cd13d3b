// Duplicated values of hostile code through the whole request: a created
// object tested before its constructor runs and DupStores with a third load
// end in their exact text, and a long method of them in time linear in its
// length, without a sanitizer report. None of these shapes has a Java
// source (an object returned before its constructor runs, branches that
// meet with the stack at different heights), so the text shows what the
// bytecode does, even where it cannot compile.
#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/classfile/ClassFileWriter.h"
#include "support/driver/QuietRequest.h"
#include "support/loader/MemoryBaseLoader.h"
#include "support/util/Outcome.h"
#include "support/util/Scaling.h"

namespace {

// One static method `f` of the descriptor with that code, decompiled.
RequestResult DecompileMethod(const std::string& descriptor, const std::function<Bytes(ClassFileWriter&)>& code)
{
    ClassFileWriter w;
    w.SetClass("h/Dup");
    Bytes body = code(w);
    w.methods.push_back(w.Member(0x0009, "f", descriptor, {w.Attribute("Code", w.CodeBody(6, 4, body))}));
    Bytes bytes = w.Build();
    MemoryBaseLoader loader;
    loader.Add(wxT("h/Dup.class"), std::string(bytes.begin(), bytes.end()));
    return DecompileQuietly(loader, wxT("h/Dup.class"));
}

Bytes U2(unsigned int v)
{
    return Bytes{static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
}

TEST(CreationPipelineTest, HostileDuplicatedValues)
{
    struct Row {
        const char* name;
        const char* descriptor;
        std::function<Bytes(ClassFileWriter&)> code;
        const char* expected;
    };
    const Row rows[] = {
        // new X; dup; ifnonnull L; areturn; L: invokespecial X.<init>; aconst_null; areturn
        {"new tested before its constructor", "()Ljava/lang/Object;",
         [](ClassFileWriter& w) {
             unsigned int type = w.Class("h/Dup");
             unsigned int init = w.MethodrefRef(type, w.NameAndType("<init>", "()V"));
             Bytes code{187};
             code.Append(U2(type)).U1(89).U1(199).Append(U2(4)).U1(176).U1(183).Append(U2(init)).U1(1).U1(176);
             return code;
         },
         // Left as it was: the DupStore stays a temporary, the constructor
         // call stays on it, and each branch keeps its own return.
         "package h;\n"
         "\n"
         "public class Dup\n"
         "{\n"
         "  public static Object f()\n"
         "  {\n"
         "    Dup tmp3_0 = new h/Dup;\n"
         "    if (tmp3_0 == null)\n"
         "      return tmp3_0;\n"
         "    tmp3_0.<init>();\n"
         "    return null;\n"
         "  }\n"
         "}"},
        // x = ++s with a third load: getstatic; iconst_1; iadd; dup; ifnull L; pop; L: dup; putstatic; ireturn
        {"increment with a third load", "()I",
         [](ClassFileWriter& w) {
             unsigned int field = w.FieldrefRef(w.Class("h/Dup"), w.NameAndType("s", "I"));
             Bytes code{178};
             code.Append(U2(field)).U1(4).U1(96).U1(89).U1(198).Append(U2(4)).U1(87);
             code.U1(89).U1(179).Append(U2(field)).U1(172);
             return code;
         },
         // No ++ is made of it: the popped value is a statement of its own
         // on the branch that pops it, the stored one an assignment.
         "package h;\n"
         "\n"
         "public class Dup\n"
         "{\n"
         "  public static int f()\n"
         "  {\n"
         "    int tmp5_4 = (Dup.s + 1);\n"
         "    if (tmp5_4 != null)\n"
         "      tmp5_4;\n"
         "    return Dup.s = tmp5_4;\n"
         "  }\n"
         "}"},
        // aload_0; dup; ifnonnull L; pop; L: astore_1; return: a dup kept for
        // the other side of the test.
        {"assignment with a third load", "(Ljava/lang/Object;)V",
         [](ClassFileWriter&) { return Bytes{42, 89, 199, 0, 4, 87, 76, 177}; },
         // All three uses read the parameter, which nothing changes between.
         "package h;\n"
         "\n"
         "public class Dup\n"
         "{\n"
         "  public static void f(Object paramObject)\n"
         "  {\n"
         "    if (paramObject == null)\n"
         "      paramObject;\n"
         "    Object localObject = paramObject;\n"
         "  }\n"
         "}"},
    };
    for (const Row& row : rows) {
        RequestResult result = DecompileMethod(row.descriptor, row.code);
        EXPECT_EQ(result.outcome.kind, "none") << row.name << ": " << result.outcome.message;
        EXPECT_EQ(result.text, row.expected) << row.name;
    }
}

// n times iload_0; dup; pop; istore_1 and a return, decompiled; its
// processor time.
double DecompileDuplicatedValues(unsigned int units)
{
    RequestResult result = DecompileMethod("(I)V", [&](ClassFileWriter&) {
        Bytes code;
        for (unsigned int k = 0; k < units; k++)
            code.U1(26).U1(89).U1(87).U1(60);
        code.U1(177);
        return code;
    });
    EXPECT_EQ(result.outcome.kind, "none") << units << ": " << result.outcome.message;
    EXPECT_NE(result.text.find("  public static void f(int paramInt)\n  {\n    int tmp1_0 = paramInt;\n"),
              std::string::npos)
        << result.text.substr(0, 400);
    EXPECT_LT(result.time, std::chrono::seconds(20)) << units;
    return result.cpuSeconds;
}

TEST(CreationPipelineTest, FourThousandDuplicatedValues)
{
    // The passes alone take 15,000 in the analysis tests.
    DecompileDuplicatedValues(4000);
}

// Every DupStore left becomes a temporary of its own slot, each followed by
// lookups of the method's locals, and each declaration asks whether its name
// is taken: 16,000 of them cost about twice 8,000, not four times.
TEST(CreationPipelineTest, SixteenThousandDuplicatedValuesTakeLinearTime)
{
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(DecompileDuplicatedValues, 8000)));
}

} // namespace
