// The accessor recognisers over hand-made bodies: each compiler's shapes,
// and the near misses that must stay methods (a stored or forwarded value
// that is not the parameter, arguments out of order, a receiver that is not
// the first parameter, a field of another class, a super call).
#include <functional>

#include "AccessorFixture.h"
#include "support/classfile/ClassFileWriter.h"

using namespace accessors;

namespace {

struct Pool {
    unsigned int x;       // T.x:I
    unsigned int l;       // T.l:J
    unsigned int b;       // T.b:B
    unsigned int z;       // T.z:Z
    unsigned int other;   // O.x:I
    unsigned int foo;     // static T.foo(I)I
    unsigned int foo2;    // static T.foo2(II)I
    unsigned int bar;     // static T.bar(JI)I
    unsigned int priv;    // T.priv(I)I
    unsigned int hash;    // Object.hashCode()I
    unsigned int afterLong;
    unsigned int utf8;
};

// Reads a class T with one method "access$0" of the descriptor and code,
// builds it and tries the recognisers in the pipeline's order: the name of
// the one that registered it, "none", or "throws" for the program's
// exception.
std::string Recognised(const std::string& descriptor, const std::function<Bytes(const Pool&)>& code)
{
    ClassFileWriter writer;
    writer.SetClass("T");
    Pool pool;
    pool.x = writer.FieldrefRef(writer.thisClass, writer.NameAndType("x", "I"));
    pool.l = writer.FieldrefRef(writer.thisClass, writer.NameAndType("l", "J"));
    pool.b = writer.FieldrefRef(writer.thisClass, writer.NameAndType("b", "B"));
    pool.z = writer.FieldrefRef(writer.thisClass, writer.NameAndType("z", "Z"));
    pool.other = writer.FieldrefRef(writer.Class("O"), writer.NameAndType("x", "I"));
    pool.foo = writer.MethodrefRef(writer.thisClass, writer.NameAndType("foo", "(I)I"));
    pool.foo2 = writer.MethodrefRef(writer.thisClass, writer.NameAndType("foo2", "(II)I"));
    pool.bar = writer.MethodrefRef(writer.thisClass, writer.NameAndType("bar", "(JI)I"));
    pool.priv = writer.MethodrefRef(writer.thisClass, writer.NameAndType("priv", "(I)I"));
    pool.hash = writer.MethodrefRef(writer.Class("java/lang/Object"), writer.NameAndType("hashCode", "()I"));
    pool.afterLong = writer.Long(5) + 1;
    pool.utf8 = writer.Utf8("u");
    writer.methods.push_back(writer.Member(0x1008, "access$0", descriptor,
                                           {writer.Attribute("Code", writer.CodeBody(10, 10, code(pool)))}));
    std::unique_ptr<ClassFile> classFile(new ClassFile());
    ReadClassBytes(writer.Build(), classFile.get());
    ClassAnalysis::CacheMethodReferenceSignatures(classFile.get());
    Method* method = classFile->methods.Get(0);
    List<Instruction*> all;
    PtrList<Instruction> unattached;
    InstructionBuilder::BuildInstructions(classFile.get(), method, all, unattached);
    const char* names[] = {"GetStatic", "PutStatic", "GetField", "PutField", "InvokeMethod", "FieldOperation"};
    bool (*recognisers[])(ClassFile*, Method*) = {
        ClassAnalysis::RecognizeGetStaticAccessor, ClassAnalysis::RecognizePutStaticAccessor,
        ClassAnalysis::RecognizeGetFieldAccessor, ClassAnalysis::RecognizePutFieldAccessor,
        ClassAnalysis::RecognizeInvokeMethodAccessor, ClassAnalysis::RecognizeFieldOperationAccessor};
    try {
        for (int i = 0; i < 6; i++) {
            if (recognisers[i](classFile.get(), method)) {
                EXPECT_NE(nullptr, classFile->accessors.Find(wxT("access$0")));
                return names[i];
            }
        }
    } catch (Exception* e) {
        delete e;
        return "throws";
    }
    EXPECT_EQ(nullptr, classFile->accessors.Find(wxT("access$0")));
    return "none";
}

Bytes Code(std::initializer_list<unsigned int> bytes)
{
    Bytes code;
    for (unsigned int b : bytes)
        code.U1(b);
    return code;
}

TEST(AccessorShapesTest, Recognisers)
{
    struct Row {
        const char* name;
        const char* descriptor;
        std::function<Bytes(const Pool&)> code;
        const char* expected;
    };
    const Row rows[] = {
        // getstatic x; ireturn
        {"static getter", "()I", [](const Pool& p) { return Code({0xb2, 0, p.x, 0xac}); }, "GetStatic"},
        {"static getter with a parameter", "(I)I", [](const Pool& p) { return Code({0xb2, 0, p.x, 0xac}); },
         "none"},
        {"static getter of another class", "()I", [](const Pool& p) { return Code({0xb2, 0, p.other, 0xac}); },
         "none"},
        // iload_0; putstatic x; return (ecj)
        {"static setter", "(I)V", [](const Pool& p) { return Code({0x1a, 0xb3, 0, p.x, 0xb1}); }, "PutStatic"},
        // iload_0; dup; putstatic x; ireturn (javac)
        {"static setter returning the value", "(I)I",
         [](const Pool& p) { return Code({0x1a, 0x59, 0xb3, 0, p.x, 0xac}); }, "PutStatic"},
        // lload_0; dup2; putstatic l; lreturn
        {"long static setter returning the value", "(J)J",
         [](const Pool& p) { return Code({0x1e, 0x5c, 0xb3, 0, p.l, 0xad}); }, "PutStatic"},
        {"static setter of a constant", "(I)V", [](const Pool& p) { return Code({0x04, 0xb3, 0, p.x, 0xb1}); },
         "none"},
        // aload_0; getfield x; ireturn
        {"getter", "(LT;)I", [](const Pool& p) { return Code({0x2a, 0xb4, 0, p.x, 0xac}); }, "GetField"},
        {"getter on the second parameter", "(ILT;)I", [](const Pool& p) { return Code({0x2b, 0xb4, 0, p.x, 0xac}); },
         "none"},
        // aload_0; iload_1; putfield x; return (ecj)
        {"setter", "(LT;I)V", [](const Pool& p) { return Code({0x2a, 0x1b, 0xb5, 0, p.x, 0xb1}); }, "PutField"},
        // aload_0; iload_1; dup_x1; putfield x; ireturn (javac)
        {"setter returning the value", "(LT;I)I",
         [](const Pool& p) { return Code({0x2a, 0x1b, 0x5a, 0xb5, 0, p.x, 0xac}); }, "PutField"},
        {"setter of the receiver's slot into another object", "(ILT;)V",
         [](const Pool& p) { return Code({0x2b, 0x1a, 0xb5, 0, p.x, 0xb1}); }, "none"},
        {"setter of a doubled value", "(LT;I)V",
         [](const Pool& p) { return Code({0x2a, 0x1b, 0x05, 0x68, 0xb5, 0, p.x, 0xb1}); }, "none"},
        // iload_0; invokestatic foo; ireturn
        {"static forwarder", "(I)I", [](const Pool& p) { return Code({0x1a, 0xb8, 0, p.foo, 0xac}); },
         "InvokeMethod"},
        // return foo(a * 2) is no forwarder
        {"static forwarder of a computed value", "(I)I",
         [](const Pool& p) { return Code({0x1a, 0x05, 0x68, 0xb8, 0, p.foo, 0xac}); }, "none"},
        {"static forwarder with swapped arguments", "(II)I",
         [](const Pool& p) { return Code({0x1b, 0x1a, 0xb8, 0, p.foo2, 0xac}); }, "none"},
        {"static forwarder missing a parameter", "(II)I",
         [](const Pool& p) { return Code({0x1a, 0xb8, 0, p.foo, 0xac}); }, "none"},
        // lload_0; iload_2; invokestatic bar(JI)I
        {"static forwarder after a long", "(JI)I",
         [](const Pool& p) { return Code({0x1e, 0x1c, 0xb8, 0, p.bar, 0xac}); }, "InvokeMethod"},
        {"static forwarder reading a long's second slot", "(JI)I",
         [](const Pool& p) { return Code({0x1e, 0x1b, 0xb8, 0, p.bar, 0xac}); }, "none"},
        // aload_0; iload_1; invokespecial priv; ireturn
        {"private method forwarder", "(LT;I)I",
         [](const Pool& p) { return Code({0x2a, 0x1b, 0xb7, 0, p.priv, 0xac}); }, "InvokeMethod"},
        // Outer.super.hashCode(): the call keeps its invokespecial.
        {"super call forwarder", "(LT;)I", [](const Pool& p) { return Code({0x2a, 0xb7, 0, p.hash, 0xac}); },
         "InvokeMethod"},
        {"virtual call on the second parameter", "(ILT;)I",
         [](const Pool& p) { return Code({0x2b, 0xb6, 0, p.hash, 0xac}); }, "none"},
        // javac's steps and compound assignments (static and instance).
        // getstatic x; dup; iconst_1; iadd; putstatic x; ireturn   (x++)
        {"static postfix step", "()I",
         [](const Pool& p) { return Code({0xb2, 0, p.x, 0x59, 0x04, 0x60, 0xb3, 0, p.x, 0xac}); }, "FieldOperation"},
        // getstatic x; iconst_1; isub; dup; putstatic x; ireturn   (--x)
        {"static prefix step", "()I",
         [](const Pool& p) { return Code({0xb2, 0, p.x, 0x04, 0x64, 0x59, 0xb3, 0, p.x, 0xac}); }, "FieldOperation"},
        // getstatic l; dup2; lconst_1; lsub; putstatic l; lreturn   (l--)
        {"long postfix step", "()J",
         [](const Pool& p) { return Code({0xb2, 0, p.l, 0x5c, 0x0a, 0x65, 0xb3, 0, p.l, 0xad}); }, "FieldOperation"},
        // getstatic x; iload_0; imul; dup; putstatic x; ireturn   (x *= v)
        {"static compound", "(I)I",
         [](const Pool& p) { return Code({0xb2, 0, p.x, 0x1a, 0x68, 0x59, 0xb3, 0, p.x, 0xac}); }, "FieldOperation"},
        // getstatic l; iload_0; lshl; dup2; putstatic l; lreturn   (l <<= n)
        {"long shift by an int", "(I)J",
         [](const Pool& p) { return Code({0xb2, 0, p.l, 0x1a, 0x79, 0x5c, 0xb3, 0, p.l, 0xad}); }, "FieldOperation"},
        // aload_0; dup; getfield x; dup_x1; iconst_1; iadd; putfield x; ireturn   (o.x++)
        {"instance postfix step", "(LT;)I",
         [](const Pool& p) { return Code({0x2a, 0x59, 0xb4, 0, p.x, 0x5a, 0x04, 0x60, 0xb5, 0, p.x, 0xac}); },
         "FieldOperation"},
        // aload_0; dup; getfield x; iload_1; ixor; dup_x1; putfield x; ireturn   (o.x ^= v)
        {"instance compound", "(LT;I)I",
         [](const Pool& p) { return Code({0x2a, 0x59, 0xb4, 0, p.x, 0x1b, 0x82, 0x5a, 0xb5, 0, p.x, 0xac}); },
         "FieldOperation"},
        // aload_0; dup; getfield b; dup_x1; iconst_1; iadd; i2b; putfield b; ireturn   (o.b++)
        {"byte postfix step", "(LT;)B",
         [](const Pool& p) {
             return Code({0x2a, 0x59, 0xb4, 0, p.b, 0x5a, 0x04, 0x60, 0x91, 0xb5, 0, p.b, 0xac});
         },
         "FieldOperation"},
        {"byte step without its narrowing", "(LT;)B",
         [](const Pool& p) { return Code({0x2a, 0x59, 0xb4, 0, p.b, 0x5a, 0x04, 0x60, 0xb5, 0, p.b, 0xac}); },
         "none"},
        // javac's &=, |= and ^= on a boolean field take an int and narrow to a byte.
        // aload_0; dup; getfield z; iload_1; ior; i2b; dup_x1; putfield z; ireturn   (o.z |= v)
        {"boolean compound", "(LT;I)Z",
         [](const Pool& p) {
             return Code({0x2a, 0x59, 0xb4, 0, p.z, 0x1b, 0x80, 0x91, 0x5a, 0xb5, 0, p.z, 0xac});
         },
         "FieldOperation"},
        // getstatic z; iload_0; ixor; i2b; dup; putstatic z; ireturn   (z ^= v)
        {"static boolean compound", "(I)Z",
         [](const Pool& p) { return Code({0xb2, 0, p.z, 0x1a, 0x82, 0x91, 0x59, 0xb3, 0, p.z, 0xac}); },
         "FieldOperation"},
        {"boolean compound without its narrowing", "(I)Z",
         [](const Pool& p) { return Code({0xb2, 0, p.z, 0x1a, 0x82, 0x59, 0xb3, 0, p.z, 0xac}); }, "none"},
        {"boolean compound narrowing to a char", "(I)Z",
         [](const Pool& p) { return Code({0xb2, 0, p.z, 0x1a, 0x82, 0x92, 0x59, 0xb3, 0, p.z, 0xac}); }, "none"},
        {"boolean compound taking a boolean", "(Z)Z",
         [](const Pool& p) { return Code({0xb2, 0, p.z, 0x1a, 0x82, 0x91, 0x59, 0xb3, 0, p.z, 0xac}); }, "none"},
        {"boolean addition", "(I)Z",
         [](const Pool& p) { return Code({0xb2, 0, p.z, 0x1a, 0x60, 0x91, 0x59, 0xb3, 0, p.z, 0xac}); }, "none"},
        {"boolean step", "()Z",
         [](const Pool& p) { return Code({0xb2, 0, p.z, 0x59, 0x04, 0x60, 0x91, 0xb3, 0, p.z, 0xac}); }, "none"},
        {"step by two", "()I",
         [](const Pool& p) { return Code({0xb2, 0, p.x, 0x59, 0x05, 0x60, 0xb3, 0, p.x, 0xac}); }, "none"},
        {"step multiplying by one", "()I",
         [](const Pool& p) { return Code({0xb2, 0, p.x, 0x59, 0x04, 0x68, 0xb3, 0, p.x, 0xac}); }, "none"},
        {"step stored into another class's field", "()I",
         [](const Pool& p) { return Code({0xb2, 0, p.x, 0x59, 0x04, 0x60, 0xb3, 0, p.other, 0xac}); }, "none"},
        {"step of another class's field", "()I",
         [](const Pool& p) { return Code({0xb2, 0, p.other, 0x59, 0x04, 0x60, 0xb3, 0, p.other, 0xac}); }, "none"},
        {"step returning nothing", "()V",
         [](const Pool& p) { return Code({0xb2, 0, p.x, 0x04, 0x60, 0xb3, 0, p.x, 0xb1}); }, "none"},
        // The operand is a constant, not the parameter.
        {"compound of a constant", "(I)I",
         [](const Pool& p) { return Code({0xb2, 0, p.x, 0x05, 0x60, 0x59, 0xb3, 0, p.x, 0xac}); }, "none"},
        // aload_0; dup; getfield x; i2l; lload_1; ladd; l2i; dup_x1; putfield x; ireturn   (o.x += long)
        {"compound through a widening", "(LT;J)I",
         [](const Pool& p) {
             return Code({0x2a, 0x59, 0xb4, 0, p.x, 0x85, 0x1f, 0x61, 0x88, 0x5a, 0xb5, 0, p.x, 0xac});
         },
         "none"},
        {"instance step on the second parameter", "(ILT;)I",
         [](const Pool& p) { return Code({0x2b, 0x59, 0xb4, 0, p.x, 0x5a, 0x04, 0x60, 0xb5, 0, p.x, 0xac}); },
         "none"},
        // Hostile pool references: entry 0, a Long's second slot, a Utf8.
        {"getter of entry 0", "()I", [](const Pool&) { return Code({0xb2, 0, 0, 0xac}); }, "throws"},
        {"getter of a Long's second slot", "()I", [](const Pool& p) { return Code({0xb2, 0, p.afterLong, 0xac}); },
         "throws"},
        {"getter of a Utf8", "()I", [](const Pool& p) { return Code({0xb2, 0, p.utf8, 0xac}); }, "throws"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.expected, Recognised(row.descriptor, row.code));
    }
}

} // namespace
