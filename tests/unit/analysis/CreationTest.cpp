// Object creation: a new object and its constructor call as one node, as a
// value and as a statement, and the naming of the locals an inner class
// captures.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/classfile/ClassFile.h"
#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/InstructionBuilder.h"
#include "core/instruction/Instructions.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/classfile/ReadClass.h"
#include "support/instruction/InstructionDumper.h"
#include "support/instruction/Nodes.h"

namespace {

// p/O with constructor references of p/Foo and of its anonymous class p/O$1,
// which captures an int, a long and a String after a long super argument.
struct Creation {
    // The outer class p/O, read back from the bytes built below; its constant pool holds the
    // constructor references and local names that every test uses.
    ClassFile outer;
    ClassFile* inner;
    Method method;
    // Constant-pool indexes of Methodref entries in outer's pool; fooOther has Foo's class and
    // descriptor but not the name <init>, so it is a plain call and no creation.
    unsigned int fooInit;
    unsigned int fooOther;
    unsigned int anonymousInit;
    // Utf8 indexes in outer's pool for the texts below; only the first three name locals in the
    // constructor body.
    unsigned int names[4];

    Creation() : inner(new ClassFile()), method(0, 0, 0)
    {
        ClassFileWriter w;
        w.SetClass("p/O");
        unsigned int foo = w.Class("p/Foo");
        fooInit = w.MethodrefRef(foo, w.NameAndType("<init>", "(II)V"));
        fooOther = w.MethodrefRef(foo, w.NameAndType("other", "(II)V"));
        // Argument positions in this descriptor are 0 the outer instance, 1 the long super
        // argument, 2 the int, 3 the long and 4 the String; Capture and the rows below use these
        // positions, not slots.
        anonymousInit = w.MethodrefRef(w.Class("p/O$1"), w.NameAndType("<init>", "(Lp/O;JIJLjava/lang/String;)V"));
        const char* texts[] = {"a", "n", "b", ""};
        for (unsigned int i = 0; i < 4; i++)
            names[i] = w.Utf8(texts[i]);
        ReadClassBytes(w.Build(), &outer);

        ClassFileWriter v;
        v.SetClass("p/O$1", "p/Base");
        // 0x1010 is ACC_SYNTHETIC with ACC_FINAL; the fields are added in the order that
        // InnerField indexes, so 0 is val$a, 1 is val$n, 2 is val$b and 3 is this$0.
        v.fields.push_back(v.Member(0x1010, "val$a", "I"));
        v.fields.push_back(v.Member(0x1010, "val$n", "J"));
        v.fields.push_back(v.Member(0x1010, "val$b", "Ljava/lang/String;"));
        v.fields.push_back(v.Member(0x1010, "this$0", "Lp/O;"));
        v.methods.push_back(v.Member(0x0000, "<init>", "(Lp/O;JIJLjava/lang/String;)V"));
        ReadClassBytes(v.Build(), inner);
        outer.innerClassFiles.Add(inner);

        // a in slot 1, n in slots 2-3, b in slot 4, an unnamed local in 5.
        method.localVariables.Add(new LocalVariable(0, 100, static_cast<int>(names[0]), -2, 1));
        // Each local covers offsets 0 to 100, so a load at 200 falls outside every one of them.
        method.localVariables.Add(new LocalVariable(0, 100, static_cast<int>(names[1]), -1, 2));
        method.localVariables.Add(new LocalVariable(0, 100, static_cast<int>(names[2]), -1, 4));
        // No name index, so a load of slot 5 finds a local but no name to give.
        method.localVariables.Add(new LocalVariable(0, 100, -1, -1, 5));
    }

    // i must be below the field count, which is four.
    Field* InnerField(unsigned int i) { return inner->fields.items[i]; }

    // The field as the constructor clean-up records it: filled by the
    // constructor's parameter at that position.
    void Capture(unsigned int i, int position)
    {
        // Position 2 with the descriptor above picks the int argument, which AnonymousCreation
        // fills with ILoadOf(1), the local a.
        InnerField(i)->outerLocalParameterIndex = position;
        InnerField(i)->outerLocalConstructor = inner->GetMethod(wxT("<init>"), wxT("(Lp/O;JIJLjava/lang/String;)V"));
    }

