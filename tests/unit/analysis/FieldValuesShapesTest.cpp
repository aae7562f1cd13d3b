// Field renaming, field values and constructor clean-up over hand-made
// classes and trees: generated names, which references follow a renaming,
// the order rules of static values, what a constructor loses before
// super(), the line numbers of void returns, and hostile sizes and texts.
#include <chrono>
#include <functional>

#include "AccessorFixture.h"
#include "core/analysis/FieldNameGenerator.h"
#include "core/instruction/As.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/util/Scaling.h"

using namespace accessors;

namespace {

// Appends each value as one byte, so every element must already fit in 0..255; callers split
// two-byte constant-pool indexes themselves with >> 8 and & 0xff.
Bytes Code(std::initializer_list<unsigned int> bytes)
{
    Bytes code;
    for (unsigned int b : bytes)
        code.U1(b);
    return code;
}

// Serialises the writer's class, parses it back, caches method-reference signatures, then builds
// the instruction trees of every method. Each analysis in these tests therefore sees the same
// shape a loaded class would have.
std::unique_ptr<ClassFile> Read(ClassFileWriter& writer)
{
    std::unique_ptr<ClassFile> classFile(new ClassFile());
    ReadClassBytes(writer.Build(), classFile.get());
    ClassAnalysis::CacheMethodReferenceSignatures(classFile.get());
    PtrList<Instruction> unattached;
    // The list filled per method is dropped at the end of each pass; only what BuildInstructions
    // stores on the method itself survives.
    for (unsigned int i = 0; i < classFile->methods.size; i++) {
        List<Instruction*> all;
        InstructionBuilder::BuildInstructions(classFile.get(), classFile->methods.items[i], all, unattached);
    }
    return classFile;
}

// The reader takes the last Utf8 "Code" as the attribute name: the Code
// attributes of all methods share one entry.
struct Writer : ClassFileWriter {
    // Zero means no "Code" entry exists yet. The first CodeAttribute call adds it, and later calls
    // reuse the same index.
    unsigned int codeName = 0;

