// The name tests of the pre-analysis and the pass that drops discarded plain
// loads.
#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/instruction/As.h"
#include "core/analysis/ClassAnalysis.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/Instructions.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/classfile/ReadClass.h"
#include "support/util/Scaling.h"

namespace {

// A class with one method per (name, descriptor).
struct NamedMethods {
    ClassFile classFile;

    // Each method gets flags 0x0008 and no attribute list, so only its name and descriptor matter
    // to the tests.
    explicit NamedMethods(const std::vector<std::pair<std::string, std::string>>& methods)
    {
        ClassFileWriter w;
        w.SetClass("p/Names");
        for (const auto& m : methods)
            w.methods.push_back(w.Member(0x0008, m.first, m.second));
        ReadClassBytes(w.Build(), &classFile);
    }
};

// From the table, a name counts as an accessor exactly when it is access$ followed by digits only,
// no digits included; other case, a prefix or a trailing space fail.
TEST(PipelinePassesTest, AccessorMethodNames)
{
    const struct {
        const char* name;
        bool accessor;
    } cases[] = {
        {"access$000", true}, {"access$1234567890", true}, {"access$", true},
        {"access$00a", false}, {"access$x", false}, {"access", false}, {"Access$000", false},
        {"xaccess$000", false}, {"access$0 ", false},
    };
    std::vector<std::pair<std::string, std::string>> methods;
    for (const auto& c : cases)
        methods.push_back({c.name, "()V"});
    NamedMethods named(methods);
    // Method i is case i, as the methods were added in case order.
    for (unsigned int i = 0; i < sizeof(cases) / sizeof(cases[0]); i++)
        EXPECT_EQ(ClassAnalysis::IsAccessorMethodName(&named.classFile, named.classFile.methods.items[i]),
                  cases[i].accessor)
            << cases[i].name;
}

// From the table, the name must start with $SWITCH_TABLE$ and the descriptor must be exactly ()[I;
// another return type, a parameter or a trailing space fail.
TEST(PipelinePassesTest, SwitchTableMethods)
{
    const struct {
        const char* name;
        const char* descriptor;
        bool table;
    } cases[] = {
        {"$SWITCH_TABLE$p$E", "()[I", true},
        {"$SWITCH_TABLE$", "()[I", true},
        {"$SWITCH_TABLE$p$E", "()[J", false},
        {"$SWITCH_TABLE$p$E", "(I)[I", false},
        {"$SWITCH_TABLE$p$E", "()[I ", false},
        {"$SwitchMap$p$E", "()[I", false},
        {"x$SWITCH_TABLE$p$E", "()[I", false},
    };
    std::vector<std::pair<std::string, std::string>> methods;
    for (const auto& c : cases)
        methods.push_back({c.name, c.descriptor});
    NamedMethods named(methods);
    for (unsigned int i = 0; i < sizeof(cases) / sizeof(cases[0]); i++)
        EXPECT_EQ(ClassAnalysis::IsSwitchTableMethod(&named.classFile, named.classFile.methods.items[i]),
                  cases[i].table)
            << cases[i].name << cases[i].descriptor;
}

// Wraps value in a POP at offset, with value as the popped operand.
Instruction* PopOf(Instruction* value, int offset)
{
    return new Pop(Opcodes::POP, offset, 1, value);
}

// Each value sits in a pop between an IInc at offset 0 and a Return at offset 2; local, static and
// field reads and an OUTERCLASSTHIS read go with their pop, while a call, arithmetic or an array
// element read keep theirs.
TEST(PipelinePassesTest, PopsOfPlainLoadsAreDropped)
{
    const struct {
        const char* name;
        std::function<Instruction*()> value;
        bool dropped;
    } cases[] = {
        {"iload", [] { return new ILoad(Opcodes::ILOAD, 0, 1, 1); }, true},
        {"aload", [] { return new ALoad(Opcodes::ALOAD, 0, 1, 0); }, true},
        {"load", [] { return new LoadInstruction(Opcodes::LOAD, 0, 1, 2, wxT("J")); }, true},
        {"getstatic", [] { return new GetStatic(Opcodes::GETSTATIC, 0, 1, 3); }, true},
        {"getfield", [] { return new GetField(Opcodes::GETFIELD, 0, 1, 3, new ALoad(Opcodes::ALOAD, 0, 1, 0)); }, true},
        {"outer this", [] { return new GetStatic(Opcodes::OUTERCLASSTHIS, 0, 1, 3); }, true},
        {"a call", [] { return new Invokestatic(Opcodes::INVOKESTATIC, 0, 1, 4); }, false},
        {"arithmetic", [] {
             return new BinaryOperatorInstruction(0, 1, 4, wxT("I"), wxT("+"), new ILoad(Opcodes::ILOAD, 0, 1, 1),
                                                  new ILoad(Opcodes::ILOAD, 0, 1, 1));
         }, false},
        {"an array element", [] {
             return new ArrayLoadInstruction(Opcodes::ARRAYLOAD, 0, 1, new ALoad(Opcodes::ALOAD, 0, 1, 1),
                                             new ILoad(Opcodes::ILOAD, 0, 1, 2), wxT("I"));
         }, false},
    };
    for (const auto& c : cases) {
        PtrList<Instruction> list;
        list.Add(new IInc(Opcodes::IINC, 0, 1, 1, 1));
        list.Add(PopOf(c.value(), 1));
        list.Add(new Return(Opcodes::RETURN, 2, 1));
        ClassAnalysis::RemovePopsOfLoads(list);
        // Dropped means only the middle pop goes; the offset checks show the IInc and the Return
        // are the two left.
        ASSERT_EQ(list.count, c.dropped ? 2u : 3u) << c.name;
        EXPECT_EQ(list.items[0]->offset, 0) << c.name;
        EXPECT_EQ(list.items[list.count - 1]->offset, 2) << c.name;
    }
}

TEST(PipelinePassesTest, ThirtyTwoThousandPopsGoInOnePass)
{
    // 32,000 pairs against 16,000.
    auto run = [](unsigned int n) {
        PtrList<Instruction> list;
        for (int k = 0; k < static_cast<int>(n); k++) {
            list.Add(PopOf(new ALoad(Opcodes::ALOAD, 2 * k, 1, 0), 2 * k + 1));
            list.Add(PopOf(new Invokestatic(Opcodes::INVOKESTATIC, 2 * k + 1, 1, 4), 2 * k + 1));
        }
        auto start = std::chrono::steady_clock::now();
        // ThreadSeconds gives the measured time back to MeasureGrowth; the wall-clock check caps
        // each run at two seconds on its own.
        double seconds = ThreadSeconds([&] { ClassAnalysis::RemovePopsOfLoads(list); });
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(list.count, n);
        unsigned int others = 0;
        for (unsigned int i = 0; i < list.count; i++)
            others += As<Pop>(list.items[i])->objectref->opcode != Opcodes::INVOKESTATIC;
        EXPECT_EQ(others, 0u);
        return seconds;
    };
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(run, 16000)));
}

} // namespace
