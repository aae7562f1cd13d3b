// Accessors and outer references over javac and ecj output: which
// "access$" methods are recognised, and what the nested classes' methods
// read once the outer references are rebuilt.
#include "AccessorFixture.h"

using namespace accessors;

namespace {

const char* const ALL[] = {"g", "nog", "ecj"};

// Every compiler's accessor methods of Acc and its nested classes. A body
// that computes more than a field access or a call (javac's compound
// assignment and increment) is no accessor.
TEST(AccessorFixtureTest, RecognisedAccessors)
{
    struct Row {
        const char* variant;
        const char* recognized;
        const char* rejected;
    };
    const char* javac = "Acc.access$000()I\n"
                        "Acc.access$100(LAcc;)I\n"
                        "Acc.access$002(I)I\n"
                        "Acc.access$102(LAcc;I)I\n"
                        "Acc.access$202(J)J\n"
                        "Acc.access$302(LAcc;J)J\n"
                        "Acc.access$200()J\n"
                        "Acc.access$300(LAcc;)J\n"
                        "Acc.access$400()V\n"
                        "Acc.access$500(I)I\n"
                        "Acc.access$600(LAcc;IJ)I\n"
                        "Node.access$700(LAcc$Node;)LAcc$Node;\n"
                        "Node.access$800(LAcc$Node;)I\n";
    const Row rows[] = {
        {"g", javac, "Acc.access$112(LAcc;I)I\nAcc.access$008()I\n"},
        {"nog", javac, "Acc.access$112(LAcc;I)I\nAcc.access$008()I\n"},
        {"ecj",
         "Acc.access$0(LAcc;)I\n"
         "Acc.access$1()I\n"
         "Acc.access$2(I)V\n"
         "Acc.access$3(LAcc;I)V\n"
         "Acc.access$4(J)V\n"
         "Acc.access$5(LAcc;J)V\n"
         "Acc.access$6()J\n"
         "Acc.access$7(LAcc;)J\n"
         "Acc.access$8()V\n"
         "Acc.access$9(I)I\n"
         "Acc.access$10(LAcc;IJ)I\n"
         "Inner.access$0(LAcc$Inner;)LAcc;\n"
         "Node.access$0(LAcc$Node;)LAcc$Node;\n"
         "Node.access$1(LAcc$Node;)I\n",
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.variant);
        std::unique_ptr<Loaded> loaded = Load("Acc", row.variant);
        EXPECT_EQ(row.recognized, loaded->recognized);
        EXPECT_EQ(row.rejected, loaded->rejected);
    }
}

// The registered accessors of one method, as the map holds them.
TEST(AccessorFixtureTest, RegisteredValues)
{
    std::unique_ptr<Loaded> loaded = Load("Acc", "g");
    ClassFile* acc = loaded->Get("Acc");
    auto find = [&](const char* name, const char* descriptor) -> Accessor* {
        auto byName = acc->accessors.Find(wxString::FromUTF8(name));
        if (byName == nullptr)
            return nullptr;
        auto byDescriptor = byName->value->Find(wxString::FromUTF8(descriptor));
        return byDescriptor == nullptr ? nullptr : byDescriptor->value;
    };
    Accessor* put = find("access$302", "(LAcc;J)J");
    ASSERT_NE(nullptr, put);
    ASSERT_EQ(Accessor::PUT_FIELD, put->type);
    FieldAccessor* field = static_cast<FieldAccessor*>(put);
    EXPECT_EQ("Acc", Utf8(field->className));
    EXPECT_EQ("y", Utf8(field->fieldName));
    EXPECT_EQ("J", Utf8(field->fieldDescriptor));

    Accessor* call = find("access$600", "(LAcc;IJ)I");
    ASSERT_NE(nullptr, call);
    ASSERT_EQ(Accessor::INVOKE_METHOD, call->type);
    InvokeMethodAccessor* forward = static_cast<InvokeMethodAccessor*>(call);
    EXPECT_EQ(Opcodes::INVOKESPECIAL, forward->invokeOpcode);
    EXPECT_EQ("mix", Utf8(forward->methodName));
    EXPECT_EQ("(IJ)I", Utf8(forward->methodDescriptor));
    ASSERT_EQ(2u, forward->parameterSignatures.GetCount());
    EXPECT_EQ("I", Utf8(forward->parameterSignatures[0]));
    EXPECT_EQ("J", Utf8(forward->parameterSignatures[1]));
    EXPECT_EQ("I", Utf8(forward->returnedSignature));
    EXPECT_EQ(nullptr, find("access$600", "(LAcc;II)I"));
}

// The nested classes' methods after the rewrite: accessor calls are the
// field accesses and calls they stand for, enclosing instances Outer.this.
TEST(AccessorFixtureTest, RebuiltReferences)
{
    struct Row {
        std::vector<const char*> variants;
        const char* className;
        const char* method;
        const char* expected;
    };
    const Row rows[] = {
        {{"g", "nog", "ecj"}, "Acc$Inner", "read",
         "valuereturn(binaryoperator +(getstatic Acc.count, getfield Acc.x(outerclassthis Acc.this)))\n"},
        {{"g", "nog", "ecj"}, "Acc$Inner", "write",
         "putstatic Acc.count(iload 1)\nputfield Acc.x(outerclassthis Acc.this, iload 1)\nreturn\n"},
        // javac's setter returns the value: used, it is an assignment.
        {{"g", "nog"}, "Acc$Inner", "nested",
         "valuereturn(binaryoperator +(iconst 1, assignment =(putstatic Acc.count(dupload), iload 1)))\n"},
        {{"ecj"}, "Acc$Inner", "nested",
         "dupstore(iload 1)\nputstatic Acc.count(dupload)\nvaluereturn(binaryoperator +(iconst 1, dupload))\n"},
        // A setter whose result is dropped is a plain store statement.
        {{"g", "nog", "ecj"}, "Acc$Inner", "longs",
         "putstatic Acc.total(load 1)\nputfield Acc.y(outerclassthis Acc.this, load 1)\n"
         "valuereturn(binaryoperator +(getstatic Acc.total, getfield Acc.y(outerclassthis Acc.this)))\n"},
        // A static forwarder without parameters is replaced as well.
        {{"g", "nog", "ecj"}, "Acc$Inner", "calls",
         "invokestatic Acc.log\nvaluereturn(binaryoperator +(invokestatic Acc.twice(iconst 3), "
         "invokespecial Acc.mix(outerclassthis Acc.this, iconst 1, ldc2_w)))\n"},
        // What no accessor stands for stays a call.
        {{"g", "nog"}, "Acc$Inner", "bump",
         "pop(invokestatic Acc.access$112(outerclassthis Acc.this, iload 1))\n"
         "valuereturn(invokestatic Acc.access$008)\n"},
        {{"g", "nog", "ecj"}, "Acc$Inner$Deeper", "deep",
         "valuereturn(binaryoperator +(getfield Acc.x(outerclassthis Acc.this), "
         "invokevirtual Inner.read(outerclassthis Inner.this)))\n"},
        // Nested getter calls are both replaced.
        {{"g", "nog", "ecj"}, "Acc", "chain", "valuereturn(getfield Node.value(getfield Node.next(aload 0)))\n"},
    };
    for (const Row& row : rows) {
        for (const char* variant : row.variants) {
            SCOPED_TRACE(std::string(variant) + " " + row.className + "." + row.method);
            std::unique_ptr<Loaded> loaded = Load("Acc", variant);
            ClassFile* c = loaded->Get(row.className);
            ASSERT_NE(nullptr, c);
            loaded->Reconstruct(c);
            Method* m = FindMethod(c, row.method);
            ASSERT_NE(nullptr, m);
            EXPECT_EQ(row.expected, Render(c, m->statements));
        }
    }
}

// Node's getter of its private field `owner` (of the type Tree) returns the
// type of Node's enclosing instance, yet it is no getter of the outer-this
// field: the Leaf reads Node.this.owner, not Tree.this.
TEST(AccessorFixtureTest, GetterOfAFieldOfTheOuterType)
{
    for (const char* variant : ALL) {
        SCOPED_TRACE(variant);
        std::unique_ptr<Loaded> loaded = Load("Tree", variant);
        ClassFile* leaf = loaded->Get("Tree$Node$Leaf");
        ASSERT_NE(nullptr, leaf);
        loaded->Reconstruct(leaf);
        EXPECT_EQ("valuereturn(getfield Node.owner(outerclassthis Node.this))\n",
                  Render(leaf, FindMethod(leaf, "get")->statements));
    }
}

// A replacement keeps the line number and offset of the call it replaces.
TEST(AccessorFixtureTest, ReplacementKeepsLineAndOffset)
{
    std::unique_ptr<Loaded> loaded = Load("Acc", "g");
    ClassFile* inner = loaded->Get("Acc$Inner");
    Method* write = FindMethod(inner, "write");
    ASSERT_EQ(3u, write->statements.count);
    unsigned short line = write->statements.Get(1)->lineNumber;
    int offset = write->statements.Get(1)->offset;
    loaded->Reconstruct(inner);
    EXPECT_EQ(Opcodes::PUTFIELD, write->statements.Get(1)->opcode);
    EXPECT_EQ(line, write->statements.Get(1)->lineNumber);
    EXPECT_EQ(offset, write->statements.Get(1)->offset);
    EXPECT_NE(0, line);
}

} // namespace