    Bytes CodeAttribute(const Bytes& code)
    {
        if (codeName == 0)
            codeName = Utf8("Code");
        // Every method built through this writer points at the single cached name entry. The
        // reader's choice of the last "Code" entry therefore always agrees with it.
        return Attribute(codeName, CodeBody(10, 10, code));
    }
};

// Lists the names of the fields in declaration order, one per line. Tests compare this text after
// renaming.
std::string FieldNames(ClassFile* c)
{
    std::string text;
    for (unsigned int i = 0; i < c->fields.size; i++)
        text += Utf8(c->constants.GetConstantUtf8(c->fields.items[i]->nameIndex)) + "\n";
    return text;
}

// Resolves a Fieldref through its class entry and its NameAndType to "Class.name". A test can then
// see which references a renaming rewrote and which it left alone.
std::string FieldrefName(ClassFile* c, unsigned int index)
{
    ConstantPool& pool = c->constants;
    ConstantFieldref* ref = pool.GetConstantFieldref(index);
    return Utf8(pool.GetConstantClassName(ref->classIndex)) + "." +
           Utf8(pool.GetConstantUtf8(pool.GetConstantNameAndType(ref->nameAndTypeIndex)->nameIndex));
}

TEST(FieldNameGeneratorTest, GeneratedNames)
{
    struct Row {
        const char* name;
        const char* descriptor;
        const char* expected;
    };
    // Each row gives a field name, a descriptor and the expected name. Rows show the rules: "[[I"
    // becomes Array2dOfInt, package segments are capitalised and joined ("Lp/Outer$Inner;" becomes
    // POuter$Inner, keeping $), type arguments add _of_ and _and_, and a wildcard * becomes X.
    const Row rows[] = {
        {"a", "I", "zqField_a_of_type_Int"},
        {"a", "Ljava/lang/String;", "zqField_a_of_type_JavaLangString"},
        {"a", "[[I", "zqField_a_of_type_Array2dOfInt"},
        {"a", "[J", "zqField_a_of_type_ArrayOfLong"},
        {"b", "Lp/Outer$Inner;", "zqField_b_of_type_POuter$Inner"},
        {"c", "Ljava/util/Map<Ljava/lang/String;[TT;>;", "zqField_c_of_type_JavaUtilMap_of_JavaLangString_and_ArrayOfT"},
        {"d", "Ljava/util/List<+Ljava/lang/Number;>;", "zqField_d_of_type_JavaUtilList_of__extends__JavaLangNumber"},
        {"e", "Ljava/util/List<*>;", "zqField_e_of_type_JavaUtilList_of_X"},
        {"f", "La<TT;>.b;", "zqField_f_of_type_A_of_T_B"},
        // Texts that begin no type, or end early, stop the name there.
        {"g", "", "zqField_g_of_type_"},
        {"h", "Q", "zqField_h_of_type_"},
        {"i", "La<#>;", "zqField_i_of_type_A_of_"},
        {"j", "La<", "zqField_j_of_type_A_of"},
        {"k", "[", "zqField_k_of_type_ArrayOf"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.descriptor);
        EXPECT_EQ(row.expected, Utf8(FieldNameGenerator::GenerateName(wxString::FromUTF8(row.name),
                                                                      wxString::FromUTF8(row.descriptor))));
    }
}

// Deeply nested type arguments end within the nesting bound.
TEST(FieldNameGeneratorTest, DeepArgumentsStop)
{
    std::string descriptor;
    // 10,000 repetitions make a 30,000-character descriptor that never closes. Asserting a name
    // under 10,000 characters proves the generator stops long before following every level.
    for (int i = 0; i < 10000; i++)
        descriptor += "La<";
    wxString name = FieldNameGenerator::GenerateName(wxT("x"), wxString::FromUTF8(descriptor.c_str()));
    EXPECT_LT(name.length(), 10000u);
    // A find result of 0 means the name starts with the expected prefix, so the first levels are
    // still rendered.
    EXPECT_EQ(0u, name.find(wxT("zqField_x_of_type_A_of_A_of")));
}

// Private xa:int and xb:String share "x"; private y:long shares "y" with a
// public y:int, which keeps its name. References follow exactly the fields
// renamed; a foreign class's name with two types is renamed, one with one
// type is not, and a NameAndType that a kept reference shares is not edited.
TEST(FieldRenamingTest, FieldsAndReferences)
{
    Writer writer;
    writer.SetClass("T");
    // This NameAndType is shared by T's x:int reference and P's x reference. The renaming of T.x
    // must not change P's reference through it.
    unsigned int xi = writer.NameAndType("x", "I");
    // The order matches `expected` below. It covers T's own fields (two x, two y, one z), O.w with
    // two types and P.x through the shared entry.
    unsigned int refs[] = {
        writer.FieldrefRef(writer.thisClass, xi),
        writer.FieldrefRef(writer.thisClass, writer.NameAndType("x", "Ljava/lang/String;")),
        writer.FieldrefRef(writer.thisClass, writer.NameAndType("y", "J")),
        writer.FieldrefRef(writer.thisClass, writer.NameAndType("y", "I")),
        writer.FieldrefRef(writer.thisClass, writer.NameAndType("z", "I")),
        writer.FieldrefRef(writer.Class("O"), writer.NameAndType("w", "I")),
        writer.FieldrefRef(writer.Class("O"), writer.NameAndType("w", "J")),
        writer.FieldrefRef(writer.Class("P"), xi),
    };
    // Access 0x0002 (private) on both x fields makes the pair eligible for renaming.
    writer.fields.push_back(writer.Member(0x0002, "x", "I"));
    writer.fields.push_back(writer.Member(0x0002, "x", "Ljava/lang/String;"));
    writer.fields.push_back(writer.Member(0x0002, "y", "J"));
    // The public y keeps its name, so only the private y:long takes a generated one.
    writer.fields.push_back(writer.Member(0x0001, "y", "I"));
    // z is unique in T, so it is never renamed.
    writer.fields.push_back(writer.Member(0x0000, "z", "I"));
    std::unique_ptr<ClassFile> c = Read(writer);
    ClassAnalysis::RenameDuplicateFields(c.get());
    ClassAnalysis::RenameDuplicateFieldReferences(c.get());
    EXPECT_EQ("zqField_x_of_type_Int\nzqField_x_of_type_JavaLangString\nzqField_y_of_type_Long\ny\nz\n",
              FieldNames(c.get()));
    const char* expected[] = {"T.zqField_x_of_type_Int", "T.zqField_x_of_type_JavaLangString",
                              "T.zqField_y_of_type_Long", "T.y", "T.z", "O.zqField_w_of_type_Int",
                              "O.zqField_w_of_type_Long", "P.x"};
    // Index 7 (P.x) stays "P.x". This shows the shared NameAndType was not edited for T's renamed
    // x:int.
    for (unsigned int i = 0; i < 8; i++)
        EXPECT_EQ(expected[i], FieldrefName(c.get(), refs[i]));
}

// Static values: leading assignments of this class's static fields in
// declaration order; a compiler's field anywhere among them.
TEST(StaticFieldValuesTest, Order)
{
    struct Row {
        const char* name;
        // Each entry in `assigned` adds one statement to <clinit>. A field name gives iconst_1
        // then putstatic of that field. "-" gives a call to other().
        std::vector<std::string> assigned;   // "-" for another statement
        const char* values;
        unsigned int left;                   // statements left, return included
    };
    // Worked cases: with {"a", "c", "b"}, a and c are increasing in declaration order and become
    // values. b would move before c, so its assignment stays. That leaves 2 statements: b's
    // putstatic and return.
    const Row rows[] = {
        {"in order", {"a", "b", "c"}, "a b c", 1},
        // b first, then a: a would move before b's assignment.
        {"out of order", {"b", "a"}, "b", 2},
        {"after another statement", {"-", "b", "a"}, "", 4},
        {"gap in the fields", {"a", "c", "b"}, "a c", 2},
        // The compiler declares $VALUES last and assigns it anywhere.
        {"compiler's field", {"$VALUES", "a", "b"}, "a b $VALUES", 1},
        {"twice", {"a", "a"}, "a", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Writer writer;
        writer.SetClass("T");
        // other() exists so that the invokestatic emitted for "-" resolves to a real method of T.
        writer.methods.push_back(writer.Member(0x0008, "other", "()V", {writer.CodeAttribute(Code({0xb1}))}));
        Bytes code;
        for (const std::string& field : row.assigned) {
            if (field == "-") {
                // The one-byte index after 0 assumes the Methodref index is below 256.
                code.Append(Code({0xb8, 0, writer.MethodrefRef(writer.thisClass, writer.NameAndType("other", "()V"))}));
                continue;
            }
            unsigned int ref = writer.FieldrefRef(writer.thisClass, writer.NameAndType(field, "I"));
            // 0x04 is iconst_1 and 0xb3 is putstatic with a two-byte pool index, so every value
            // found renders as iconst 1.
            code.Append(Code({0x04, 0xb3, ref >> 8, ref & 0xff}));
        }
        code.Append(Code({0xb1}));
        writer.methods.push_back(writer.Member(0x0008, "<clinit>", "()V", {writer.CodeAttribute(code)}));
        for (const char* field : {"a", "b", "c"})
            writer.fields.push_back(writer.Member(0x0008, field, "I"));
        // $VALUES carries the synthetic flag (0x1000) with static and final and is declared after
        // a, b and c. It is still accepted wherever it is assigned.
        writer.fields.push_back(writer.Member(0x1018, "$VALUES", "I"));
        std::unique_ptr<ClassFile> c = Read(writer);
        ClassAnalysis::ReconstructStaticFieldValues(c.get());
        std::string values;
        // Values are read in field declaration order, not assignment order, which is why the
        // compiler's-field row expects "a b $VALUES".
        for (unsigned int i = 0; i < c->fields.size; i++) {
            if (c->fields.items[i]->valueAndMethod != nullptr)
                values += (values.empty() ? "" : " ") + Utf8(c->constants.GetConstantUtf8(c->fields.items[i]->nameIndex));
        }
        EXPECT_EQ(row.values, values);
        // The statement count includes the final return, so a row where every assignment moves
        // expects 1.
        EXPECT_EQ(row.left, c->staticInitializer->statements.count);
    }
}

// A static initializer that failed gives nothing.
TEST(StaticFieldValuesTest, FailedInitializer)
{
    Writer writer;
    writer.SetClass("T");
    unsigned int ref = writer.FieldrefRef(writer.thisClass, writer.NameAndType("a", "I"));
    writer.methods.push_back(
        writer.Member(0x0008, "<clinit>", "()V", {writer.CodeAttribute(Code({0x04, 0xb3, 0, ref, 0xb1}))}));
    writer.fields.push_back(writer.Member(0x0008, "a", "I"));
    std::unique_ptr<ClassFile> c = Read(writer);
    // The flag is set after reading, so the code itself is sound. The pass must still refuse to
    // take values from an initializer marked as failed.
    c->staticInitializer->containsError = 1;
    ClassAnalysis::ReconstructStaticFieldValues(c.get());
    EXPECT_EQ(nullptr, c->fields.items[0]->valueAndMethod);
    // Both statements remain, so nothing was moved out.
    EXPECT_EQ(2u, c->staticInitializer->statements.count);
}

// What a constructor loses before super(): stores into this; a super()
// without arguments (two for an enum). Anything else stays.
TEST(CleanUpConstructorTest, Statements)
{
    struct Row {
        const char* name;
        bool isEnum;
        const char* descriptor;
        // Builds the constructor body from the writer and the Fieldref index of f, so each row can
        // add its own pool entries.
        std::function<Bytes(ClassFileWriter&, unsigned int field)> code;
        const char* left;
        // Expected superConstructorParameterCount after clean-up: 1 when a super(int) call stays,
        // 2 for the enum's super(name, ordinal), otherwise 0.
        int superCount;
    };
    // Emits aload_0 and invokespecial of the superclass's no-argument <init>, the call
    // CleanUpConstructor drops.
    auto super0 = [](ClassFileWriter& w) {
        unsigned int m = w.MethodrefRef(w.superClass, w.NameAndType("<init>", "()V"));
        return Code({0x2a, 0xb7, m >> 8, m & 0xff});
    };
    // Only stores into this and an argument-free super() (two arguments for an enum) are removed.
    // A static call, a store into aload 1, a super(int) and this(...) all stay, although a store
    // into this before this(...) still goes.
    const Row rows[] = {
        {"store before super()", false, "(I)V",
         [&](ClassFileWriter& w, unsigned int f) { return Code({0x2a, 0x1b, 0xb5, 0, f}).Append(super0(w)).Append(Code({0xb1})); },
         "return\n", 0},
        {"call before super()", false, "()V",
         [&](ClassFileWriter& w, unsigned int) {
             unsigned int m = w.MethodrefRef(w.thisClass, w.NameAndType("s", "()V"));
             return Code({0xb8, 0, m}).Append(super0(w)).Append(Code({0xb1}));
         },
         "invokestatic T.s\ninvokespecial Object.<init>(aload 0)\nreturn\n", 0},
        {"store into another object", false, "(LT;)V",
         [&](ClassFileWriter& w, unsigned int f) { return Code({0x2b, 0x2b, 0xb5, 0, f}).Append(super0(w)).Append(Code({0xb1})); },
         "putfield T.f(aload 1, aload 1)\ninvokespecial Object.<init>(aload 0)\nreturn\n", 0},
        {"super with an argument", false, "(I)V",
         [](ClassFileWriter& w, unsigned int) {
             unsigned int m = w.MethodrefRef(w.superClass, w.NameAndType("<init>", "(I)V"));
             return Code({0x2a, 0x1b, 0xb7, 0, m, 0xb1});
         },
         "invokespecial Object.<init>(aload 0, iload 1)\nreturn\n", 1},
        {"enum super(name, ordinal)", true, "(Ljava/lang/String;I)V",
         [](ClassFileWriter& w, unsigned int) {
             unsigned int m = w.MethodrefRef(w.superClass, w.NameAndType("<init>", "(Ljava/lang/String;I)V"));
             return Code({0x2a, 0x2b, 0x1c, 0xb7, 0, m, 0xb1});
         },
         "return\n", 2},
        {"this(...)", false, "(I)V",
         [](ClassFileWriter& w, unsigned int f) {
             unsigned int m = w.MethodrefRef(w.thisClass, w.NameAndType("<init>", "()V"));
             return Code({0x2a, 0x1b, 0xb5, 0, f, 0x2a, 0xb7, 0, m, 0xb1});
         },
         "invokespecial T.<init>(aload 0)\nreturn\n", 0},
        {"no constructor call", false, "(I)V",
         [](ClassFileWriter&, unsigned int f) { return Code({0x2a, 0x1b, 0xb5, 0, f, 0xb1}); }, "return\n", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Writer writer;
        writer.SetClass("T", row.isEnum ? "java/lang/Enum" : "java/lang/Object");
        // 0x4000 is the enum access flag; together with the java/lang/Enum superclass it selects
        // the enum case.
        if (row.isEnum)
            writer.accessFlags |= 0x4000;
        // The "store into another object" row stores parameter 1 (a T) into f, so f must be typed
        // LT; there; all other rows use int.
        const char* fieldType = std::string(row.descriptor) == "(LT;)V" ? "LT;" : "I";
        unsigned int field = writer.FieldrefRef(writer.thisClass, writer.NameAndType("f", fieldType));
        Bytes code = row.code(writer, field);
        // f is final (0x0010).
        writer.fields.push_back(writer.Member(0x0010, "f", fieldType));
        writer.methods.push_back(writer.Member(0x0000, "<init>", row.descriptor, {writer.CodeAttribute(code)}));
        std::unique_ptr<ClassFile> c = Read(writer);
        Method* m = c->methods.items[0];
        // Stops the row if the bytes did not build cleanly, so a failure below points at the
        // clean-up and not at the test's code.
        ASSERT_EQ(0, m->containsError);
        ClassAnalysis::CleanUpConstructor(c.get(), m);
        EXPECT_EQ(row.left, Render(c.get(), m->statements));
        // Checks the recorded count separately, because the super() call itself no longer shows in
        // the rendered statements.
        EXPECT_EQ(row.superCount, m->superConstructorParameterCount);
    }
}

// A field stored before and after super() keeps its store after super():
// the one before is the constructor's clean-up, not an initialiser.
TEST(InstanceFieldValuesTest, StoreBeforeAndAfterSuper)
{
    Writer writer;
    writer.SetClass("T");
    unsigned int f = writer.FieldrefRef(writer.thisClass, writer.NameAndType("f", "I"));
    unsigned int init = writer.MethodrefRef(writer.superClass, writer.NameAndType("<init>", "()V"));
    writer.fields.push_back(writer.Member(0x0000, "f", "I"));
    // Both constructors get identical bodies, so f = 2 after super() is common to all constructors
    // and can become the declared value.
    for (int i = 0; i < 2; i++) {
        // f = 1; super(); f = 2;
        Bytes code = Code({0x2a, 0x04, 0xb5, 0, f, 0x2a, 0xb7, 0, init, 0x2a, 0x05, 0xb5, 0, f, 0xb1});
        // Different descriptors keep the two constructors distinct methods of the same body.
        writer.methods.push_back(writer.Member(0x0000, "<init>", i == 0 ? "()V" : "(J)V", {writer.CodeAttribute(code)}));
    }
    std::unique_ptr<ClassFile> c = Read(writer);
    ClassAnalysis::ReconstructInstanceFieldValues(c.get());
    ASSERT_NE(nullptr, c->fields.items[0]->valueAndMethod);
    // The value comes from the store after super(). The store of 1 before it is not an
    // initialiser.
    EXPECT_EQ("iconst 2", Render(c->constants, c->fields.items[0]->valueAndMethod->value));
    for (unsigned int i = 0; i < 2; i++) {
        Method* m = c->methods.items[i];
        // The value pass has removed only f = 2. The store before super() and the call remain
        // until CleanUpConstructor runs.
        EXPECT_EQ("putfield T.f(aload 0, iconst 1)\ninvokespecial Object.<init>(aload 0)\nreturn\n",
                  Render(c.get(), m->statements));
        ClassAnalysis::CleanUpConstructor(c.get(), m);
        EXPECT_EQ("return\n", Render(c.get(), m->statements));
    }
}

// Thousands of fields assigned in a constructor and in the static
// initializer: every one becomes a value, in bounded time.
TEST(InstanceFieldValuesTest, ThirteenThousandFields)
{
    // 13,000 fields against 6,500.
    auto run = [](unsigned int count) {
        // Half the fields are static, assigned in <clinit>, and half are instance fields, assigned
        // in <init> after super(). Every field gets exactly one assignment of iconst_1.
        Writer writer;
        writer.SetClass("T");
        unsigned int init = writer.MethodrefRef(writer.superClass, writer.NameAndType("<init>", "()V"));
        Bytes constructor = Code({0x2a, 0xb7, init >> 8, init & 0xff});
        Bytes initializer;
        // One pool entry per text keeps the pool below 65536 entries.
        unsigned int type = writer.Utf8("I");
        for (unsigned int i = 0; i < count; i++) {
            unsigned int name = writer.Utf8("f" + std::to_string(i));
            // Odd indexes are static. With count 6,500 that gives 3,250 static fields and 3,250
            // instance fields.
            bool isStatic = i % 2 == 1;
            unsigned int ref = writer.FieldrefRef(writer.thisClass, writer.NameAndTypeRef(name, type));
            writer.fields.push_back(Bytes().U2(isStatic ? 0x0008 : 0x0000).U2(name).U2(type).U2(0));
            if (isStatic)
                initializer.Append(Code({0x04, 0xb3, ref >> 8, ref & 0xff}));
            else
                constructor.Append(Code({0x2a, 0x04, 0xb5, ref >> 8, ref & 0xff}));
        }
        constructor.Append(Code({0xb1}));
        initializer.Append(Code({0xb1}));
        writer.methods.push_back(writer.Member(0x0000, "<init>", "()V", {writer.CodeAttribute(constructor)}));
        writer.methods.push_back(writer.Member(0x0008, "<clinit>", "()V", {writer.CodeAttribute(initializer)}));
        std::unique_ptr<ClassFile> c = Read(writer);
        auto start = std::chrono::steady_clock::now();
        // Only the analyses are timed. ThreadSeconds gives the cost that GrowsLinearly compares
        // between sizes, while the wall-clock bound below caps each run.
        double cost = ThreadSeconds([&] {
            ClassAnalysis::RenameDuplicateFields(c.get());
            ClassAnalysis::RenameDuplicateFieldReferences(c.get());
            ClassAnalysis::ReconstructStaticFieldValues(c.get());
            ClassAnalysis::ReconstructInstanceFieldValues(c.get());
            ClassAnalysis::CleanUpConstructor(c.get(), c->methods.items[0]);
        });
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_LT(seconds, 5.0);
        unsigned int withValues = 0;
        for (unsigned int i = 0; i < c->fields.size; i++)
            withValues += c->fields.items[i]->valueAndMethod != nullptr ? 1 : 0;
        // Every field, static or not, must have received a value.
        EXPECT_EQ(count, withValues);
        // Once each assignment has moved into a value, both the constructor and the static
        // initializer are left with only their return.
        EXPECT_EQ("return\n", Render(c.get(), c->methods.items[0]->statements));
        EXPECT_EQ("return\n", Render(c.get(), c->methods.items[1]->statements));
        return cost;
    };
    // The run is measured at 6,500 and at the larger size named above, and the cost must grow no
    // faster than linearly.
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(run, 6500)));
}

// Void returns: trailing ones go (inside a label the label stays), and one
// whose line comes after the line of what follows it loses its line.
TEST(ReturnLinesTest, TrailingReturn)
{
    struct Row {
        const char* name;
        // Fills the method's statements with the shape under test. The offsets and line numbers of
        // the nodes play no part in the trailing-return rule.
        std::function<void(PtrList<Instruction>&)> make;
        const char* expected;
    };
    // A bare trailing return is dropped, so the list becomes empty. A value return stays. A label
    // ending the body stays but loses its return. An empty list stays empty.
    const Row rows[] = {
        {"return", [](PtrList<Instruction>& s) { s.Add(new Return(Opcodes::RETURN, 0, 3)); }, ""},
        {"value return",
         [](PtrList<Instruction>& s) {
             s.Add(new ReturnInstruction(Opcodes::VALUERETURN, 1, 3, new IConst(Opcodes::ICONST, 0, 3, 1)));
         },
         "valuereturn(iconst 1)\n"},
        {"label", [](PtrList<Instruction>& s) { s.Add(new FastLabel(Opcodes::LABEL, 5, 3, new Return(Opcodes::RETURN, 5, 3))); },
         "label\n"},
        {"empty", [](PtrList<Instruction>&) {}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A bare method holds only the statements built here, so RemoveTrailingReturn runs without
        // any class or code.
        Method method(0, 0, 0);
        row.make(method.statements);
        ClassAnalysis::RemoveTrailingReturn(&method);
        // An empty pool is enough because none of these nodes renders a constant.
        ConstantPool pool;
        std::string text;
        for (unsigned int i = 0; i < method.statements.count; i++)
            text += Render(pool, method.statements.Get(i)) + "\n";
        EXPECT_EQ(row.expected, text);
        if (std::string(row.name) == "label") {
            // The label itself is kept; only the return it wrapped is removed, leaving its
            // instruction null.
            EXPECT_EQ(nullptr, As<FastLabel>(method.statements.Get(0))->instruction);
        }
    }
}

TEST(ReturnLinesTest, OutOfOrderReturns)
{
    // if (...) { a; return; /* line 9 */ } else { return; /* line 2 */ }
    // switch: case 1: return /* 8 */; case 2: b /* 6 */;
    // try { return /* 7 */; } catch { c /* 5 */; }
    // d /* 6 */
    PtrList<Instruction> statements;
    // The NOP-coded Return nodes are ordinary statements with a line: a on 3, case 2's b on 6, the
    // catch's c on 5 and the trailing d on 6.
    FastTest2Lists* ifElse = new FastTest2Lists(Opcodes::IFTHENELSE, 1, 2, 1, nullptr);
    Return* thenReturn = new Return(Opcodes::RETURN, 2, 9);
    Return* elseReturn = new Return(Opcodes::RETURN, 3, 2);
    ifElse->instructions.Add(new Return(Opcodes::NOP, 1, 3));
    ifElse->instructions.Add(thenReturn);
    ifElse->elseInstructions.Add(elseReturn);
    statements.Add(ifElse);
    FastSwitch* switchStatement = new FastSwitch(Opcodes::SWITCH, 4, 3, 1, nullptr);
    FastSwitchPair* case1 = new FastSwitchPair(0, 1, 4);
    Return* caseReturn = new Return(Opcodes::RETURN, 4, 8);
    case1->instructions.Add(caseReturn);
    FastSwitchPair* case2 = new FastSwitchPair(0, 2, 5);
    case2->instructions.Add(new Return(Opcodes::NOP, 5, 6));
    switchStatement->pairs.Add(case1);
    switchStatement->pairs.Add(case2);
    statements.Add(switchStatement);
    FastTry* tryStatement = new FastTry(Opcodes::TRY, 6, 4, 1);
    Return* tryReturn = new Return(Opcodes::RETURN, 6, 7);
    tryStatement->instructions.Add(tryReturn);
    FastCatch* handler = new FastCatch(7, 7, 0, 1, 8);
    handler->instructions.Add(new Return(Opcodes::NOP, 7, 5));
    tryStatement->catches.Add(handler);
    statements.Add(tryStatement);
    statements.Add(new Return(Opcodes::NOP, 8, 6));
    // Each void return is compared with the line of the statement that follows it in the flattened
    // order. A return whose line is later, such as then 9 against the switch's 3, has its line
    // cleared to 0.
    ClassAnalysis::NormalizeReturnLineNumbers(statements, 6);
    EXPECT_EQ(0, thenReturn->lineNumber);   // 9 before the switch on line 3
    // else's 2 is not after the switch's 3, so it keeps its line.
    EXPECT_EQ(2, elseReturn->lineNumber);   // 2 before the switch on line 3
    EXPECT_EQ(0, caseReturn->lineNumber);   // 8 before case 2 on line 6
    EXPECT_EQ(0, tryReturn->lineNumber);    // 7 before the catch on line 5
    // Frees the whole tree, including the returns the checks above read.
    Instruction::DeleteAll(statements);
}

} // namespace
