// super(...) calls of javac-compiled constructors: the leading argument is
// left out only when it is the hidden outer instance.
#include <fstream>
#include <iterator>

#include "ExpressionSupport.h"

#include "core/analysis/ClassAnalysis.h"
#include "core/instruction/InstructionBuilder.h"
#include "support/classfile/ReadClass.h"

namespace {

// Reads a fixture class file whole as raw bytes; a file that cannot be opened gives an empty
// vector, which SuperCallText reports through its EXPECT_FALSE.
std::vector<unsigned char> ReadFixture(const std::string& name)
{
    std::ifstream in(FixtureDirectory("bodies", "g") + "/bodies/" + name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The text of the super-constructor call in the class's constructor.
std::string SuperCallText(const std::string& file, ClassFile* outer)
{
    ClassFile classFile;
    std::vector<unsigned char> bytes = ReadFixture(file);
    EXPECT_FALSE(bytes.empty()) << file;
    ReadClassBytes(bytes, &classFile);
    // The outer class is attached before the signature cache and the instruction build run, so
    // both see it when they handle the constructor.
    classFile.outerClass = outer;
    ClassAnalysis::CacheMethodReferenceSignatures(&classFile);
    // The first method's descriptor only seeds the choice; the loop below replaces it with each
    // method named <init>, so with several constructors the last one in the method table is used.
    Method* constructor = classFile.GetMethod(StringConstants::INIT, classFile.constants.GetConstantUtf8(
                                                                         classFile.methods.items[0]->descriptorIndex));
    for (unsigned int i = 0; i < classFile.methods.size; i++)
        if (classFile.constants.GetConstantUtf8(classFile.methods.items[i]->nameIndex) == StringConstants::INIT)
            constructor = classFile.methods.items[i];
    List<Instruction*> all(10);
    PtrList<Instruction> unattached(1);
    // The build fills constructor->statements, which the loop below scans.
    InstructionBuilder::BuildInstructions(&classFile, constructor, all, unattached);
    Preferences prefs = Preferences();
    ReferenceMap references;
    RecordingPrinter printer;
    FastSourceWriterVisitor visitor(&prefs, &printer, &references, &classFile.constants, &constructor->localVariables,
                                    &classFile, constructor->accessFlags);
    // The first INVOKESPECIAL statement is taken as the super call, and only it is visited and
    // printed; a constructor without one gives "(no call)".
    for (unsigned int i = 0; i < constructor->statements.count; i++) {
        Instruction* statement = constructor->statements.items[i];
        if (statement->opcode == Opcodes::INVOKESPECIAL) {
            visitor.Visit(statement);
            return printer.Text().ToStdString(wxConvUTF8);
        }
    }
    return "(no call)";
}

// The outer class model is shared by all three nested fixtures; the three expected texts each keep
// exactly one argument.
TEST(SuperConstructorFixtureTest, HiddenOuterInstanceOnly)
{
    ClassFile outer;
    ReadClassBytes(ReadFixture("Outer.class"), &outer);
    EXPECT_EQ(SuperCallText("Outer$Inner.class", &outer), "super(x)");
    EXPECT_EQ(SuperCallText("Outer$Nested.class", &outer), "super(x)");
    EXPECT_EQ(SuperCallText("Outer$B.class", &outer), "super(y)");
}

} // namespace