    // new O$1(this, 7L, a, n, b) as the expression pass leaves it.
    InvokeInstruction* AnonymousCreation(Instruction* third)
    {
        // The arguments sit at offsets 20 to 24, all inside the locals' range; the caller's third
        // instruction becomes argument 4, which lets tests vary the String argument alone.
        return NewOf(anonymousInit, {ALoadOf(0, At(20)), new LConst(Opcodes::LCONST, 21, 0, 1), ILoadOf(1, At(22)),
                                     new LoadInstruction(Opcodes::LOAD, 23, 0, 2, wxT("J")), third},
                     At(30, 9));
    }
};

std::string Dump(const PtrList<Instruction>& list)
{
    return InstructionDumper::Dump(list);
}

// A fresh New node each call, because each node is owned by the list it is filled into.
Instruction* NewObject(Where at)
{
    return new New(Opcodes::NEW, at.offset, at.line, 2);
}

// Each row builds a statement list for a fresh Creation, runs the expression pass and then the
// statement pass, and compares the dump.
TEST(CreationTest, CreationTable)
{
    struct Row {
        const char* name;
        std::function<void(Creation&, PtrList<Instruction>&)> make;
        const char* expected;
    };
    const Row rows[] = {
        // Foo f = new Foo(a, b);
        {"stored",
         [](Creation& c, PtrList<Instruction>& l) {
             // dupLoad1 becomes the constructor's receiver and dupLoad2 the stored value, the new;
             // dup; invokespecial; astore shape.
             DupStore* d = new DupStore(3, 4, NewObject(At(0, 4)));
             // The expected dump has the store holding one invokenew node with the call's
             // arguments; the DupStore and the New no longer appear.
             Fill(l, {d, Special(c.fooInit, d->dupLoad1, {ILoadOf(1, At(4, 4)), ILoadOf(2, At(5, 4))}, At(6, 4)),
                      new AStore(Opcodes::ASTORE, 9, 4, 3, d->dupLoad2)});
         },
         "[0]: 58 astore @9 L4 index=3\n"
         "  valueref: 274 invokenew @6 L4 index=10\n"
         "    args[0]: 21 iload @4 L4 index=1\n"
         "    args[1]: 21 iload @5 L4 index=2\n"},
        // new Foo(1, 2); the object discarded.
        {"discarded",
         [](Creation& c, PtrList<Instruction>& l) {
             // The pop stays, now taking the invokenew node, because the object is still computed
             // and dropped.
             DupStore* d = new DupStore(3, 5, NewObject(At(0, 5)));
             Fill(l, {d, Special(c.fooInit, d->dupLoad1, {IntConst(1, At(4, 5)), IntConst(2, At(5, 5))}, At(6, 5)),
                      new Pop(Opcodes::POP, 9, 5, d->dupLoad2)});
         },
         "[0]: 87 pop @9 L5\n"
         "  objectref: 274 invokenew @6 L5 index=10\n"
         "    args[0]: 256 iconst @4 L5 value=1 sig=X\n"
         "    args[1]: 256 iconst @5 L5 value=2 sig=Y\n"},
        // throw new Foo(new Foo(1, 2), 3)-like nesting: the inner creation
        // moves with the outer call's arguments.
        {"nested",
         [](Creation& c, PtrList<Instruction>& l) {
             // The inner DupStore sits between the outer one and its call, so the outer call's
             // window has to allow a nested creation.
             DupStore* outer = new DupStore(3, 6, NewObject(At(0, 6)));
             DupStore* inner = new DupStore(7, 6, NewObject(At(4, 6)));
             // inner->dupLoad2 is the outer call's first argument, so the inner invokenew ends up
             // as args[0] of the outer one.
             Fill(l, {outer, inner,
                      Special(c.fooInit, inner->dupLoad1, {IntConst(1, At(8, 6)), IntConst(2, At(9, 6))}, At(10, 6)),
                      Special(c.fooInit, outer->dupLoad1, {inner->dupLoad2, IntConst(3, At(13, 6))}, At(14, 6)),
                      new AThrow(Opcodes::ATHROW, 17, 6, outer->dupLoad2)});
         },
         "[0]: 191 athrow @17 L6\n"
         "  value: 274 invokenew @14 L6 index=10\n"
         "    args[0]: 274 invokenew @10 L6 index=10\n"
         "      args[0]: 256 iconst @8 L6 value=1 sig=X\n"
         "      args[1]: 256 iconst @9 L6 value=2 sig=Y\n"
         "    args[1]: 256 iconst @13 L6 value=3 sig=Y\n"},
        // ecj's new Foo(1, 2); without a dup.
        {"statement",
         [](Creation& c, PtrList<Instruction>& l) {
             // The call receives the New directly, with no DupStore; only the statement pass can
             // turn this into a standalone invokenew.
             Fill(l, {Special(c.fooInit, NewObject(At(0, 7)), {IntConst(1, At(3, 7)), IntConst(2, At(4, 7))}, At(5, 7))});
         },
         "[0]: 274 invokenew @5 L7 index=10\n"
         "  args[0]: 256 iconst @3 L7 value=1 sig=X\n"
         "  args[1]: 256 iconst @4 L7 value=2 sig=Y\n"},
        // Only the call uses the duplicated object: the new node takes the
        // DupStore's place.
        {"one load",
         [](Creation& c, PtrList<Instruction>& l) {
             DupStore* d = new DupStore(3, 4, NewObject(At(0, 4)));
             // Deleting the second load leaves the DupStore with the call's load alone, the case
             // in which the new node replaces the DupStore in the list.
             delete d->dupLoad2;
             Fill(l, {d, Special(c.fooInit, d->dupLoad1, {IntConst(1, At(4, 4)), IntConst(2, At(5, 4))}, At(6, 4)),
                      new Return(Opcodes::RETURN, 9, 5)});
         },
         "[0]: 274 invokenew @6 L4 index=10\n"
         "  args[0]: 256 iconst @4 L4 value=1 sig=X\n"
         "  args[1]: 256 iconst @5 L4 value=2 sig=Y\n"
         "[1]: 177 return @9 L5\n"},
    };
    // A new Creation per row keeps one row's rewritten list and fields from reaching the next.
    for (const Row& row : rows) {
        Creation c;
        PtrList<Instruction> list;
        row.make(c, list);
        // The expression pass runs before the statement pass, the order each expected dump
        // assumes.
        ClassAnalysis::ReconstructInvokeNewExpressions(&c.outer, &c.method, list);
        ClassAnalysis::ReconstructInvokeNewStatements(&c.outer, &c.method, list);
        EXPECT_EQ(Dump(list), row.expected) << row.name;
    }
}

// Each row is a pattern that the expression pass must leave unchanged; the dump before it is the
// expected dump after it.
TEST(CreationTest, PatternsThatStay)
{
    struct Row {
        const char* name;
        std::function<void(Creation&, PtrList<Instruction>&)> make;
    };
    const Row rows[] = {
        {"a call of another method",
         [](Creation& c, PtrList<Instruction>& l) {
             DupStore* d = new DupStore(3, 4, NewObject(At(0, 4)));
             // The receiver flows into a method that is not <init>, so this is no object creation.
             Fill(l, {d, Special(c.fooOther, d->dupLoad1, {}, At(6, 4)), new Pop(Opcodes::POP, 9, 4, d->dupLoad2)});
         }},
        // new X; dup; ifnonnull L; areturn; L: invokespecial
        {"third (ifnull) load, the call last",
         [](Creation& c, PtrList<Instruction>& l) {
             DupStore* d = new DupStore(3, 4, NewObject(At(0, 4)));
             // A third load of the same DupStore, so the object is used more than once beyond the
             // call.
             DupLoad* third = new DupLoad(Opcodes::DUPLOAD, 3, 4, d);
             Fill(l, {d, new IfInstruction(Opcodes::IFXNULL, 4, 4, 4, 7, d->dupLoad2),
                      new ReturnInstruction(Opcodes::VALUERETURN, 7, 4, third),
                      Special(c.fooInit, d->dupLoad1, {IntConst(1), IntConst(2)}, At(8, 4))});
         }},
        {"the other use before the call",
         [](Creation& c, PtrList<Instruction>& l) {
             DupStore* d = new DupStore(3, 4, NewObject(At(0, 4)));
             // The stored value is read before the constructor runs, so the call cannot be folded
             // into the store.
             Fill(l, {d, new AStore(Opcodes::ASTORE, 4, 4, 3, d->dupLoad2),
                      Special(c.fooInit, d->dupLoad1, {IntConst(1), IntConst(2)}, At(8, 4))});
         }},
        {"the other use inside an assert",
         [](Creation& c, PtrList<Instruction>& l) {
             DupStore* d = new DupStore(3, 4, NewObject(At(0, 4)));
             // The second use is inside an assert node, which this pass leaves as it is.
             Fill(l, {d, Special(c.fooInit, d->dupLoad1, {IntConst(1), IntConst(2)}, At(8, 4)),
                      new AssertInstruction(Opcodes::ASSERT, 9, 4, d->dupLoad2, nullptr)});
         }},
    };
    for (const Row& row : rows) {
        Creation c;
        PtrList<Instruction> list;
        row.make(c, list);
        std::string before = Dump(list);
        ClassAnalysis::ReconstructInvokeNewExpressions(&c.outer, &c.method, list);
        EXPECT_EQ(Dump(list), before) << row.name;
    }
}

// new O$1(this, 7L, a, n, b): the positions recorded by the constructor
// clean-up name the fields after the arguments' locals; hostile positions
// name nothing; the first creation alone names.
TEST(CreationTest, CapturedLocals)
{
    // Fields 0 to 2 get argument positions 2, 3 and 4, which AnonymousCreation fills from locals
    // a, n and b.
    Creation c;
    c.Capture(0, 2);
    c.Capture(1, 3);
    c.Capture(2, 4);
    Owned node(c.AnonymousCreation(ALoadOf(4, At(24))));
    // The expected results show the recorded position cleared to -1, a Utf8 of the local's name
    // added to inner's pool, and the local marked final.
    ClassAnalysis::NameCapturedLocalVariables(&c.outer, &c.method, node.get());
    const char* expected[] = {"a", "n", "b"};
    for (unsigned int i = 0; i < 3; i++) {
        Field* field = c.InnerField(i);
        EXPECT_EQ(field->outerLocalParameterIndex, -1) << i;
        ASSERT_GT(field->capturedVariableNameIndex, 0) << i;
        EXPECT_EQ(c.inner->constants.GetConstantUtf8(static_cast<unsigned int>(field->capturedVariableNameIndex)),
                  Text(expected[i]));
        EXPECT_EQ(c.method.localVariables.entries.items[i]->finalFlag, 1) << i;
    }
    // this$0 had no recorded position, so it gets no name.
    EXPECT_EQ(c.InnerField(3)->capturedVariableNameIndex, -1);

    // A second creation names nothing again.
    Creation again;
    Owned first(again.AnonymousCreation(ALoadOf(4, At(24))));
    // The capture is recorded after the node is built; the naming reads it only when
    // NameCapturedLocalVariables runs.
    again.Capture(0, 2);
    ClassAnalysis::NameCapturedLocalVariables(&again.outer, &again.method, first.get());
    int named = again.InnerField(0)->capturedVariableNameIndex;
    // A later creation whose argument 4 is a different local; field 0's position was cleared by
    // the first naming, so its name stays as it was.
    Owned second(again.AnonymousCreation(ILoadOf(1, At(24))));
    ClassAnalysis::NameCapturedLocalVariables(&again.outer, &again.method, second.get());
    EXPECT_EQ(again.InnerField(0)->capturedVariableNameIndex, named);
}

TEST(CreationTest, CapturedPositionsThatNameNothing)
{
    struct Row {
        const char* name;
        int position;
        std::function<Instruction*()> third;
    };
    // With five arguments the valid positions are 0 to 4; each row breaks one thing the naming
    // needs: an argument that exists, that is a load, of a slot with a local, with a name, at an
    // offset inside the local's range.
    const Row rows[] = {
        {"past the arguments", 5, [] { return ALoadOf(4, At(24)); }},
        {"far past the arguments", 0x7FFFFFFF, [] { return ALoadOf(4, At(24)); }},
        {"negative", -7, [] { return ALoadOf(4, At(24)); }},
        {"a constant argument", 1, [] { return ALoadOf(4, At(24)); }},
        {"a local without a name", 4, [] { return ALoadOf(5, At(24)); }},
        {"a slot without a local", 4, [] { return ALoadOf(9, At(24)); }},
        {"a local out of its range", 4, [] { return ALoadOf(4, At(200)); }},
    };
    for (const Row& row : rows) {
        Creation c;
        c.Capture(2, row.position);
        Owned node(c.AnonymousCreation(row.third()));
        ClassAnalysis::NameCapturedLocalVariables(&c.outer, &c.method, node.get());
        // Even when nothing is named the recorded position is cleared, so it cannot be used again
        // later.
        EXPECT_EQ(c.InnerField(2)->outerLocalParameterIndex, -1) << row.name;
        EXPECT_EQ(c.InnerField(2)->capturedVariableNameIndex, -1) << row.name;
        for (unsigned int i = 0; i < c.method.localVariables.entries.count; i++)
            EXPECT_EQ(c.method.localVariables.entries.items[i]->finalFlag, 0) << row.name;
    }
}

// The constructor clean-up records the position of the parameter that fills
// a captured field, walking the descriptor (a long takes two slots): a load
// of a long's second slot, of a slot past the parameters or of this names no
// parameter.
TEST(CreationTest, CapturedPositionsRecordedByTheConstructor)
{
    // The constructor (JILjava/lang/String;)V has this in slot 0, the long in 1 and 2, the int in
    // 3 and the String in 4; each row loads one slot and expects the argument position it maps to,
    // or -1.
    struct Row {
        const char* name;
        Bytes load;
        int position;
    };
    const Row rows[] = {
        {"the long", Bytes{31}, 0},          // lload_1
        {"the int after it", Bytes{29}, 1},  // iload_3
        {"the String", Bytes{21, 4}, 2},     // aload 4 (as iload: slot only)
        {"the long's second slot", Bytes{28}, -1},
        {"past the parameters", Bytes{21, 9}, -1},
        {"this", Bytes{42}, -1},
    };
    for (const Row& row : rows) {
        ClassFileWriter w;
        w.SetClass("p/O$1");
        unsigned int field = w.FieldrefRef(w.Class("p/O$1"), w.NameAndType("val$x", "I"));
        unsigned int super = w.MethodrefRef(w.Class("java/lang/Object"), w.NameAndType("<init>", "()V"));
        w.fields.push_back(w.Member(0x1010, "val$x", "I"));
        // The body is aload_0, the row's load, putfield val$x, aload_0, invokespecial
        // Object.<init>, return: one captured-field store before the super call.
        Bytes code{42};
        code.Append(row.load).U1(181).U2(field).U1(42).U1(183).U2(super).U1(177);
        w.methods.push_back(
            w.Member(0, "<init>", "(JILjava/lang/String;)V", {w.Attribute("Code", w.CodeBody(4, 5, code))}));
        ClassFile classFile;
        ReadClassBytes(w.Build(), &classFile);
        // Signatures are cached before the instructions are built, and the instructions are built
        // before CleanUpConstructor, which reads them to record the position.
        ClassAnalysis::CacheMethodReferenceSignatures(&classFile);
        Method* constructor = classFile.methods.items[0];
        List<Instruction*> all(10);
        PtrList<Instruction> unattached;
        InstructionBuilder::BuildInstructions(&classFile, constructor, all, unattached);
        ClassAnalysis::CleanUpConstructor(&classFile, constructor);
        EXPECT_EQ(classFile.fields.items[0]->outerLocalParameterIndex, row.position) << row.name;
    }
}

} // namespace
