// The outer-this field of a non-static inner class, found from its
// constructors in declaration order and hidden with its first store.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/Instructions.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/classfile/ReadClass.h"

namespace {

// Constructor bodies of h/Outer$In, by kind.
enum Body {
    STORES,        // this.this$0 = outer; super();
    STORES_TWICE,  // this.this$0 = outer; this.this$0 = outer; super();
    STORES_OTHER,  // this.val$q = q; super();   (a String field)
    DELEGATES,     // this(outer);
    SUPER_ONLY,    // super();
    BROKEN,        // a pop of an empty stack: the build fails
};

// One constructor to write: its descriptor, which decides whether it takes an h/Outer parameter,
// and the body kind that picks its bytes below.
struct Constructor {
    const char* descriptor;
    Body body;
};

// Builds h/Outer and h/Outer$In with the given constructors, links the two and runs the
// pre-analysis, so each test only reads the outcome through Hidden and StoresLeft.
class Inner {
public:
    ClassFile outer;
    // Added to outer.innerClassFiles before it is read, and linked back to outer by SetOuterClass
    // afterwards.
    ClassFile* inner;

    explicit Inner(const std::vector<Constructor>& constructors, unsigned int innerFlags = 0)
    {
        ClassFileWriter o;
        o.SetClass("h/Outer");
        ReadClassBytes(o.Build(), &outer);

        ClassFileWriter w;
        w.SetClass("h/Outer$In");
        // Both fields are added before the pool is scanned, so their name and descriptor Utf8
        // entries already sit in w.poolEntries.
        w.fields.push_back(w.Member(0x1010, "this$0", "Lh/Outer;"));
        w.fields.push_back(w.Member(0x1010, "val$q", "Ljava/lang/String;"));
        unsigned int code = w.Utf8("Code");
        // Field names and descriptors as the members wrote them.
        unsigned int thisName = 0, thisType = 0, valName = 0, valType = 0;
        {
            // Pool indices start at 1; slot follows the index of each entry as the pool is walked.
            unsigned int slot = 1;
            for (const Bytes& entry : w.poolEntries) {
                // Only Utf8 entries (tag 1) give text, skipping the tag and the two-byte length;
                // any other tag gives the empty string, which matches none of the names.
                std::string text = entry[0] == 1 ? std::string(entry.begin() + 3, entry.end()) : std::string();
                if (text == "this$0")
                    thisName = slot;
                else if (text == "Lh/Outer;" && thisType == 0)
                    thisType = slot;
                else if (text == "val$q")
                    valName = slot;
                else if (text == "Ljava/lang/String;")
                    valType = slot;
                // Long and Double entries (tags 5 and 6) take two indices, so later slots stay in
                // step with the written pool.
                slot += (entry[0] == 5 || entry[0] == 6) ? 2 : 1;
            }
        }
        // Field references the bodies store into: STORES and STORES_TWICE use thisField,
        // STORES_OTHER uses valField.
        unsigned int thisField = w.FieldrefRef(w.thisClass, w.NameAndTypeRef(thisName, thisType));
        unsigned int valField = w.FieldrefRef(w.thisClass, w.NameAndTypeRef(valName, valType));
        unsigned int initName = w.Utf8("<init>");
        unsigned int superInit =
            w.MethodrefRef(w.Class("java/lang/Object"), w.NameAndTypeRef(initName, w.Utf8("()V")));
        // Target of DELEGATES: this class's own (Lh/Outer;)V constructor.
        unsigned int selfInit =
            w.MethodrefRef(w.thisClass, w.NameAndTypeRef(initName, w.Utf8("(Lh/Outer;)V")));
        for (const Constructor& c : constructors) {
            Bytes bytes;
            switch (c.body) {
            case STORES:
                bytes.U1(42).U1(43).U1(181).U2(thisField).U1(42).U1(183).U2(superInit).U1(177);
                break;
            case STORES_TWICE:
                bytes.U1(42).U1(43).U1(181).U2(thisField).U1(42).U1(43).U1(181).U2(thisField);
                bytes.U1(42).U1(183).U2(superInit).U1(177);
                break;
            case STORES_OTHER:
                bytes.U1(42).U1(43).U1(181).U2(valField).U1(42).U1(183).U2(superInit).U1(177);
                break;
            case DELEGATES:
                bytes.U1(42).U1(43).U1(183).U2(selfInit).U1(177);
                break;
            case SUPER_ONLY:
                bytes.U1(42).U1(183).U2(superInit).U1(177);
                break;
            case BROKEN:
                bytes.U1(87).U1(177);
                break;
            }
            // One Utf8 "<init>" for every constructor, as compilers write it.
            Bytes member;
            // Method entry: flags 0, the shared <init> name, the case's descriptor and an
            // attribute count of one, the Code attribute appended next.
            member.U2(0x0000).U2(initName).U2(w.Utf8(c.descriptor)).U2(1);
            member.Append(w.Attribute(code, w.CodeBody(3, 3, bytes)));
            w.methods.push_back(member);
        }
        inner = new ClassFile();
        outer.innerClassFiles.Add(inner);
        ReadClassBytes(w.Build(), inner);
        inner->SetOuterClass(&outer);
        // The written flags are replaced after linking, so the caller decides static or not before
        // PreAnalyzeMethods looks for the outer-this field.
        inner->accessFlags = static_cast<unsigned short>(innerFlags);
        ClassAnalysis::PreAnalyzeMethods(inner);
    }

