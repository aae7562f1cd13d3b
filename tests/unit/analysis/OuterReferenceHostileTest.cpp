// Outer references over hand-made classes: accessor calls deep in an
// expression, calls whose descriptors begin no parameter list, and
// accessors whose forwarded opcode is unknown. Text or the program's
// exception, never more.
#include <functional>

#include "AccessorFixture.h"
#include "support/classfile/ClassFileWriter.h"

using namespace accessors;

namespace {

struct Built {
    std::unique_ptr<ClassFile> classFile;
    ClassAnalysis::InnerClassMap innerClasses{10};
    PtrList<Instruction> unattached;
};

// Class T with a static getter accessor "access$000()I" of T.x, and a
// method "m" of the given code (calls are made by `code` with the pool
// indexes of the accessor's Methodref and of a call of "access$000" with
// descriptor "" and "(").
std::unique_ptr<Built> Make(const std::function<Bytes(unsigned int accessor, unsigned int empty, unsigned int open)>& code)
{
    ClassFileWriter writer;
    writer.SetClass("T");
    unsigned int codeName = writer.Utf8("Code");
    unsigned int x = writer.FieldrefRef(writer.thisClass, writer.NameAndType("x", "I"));
    unsigned int accessor = writer.MethodrefRef(writer.thisClass, writer.NameAndType("access$000", "()I"));
    unsigned int empty = writer.MethodrefRef(writer.thisClass, writer.NameAndType("access$000", ""));
    unsigned int open = writer.MethodrefRef(writer.thisClass, writer.NameAndType("access$000", "("));
    Bytes getter;
    getter.U1(0xb2).U2(x).U1(0xac);
    writer.methods.push_back(writer.Member(0x1008, "access$000", "()I",
                                           {writer.Attribute(codeName, writer.CodeBody(10, 10, getter))}));
    writer.methods.push_back(writer.Member(
        0x0008, "m", "()I", {writer.Attribute(codeName, writer.CodeBody(1000, 10, code(accessor, empty, open)))}));
    std::unique_ptr<Built> built(new Built());
    built->classFile.reset(new ClassFile());
    ReadClassBytes(writer.Build(), built->classFile.get());
    ClassFile* c = built->classFile.get();
    ClassAnalysis::CacheMethodReferenceSignatures(c);
    for (unsigned int i = 0; i < c->methods.size; i++) {
        List<Instruction*> all;
        InstructionBuilder::BuildInstructions(c, c->methods.items[i], all, built->unattached);
    }
    EXPECT_TRUE(ClassAnalysis::RecognizeGetStaticAccessor(c, c->methods.items[0]));
    built->innerClasses.Put(c->thisClassName, c);
    return built;
}

// Reconstructs "m"; the text of its statements, or "throws".
std::string Reconstruct(Built& built)
{
    ClassFile* c = built.classFile.get();
    Method* m = c->methods.items[1];
    try {
        OuterReferenceReconstructor reconstructor(&built.innerClasses, c);
        reconstructor.Reconstruct(m, m->statements);
    } catch (Exception* e) {
        delete e;
        return "throws";
    }
    return Render(c, m->statements);
}

TEST(OuterReferenceHostileTest, DeepAccessorCall)
{
    // access$000() under 500 negations: as deep as the builder goes.
    std::unique_ptr<Built> built = Make([](unsigned int accessor, unsigned int, unsigned int) {
        Bytes code;
        code.U1(0xb8).U2(accessor);
        for (int i = 0; i < 500; i++)
            code.U1(0x74);
        code.U1(0xac);
        return code;
    });
    ASSERT_EQ(0, built->classFile->methods.items[1]->containsError);
    std::string text = Reconstruct(*built);
    EXPECT_NE(std::string::npos, text.find("getstatic T.x"));
    EXPECT_EQ(std::string::npos, text.find("access$000"));
}

TEST(OuterReferenceHostileTest, DescriptorsWithoutParameterList)
{
    std::unique_ptr<Built> built = Make([](unsigned int, unsigned int empty, unsigned int open) {
        Bytes code;
        code.U1(0xb8).U2(empty).U1(0xb8).U2(open).U1(0x03).U1(0xac);
        return code;
    });
    std::string text = Reconstruct(*built);
    EXPECT_EQ(std::string::npos, text.find("getstatic")) << text;
}

// A forwarding accessor whose recorded opcode is none of the calls keeps
// its calls undeleted and in place.
TEST(OuterReferenceHostileTest, UnknownForwardedOpcode)
{
    std::unique_ptr<Built> built = Make([](unsigned int accessor, unsigned int, unsigned int) {
        Bytes code;
        code.U1(0xb8).U2(accessor).U1(0xac);
        return code;
    });
    ClassFile* c = built->classFile.get();
    wxArrayString none;
    c->AddAccessor(wxT("access$000"), wxT("()I"),
                   new InvokeMethodAccessor(wxT("T"), 186, wxT("f"), wxT("()I"), none, wxT("I")));
    EXPECT_EQ("valuereturn(invokestatic T.access$000)\n", Reconstruct(*built));
}

} // namespace
