// Hostile code for the creation, increment and assignment passes: methods
// full of duplicated values that never fold cost one walk per pass, not one
// per duplicated value.
#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/InstructionBuilder.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/classfile/ReadClass.h"
#include "support/util/Outcome.h"

namespace {

// The six passes in their pipeline order, with the time they took.
std::chrono::steady_clock::duration RunPasses(ClassFile* classFile, Method* method)
{
    PtrList<Instruction>& statements = method->statements;
    auto start = std::chrono::steady_clock::now();
    ClassAnalysis::ReconstructInvokeNewExpressions(classFile, method, statements);
    ClassAnalysis::ReconstructInvokeNewStatements(classFile, method, statements);
    ClassAnalysis::ReconstructPreIncrements(statements);
    ClassAnalysis::ReconstructPostIncrements(statements);
    ClassAnalysis::ReconstructNarrowPostIncrements(method, statements);
    ClassAnalysis::RemoveDupStoreOfThis(statements);
    ClassAnalysis::ReconstructAssignmentExpressions(statements);
    return std::chrono::steady_clock::now() - start;
}

TEST(CreationHostileTest, FifteenThousandDupStoresThatNeverFold)
{
    struct Row {
        const char* name;
        Bytes unit;
        unsigned int statementsPerUnit;
    };
    // Each unit leaves a DupStore whose pattern starts and then fails.
    const Row rows[] = {
        // iload_0; dup; pop; istore_1: a store of the other slot.
        {"load", Bytes{26, 89, 87, 60}, 3},
        // iload_0; iconst_1; iadd; dup; pop; istore_1: ++ of another slot.
        {"sum", Bytes{26, 4, 96, 89, 87, 60}, 3},
        // new #c; dup; pop; pop: no constructor call.
        {"new", Bytes{187, 0, 0, 89, 87, 87}, 3},
        // aload_0; dup; monitorenter; pop: nothing to fold.
        {"object", Bytes{43, 89, 194, 87}, 3},
    };
    for (Row row : rows) {
        ClassFileWriter w;
        w.SetClass("h/Dups");
        unsigned int type = w.Class("h/Dups");
        if (row.unit[0] == 187) {
            row.unit[1] = static_cast<unsigned char>(type >> 8);
            row.unit[2] = static_cast<unsigned char>(type);
        }
        Bytes code;
        unsigned int units = 0;
        while (code.size() + row.unit.size() < 65534 && units < 15000) {
            code.Append(row.unit);
            units++;
        }
        code.U1(177);
        w.methods.push_back(
            w.Member(0x0009, "run", "(I)V", {w.Attribute("Code", w.CodeBody(4, 3, code))}));
        ClassFile classFile;
        ReadClassBytes(w.Build(), &classFile);
        Method* method = classFile.methods.items[0];
        List<Instruction*> all(10);
        PtrList<Instruction> unattached;
        InstructionBuilder::BuildInstructions(&classFile, method, all, unattached);
        ASSERT_EQ(method->containsError, 0) << row.name;
        ASSERT_GE(method->statements.count, units * row.statementsPerUnit) << row.name;
        std::chrono::steady_clock::duration time;
        Outcome outcome = CaptureOutcome([&] { time = RunPasses(&classFile, method); });
        EXPECT_EQ(outcome.kind, "none") << row.name << " " << outcome.message;
        // About half a second in a sanitizer build; rescanning the statements
        // after each DupStore takes tens of seconds.
        EXPECT_LT(time, std::chrono::seconds(10)) << row.name;
        EXPECT_GE(units, 10000u) << row.name;
    }
}

} // namespace