    std::string Hidden() const
    {
        // "(none)" when the pre-analysis picked no field; otherwise the picked field must also be
        // marked synthetic, and its name is returned.
        if (inner->outerThisField == nullptr)
            return "(none)";
        EXPECT_TRUE(inner->outerThisField->accessFlags & Base::ACC_SYNTHETIC);
        return inner->constants.GetConstantUtf8(inner->outerThisField->nameIndex).ToStdString();
    }

    // Counts PUTFIELD statements left in the built statements of the method at that index;
    // constructors sit in the order given to Inner.
    unsigned int StoresLeft(unsigned int method) const
    {
        unsigned int n = 0;
        PtrList<Instruction>& statements = inner->methods.items[method]->statements;
        for (unsigned int i = 0; i < statements.count; i++)
            n += statements.items[i]->opcode == Opcodes::PUTFIELD;
        return n;
    }
};

// Traced from the table: a later constructor that delegates, or whose build fails, leaves the
// candidate; one without an h/Outer parameter, or one that takes it but stores nothing, clears it.
TEST(OuterThisFieldTest, CandidatesCarriedFromConstructorToConstructor)
{
    const struct {
        const char* name;
        std::vector<Constructor> constructors;
        const char* hidden;
    } cases[] = {
        {"one store", {{"(Lh/Outer;)V", STORES}}, "this$0"},
        {"a later constructor delegates", {{"(Lh/Outer;)V", STORES}, {"(Lh/Outer;I)V", DELEGATES}}, "this$0"},
        {"a later constructor without parameters", {{"(Lh/Outer;)V", STORES}, {"()V", SUPER_ONLY}}, "(none)"},
        {"a later constructor that stores nothing", {{"(Lh/Outer;)V", STORES}, {"(Lh/Outer;J)V", SUPER_ONLY}}, "(none)"},
        {"a later constructor whose build fails", {{"(Lh/Outer;)V", STORES}, {"(Lh/Outer;J)V", BROKEN}}, "this$0"},
        // A captured local stored from slot 1 is no enclosing instance.
        {"a field of another type", {{"(Ljava/lang/String;)V", STORES_OTHER}}, "(none)"},
    };
    for (const auto& c : cases) {
        Inner inner(c.constructors);
        EXPECT_EQ(inner.Hidden(), c.hidden) << c.name;
        // When this$0 is hidden, its one store in the first constructor must be gone as well.
        if (std::string(c.hidden) == "this$0") {
            EXPECT_EQ(inner.StoresLeft(0), 0u) << c.name;
        }
    }
}

// With two stores of this$0 in one constructor, one of the two PUTFIELDs stays.
TEST(OuterThisFieldTest, OnlyTheFirstStoreIsRemoved)
{
    Inner inner({{"(Lh/Outer;)V", STORES_TWICE}});
    EXPECT_EQ(inner.Hidden(), "this$0");
    EXPECT_EQ(inner.StoresLeft(0), 1u);
}

// ACC_STATIC replaces the flags, so no field is picked and the store is left in place.
TEST(OuterThisFieldTest, StaticInnerClassesHaveNone)
{
    Inner inner({{"(Lh/Outer;)V", STORES}}, Base::ACC_STATIC);
    EXPECT_EQ(inner.Hidden(), "(none)");
    EXPECT_EQ(inner.StoresLeft(0), 1u);
}

} // namespace
