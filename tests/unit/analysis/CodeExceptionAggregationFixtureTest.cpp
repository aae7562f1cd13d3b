// The exception-table aggregation on what the compilers emit: each method of
// the fixture built and its locals analysed, then its table aggregated; the
// region's layout type and end, per compiler.
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/analysis/LocalVariableInference.h"
#include "core/analysis/VariableNameGenerator.h"
#include "core/classfile/ClassFile.h"
#include "core/deserializer/ClassFileDeserializer.h"
#include "core/instruction/InstructionBuilder.h"
#include "core/structuring/FastCodeException.h"
#include "core/structuring/Structuring.h"
#include "support/classfile/MemoryLoader.h"
#include "support/classfile/ReadClass.h"
#include "support/util/Outcome.h"

namespace {

// "from-to catchH finallyFxN after=A type=T" per region, or the failure.
std::string Regions(const std::string& variant, const std::string& methodName)
{
    MemoryLoader loader;
    loader.PutFile(wxT("r/Regions.class"), FixtureDirectory("aggregation", variant) + "/r/Regions.class");
    ClassFile classFile;
    ClassFileDeserializer::Deserialize(&loader, wxT("r/Regions.class"), &classFile);
    ClassAnalysis::CacheMethodReferenceSignatures(&classFile);
    DefaultVariableNameGenerator generator(&classFile);
    for (unsigned int i = 0; i < classFile.methods.size; i++) {
        Method* method = classFile.methods.items[i];
        if (std::string(classFile.constants.GetConstantUtf8(method->nameIndex).utf8_str()) != methodName)
            continue;
        List<Instruction*> allInstructions(10);
        PtrList<Instruction> unattached;
        PtrList<FastCodeException> regions;
        Outcome outcome = CaptureOutcome([&] {
            InstructionBuilder::BuildInstructions(&classFile, method, allInstructions, unattached);
            LocalVariableInference::AnalyzeLocalVariables(&classFile, method, &generator, &method->statements,
                                                          &allInstructions);
            Structuring::AggregateCodeExceptions(method, method->statements, regions);
        });
        if (outcome.kind != "none")
            return outcome.kind + ": " + outcome.message;
        std::ostringstream out;
        for (unsigned int r = 0; r < regions.count; r++) {
            const FastCodeException* e = regions.items[r];
            out << (r > 0 ? " | " : "") << e->tryFromOffset << "-" << e->tryToOffset;
            for (unsigned int c = 0; c < e->catches.count; c++)
                out << " catch" << e->catches.items[c]->fromOffset;
            if (e->finallyFromOffset != -1)
                out << " finally" << e->finallyFromOffset << "x" << e->nbrFinally;
            out << " after=" << e->afterOffset << " type=" << static_cast<int>(e->type);
        }
        return out.str();
    }
    return "no method " + methodName;
}

struct Row {
    const char* method;
    const char* javac;
    const char* ecj;
    const char* ecj14;
};

// Each end is the offset of the first statement after the construct: the
// statement after the try (h(), return 2), never a copy of the finally code
// or a jsr of the normal path.
TEST(CodeExceptionAggregationFixtureTest, EachCompilersLayoutGetsItsType)
{
    const Row rows[] = {
        {"finallyOnly", "0-3 finally9x1 after=15 type=10", "0-6 finally6x1 after=15 type=13",
         "0-6 finally6x2 after=19 type=12"},
        {"catchAndFinally", "0-3 catch9 finally19x2 after=25 type=10", "0-3 catch6 finally16x1 after=25 type=14",
         "0-3 catch6 finally13x2 after=26 type=12"},
        {"returnInTry", "0-6 finally20x2 after=26 type=10", "0-4 finally15x2 after=25 type=13",
         "0-7 finally15x3 after=31 type=9"},
        {"throwInTry", "0-12 finally11x1 after=17 type=11", "0-11 finally11x1 after=17 type=11",
         "0-11 finally11x1 after=22 type=4"},
        {"throwInTryWithCatch", "0-11 catch11 finally21x1 after=27 type=10", "0-11 catch11 finally21x1 after=27 type=10",
         "0-11 catch11 finally18x2 after=33 type=12"},
        {"catchOnly", "0-3 catch6 after=10 type=1", "0-3 catch6 after=10 type=1", "0-3 catch6 after=10 type=1"},
        // ecj enters the normal path's copy by the if that skips the break.
        {"breakInLoop", "7-15 finally27x1 after=33 type=10", "5-13 finally19x1 after=28 type=13",
         "5-16 finally19x2 after=34 type=9"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Regions("g", row.method), row.javac) << row.method;
        EXPECT_EQ(Regions("ecj1.8", row.method), row.ecj) << row.method;
        EXPECT_EQ(Regions("ecj1.4", row.method), row.ecj14) << row.method;
    }
}

} // namespace
