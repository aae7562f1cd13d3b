/*
 * Checks that reference collection copes with constant-pool indices that name nothing usable:
 * index 0, the unused slot after a Long, the Long itself, a Utf8 where a class is expected, and an
 * index past the end of the pool. HostileClass writes such indices into a real static method,
 * reads the class and builds its statements. The first test runs CollectReferences over the whole
 * class and expects no exception. The second feeds single hand-made nodes to
 * ReferenceCollectingVisitor against that same pool, and checks which exception, if any, comes out
 * and which one name, if any, is added.
 */
#include <gtest/gtest.h>

#include "core/analysis/ReferenceCollection.h"
#include "core/instruction/Instructions.h"
#include "ReferenceFixture.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/util/Outcome.h"

using namespace references;

namespace {

// A class whose code names pool entry 0 and the empty slot after a Long from
// checkcast, instanceof, new, anewarray, ldc and a field read.
struct HostileClass {
    LoadedClass loaded;
    // Index of the unused slot after the Long; the pool holds no constant of its own there.
    unsigned int afterLong;
    // Pool size once the class is read, used to build an index beyond every entry.
    unsigned int poolCount;

    HostileClass()
    {
        ClassFileWriter writer;
        writer.SetClass("h/Hostile");
        // A Long takes two pool indices, so longIndex + 1 names no constant.
        unsigned int longIndex = writer.Long(7);
        afterLong = longIndex + 1;
        Bytes bytes;
        // aconst_null; checkcast #0; pop; aconst_null; checkcast #afterLong; pop
        bytes.U1(1).U1(192).U2(0).U1(87);
        bytes.U1(1).U1(192).U2(afterLong).U1(87);
        // ldc #0; pop; ldc #afterLong; pop
        bytes.U1(18).U1(0).U1(87);
        bytes.U1(18).U1(afterLong).U1(87);
        // new #afterLong; pop; getstatic #afterLong; pop; return
        bytes.U1(187).U2(afterLong).U1(87);
        bytes.U1(178).U2(afterLong).U1(87);
        bytes.U1(177);
        writer.methods.push_back(
            writer.Member(0x0008, "run", "()V", {writer.Attribute("Code", writer.CodeBody(2, 0, bytes))}));
        loaded.classFile.reset(new ClassFile());
        ReadClassBytes(writer.Build(), loaded.classFile.get());
        // Statements are built at once, the same way the compiled fixtures are loaded, so the
        // tests see the builder's result for these odd indices.
        BuildStatements(loaded.classFile.get(), loaded.unattached);
        poolCount = loaded.classFile->constants.constants.count;
    }
};

bool Has(ReferenceMap& references, const char* name)
{
    return references.references.Get(wxString::FromUTF8(name)) != nullptr;
}

TEST(ReferenceHostileTest, EmptySlotsInTheCodeDoNotCrash)
{
    // A fresh class per test, so constants the other test adds to its pool never reach this one.
    HostileClass hostile;
    ReferenceMap references;
    // Whatever the builder made of the method, collecting is safe.
    Outcome outcome
        = CaptureOutcome([&] { ReferenceCollection::CollectReferences(&references, hostile.loaded.classFile.get()); });
    // kind is "none" when the call threw nothing; the class's own name must still be collected.
    EXPECT_EQ("none", outcome.kind) << outcome;
    EXPECT_TRUE(Has(references, "h/Hostile"));
}

TEST(ReferenceHostileTest, VisitorReadsThePoolByKind)
{
    HostileClass hostile;
    ConstantPool* pool = &hostile.loaded.classFile->constants;
    unsigned int empty = hostile.afterLong;
    unsigned int longIndex = empty - 1;
    // A real Utf8 entry, used where a class entry is expected: checkcast on it must add nothing.
    unsigned int utf8 = pool->AddConstantUtf8(wxT("java/util/Random"));
    // 100 past the read pool size, beyond any index the class or the Utf8 added above uses; reads
    // there throw OutOfBoundException.
    unsigned int past = hostile.poolCount + 100;

    struct Row {
        Instruction* node;
        const char* added;  // the one name added, or null
        bool throws;
    };
    std::vector<Row> rows = {
        {new CheckCast(Opcodes::CHECKCAST, 0, 1, 0, nullptr), nullptr, false},
        {new CheckCast(Opcodes::CHECKCAST, 0, 1, empty, nullptr), nullptr, false},
        {new CheckCast(Opcodes::CHECKCAST, 0, 1, longIndex, nullptr), nullptr, false},
        {new CheckCast(Opcodes::CHECKCAST, 0, 1, utf8, nullptr), nullptr, false},
        {new InstanceOf(Opcodes::INSTANCEOF, 0, 1, empty, nullptr), nullptr, false},
        {new MultiANewArray(Opcodes::MULTIANEWARRAY, 0, 1, 0), nullptr, false},
        {new Ldc(Opcodes::LDC, 0, 1, 0), nullptr, false},
        {new Ldc(Opcodes::LDC, 0, 1, empty), nullptr, false},
        {new Ldc(Opcodes::LDC, 0, 1, longIndex), nullptr, false},
        {new New(Opcodes::NEW, 0, 1, empty), nullptr, false},
        {new GetStatic(Opcodes::GETSTATIC, 0, 1, 0), nullptr, false},
        {new GetStatic(Opcodes::GETSTATIC, 0, 1, empty), nullptr, false},
        {new Invokestatic(Opcodes::INVOKESTATIC, 0, 1, longIndex), nullptr, false},
        // Index 0 where a class name is expected: the empty name.
        {new New(Opcodes::NEW, 0, 1, 0), "", false},
        // Past the end of the pool.
        {new CheckCast(Opcodes::CHECKCAST, 0, 1, past, nullptr), nullptr, true},
        {new Ldc(Opcodes::LDC, 0, 1, past), nullptr, true},
        {new GetStatic(Opcodes::GETSTATIC, 0, 1, past), nullptr, true},
    };
    for (Row& row : rows) {
        // Owns the row's node, so it is freed whatever the visit does.
        std::unique_ptr<Instruction> node(row.node);
        SCOPED_TRACE(node->opcode);
        ReferenceMap references;
        // A fresh map and visitor per row, so names holds only what this one node added.
        ReferenceCollectingVisitor visitor(pool, &references);
        Outcome outcome = CaptureOutcome([&] { visitor.Visit(node.get()); });
        EXPECT_EQ(row.throws ? "OutOfBoundException" : "none", outcome.kind);
        EXPECT_FALSE(outcome.byValue);
        std::set<std::string> names = Names(references);
        if (row.added == nullptr)
            EXPECT_TRUE(names.empty());
        else
            EXPECT_EQ(std::set<std::string>{row.added}, names);
    }
}

} // namespace
