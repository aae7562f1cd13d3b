// Hostile code for the creation, increment and assignment passes: methods
// full of duplicated values that never fold cost one walk per pass, not one
// per duplicated value.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/InstructionBuilder.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/classfile/ReadClass.h"
#include "support/instruction/InstructionDumper.h"
#include "support/util/Outcome.h"
#include "support/util/Scaling.h"

namespace {

// The six passes in their pipeline order.
void RunPasses(ClassFile* classFile, Method* method)
{
    PtrList<Instruction>& statements = method->statements;
    ClassAnalysis::ReconstructInvokeNewExpressions(classFile, method, statements);
    ClassAnalysis::ReconstructInvokeNewStatements(classFile, method, statements);
    ClassAnalysis::ReconstructPreIncrements(statements);
    ClassAnalysis::ReconstructPostIncrements(statements);
    ClassAnalysis::ReconstructNarrowPostIncrements(method, statements);
    ClassAnalysis::RemoveDupStoreOfThis(statements);
    ClassAnalysis::ReconstructAssignmentExpressions(statements);
}

struct Row {
    const char* name;
    Bytes unit;
    // The statements the passes leave of the first unit, which every other
    // unit repeats at its own offsets.
    unsigned int statementsPerUnit;
    const char* firstUnit;
};

// Each unit leaves a DupStore whose pattern starts and then fails.
const Row rows[] = {
    // iload_0; dup; pop; istore_1: a store of the other slot.
    {"load", Bytes{26, 89, 87, 60}, 3,
     "264 dupstore @1 L0\n"
     "  objectref: 21 iload @0 L0 index=0\n"
     "87 pop @2 L0\n"
     "  objectref: 263 dupload @1 L0 store=@1\n"
     "54 istore @3 L0 index=1\n"
     "  valueref: 263 dupload @1 L0 store=@1\n"},
    // iload_0; iconst_1; iadd; dup; pop; istore_1: ++ of another slot.
    {"sum", Bytes{26, 4, 96, 89, 87, 60}, 3,
     "264 dupstore @3 L0\n"
     "  objectref: 267 binaryoperator @2 L0 sig=I op=+ priority=4\n"
     "    value1: 21 iload @0 L0 index=0\n"
     "    value2: 256 iconst @1 L0 value=1 sig=X\n"
     "87 pop @4 L0\n"
     "  objectref: 263 dupload @3 L0 store=@3\n"
     "54 istore @5 L0 index=1\n"
     "  valueref: 263 dupload @3 L0 store=@3\n"},
    // new #c; dup; pop; pop: no constructor call.
    {"new", Bytes{187, 0, 0, 89, 87, 87}, 3,
     "264 dupstore @3 L0\n"
     "  objectref: 187 new @0 L0 index=6\n"
     "87 pop @4 L0\n"
     "  objectref: 263 dupload @3 L0 store=@3\n"
     "87 pop @5 L0\n"
     "  objectref: 263 dupload @3 L0 store=@3\n"},
    // aload_1; dup; monitorenter; pop: nothing to fold.
    {"object", Bytes{43, 89, 194, 87}, 3,
     "264 dupstore @1 L0\n"
     "  objectref: 25 aload @0 L0 index=1\n"
     "194 monitorenter @2 L0\n"
     "  objectref: 263 dupload @1 L0 store=@1\n"
     "87 pop @3 L0\n"
     "  objectref: 263 dupload @1 L0 store=@1\n"},
};

// A method of `units` copies of the row's unit and a return, built and run
// through the passes; the passes' processor time.
double RunUnits(const Row& row, unsigned int units)
{
    ClassFileWriter w;
    w.SetClass("h/Dups");
    unsigned int type = w.Class("h/Dups");
    Bytes unit = row.unit;
    if (unit[0] == 187) {
        unit[1] = static_cast<unsigned char>(type >> 8);
        unit[2] = static_cast<unsigned char>(type);
    }
    Bytes code;
    for (unsigned int k = 0; k < units; k++)
        code.Append(unit);
    code.U1(177);
    w.methods.push_back(w.Member(0x0009, "run", "(I)V", {w.Attribute("Code", w.CodeBody(4, 3, code))}));
    ClassFile classFile;
    ReadClassBytes(w.Build(), &classFile);
    Method* method = classFile.methods.items[0];
    List<Instruction*> all(10);
    PtrList<Instruction> unattached;
    InstructionBuilder::BuildInstructions(&classFile, method, all, unattached);
    EXPECT_EQ(method->containsError, 0) << row.name;
    double seconds = 0;
    Outcome outcome = CaptureOutcome([&] { seconds = ThreadSeconds([&] { RunPasses(&classFile, method); }); });
    EXPECT_EQ(outcome.kind, "none") << row.name << " " << outcome.message;
    // Nothing folds: every unit keeps its statements, the first as dumped.
    PtrList<Instruction>& statements = method->statements;
    EXPECT_EQ(statements.count, units * row.statementsPerUnit + 1) << row.name;
    if (statements.count > row.statementsPerUnit) {
        std::string first;
        for (unsigned int i = 0; i < row.statementsPerUnit; i++)
            first += InstructionDumper::Dump(statements.items[i]);
        EXPECT_EQ(first, row.firstUnit) << row.name;
        unsigned int unlike = 0;
        for (unsigned int i = row.statementsPerUnit; i + 1 < statements.count; i++)
            unlike += statements.items[i]->opcode != statements.items[i % row.statementsPerUnit]->opcode;
        EXPECT_EQ(unlike, 0u) << row.name;
        EXPECT_EQ(InstructionDumper::Mnemonic(statements.items[statements.count - 1]->opcode), "return") << row.name;
    }
    return seconds;
}

TEST(CreationHostileTest, FifteenThousandDupStoresThatNeverFold)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // 15,000 units at most, within 64 KB of code; compared with half as
        // many, since rescanning the statements after each DupStore grows
        // with the square of their number.
        unsigned int most = static_cast<unsigned int>(65533 / row.unit.size());
        unsigned int units = most < 15000 ? most : 15000;
        Growth growth = MeasureGrowth([&](unsigned int n) { return RunUnits(row, n); }, units / 2);
        EXPECT_TRUE(GrowsLinearly(growth));
        // About half a second for all of them in a sanitizer build; the
        // bound catches a runaway.
        EXPECT_LT(growth.large, 10.0);
    }
}

} // namespace
