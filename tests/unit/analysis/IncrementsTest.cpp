// Increments by one used as values: the DupStore patterns of ++x and x++,
// javac's twice-loaded narrow local, the same-target test they share with
// the assignments, and the offsets the new nodes take.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "support/instruction/InstructionDumper.h"
#include "support/instruction/Nodes.h"

namespace {

// Each helper builds one node at the given offset and line. The default Where() leaves both at
// their zero values, which the same-target table does not depend on.
Instruction* Field(unsigned int index, Instruction* object, Where at = Where())
{
    return new GetField(Opcodes::GETFIELD, at.offset, at.line, index, object);
}

Instruction* PutFieldOf(unsigned int index, Instruction* object, Instruction* value, Where at = Where())
{
    return new PutField(Opcodes::PUTFIELD, at.offset, at.line, index, object, value);
}

Instruction* Static(unsigned int index, Where at = Where())
{
    return new GetStatic(Opcodes::GETSTATIC, at.offset, at.line, index);
}

Instruction* PutStaticOf(unsigned int index, Instruction* value, Where at = Where())
{
    return new PutStatic(Opcodes::PUTSTATIC, at.offset, at.line, index, value);
}

Instruction* Element(Instruction* array, Instruction* index, Where at = Where())
{
    return new ArrayLoadInstruction(Opcodes::ARRAYLOAD, at.offset, at.line, array, index, wxT("I"));
}

Instruction* ElementStore(Instruction* array, Instruction* index, Instruction* value, Where at = Where())
{
    return new ArrayStoreInstruction(Opcodes::ARRAYSTORE, at.offset, at.line, array, index, value, wxT("I"));
}

// Uses priority 4, the same as Add, as the dumps of the binary operators show.
Instruction* Sub(Instruction* left, Instruction* right, Where at = Where())
{
    return Bin(wxT("-"), 4, left, right, at);
}

// Narrows to byte, the conversion javac emits after adding to a byte local.
Instruction* ToByte(Instruction* value, Where at = Where())
{
    return new ConvertInstruction(Opcodes::CONVERT, at.offset, at.line, value, wxT("B"));
}

std::string Dump(const PtrList<Instruction>& list)
{
    return InstructionDumper::Dump(list);
}

// y = ++x on an int field of this (javac):
//   aload_0 dup getfield iconst_1 iadd dup_x1 putfield istore_1
void FieldPreIncrement(PtrList<Instruction>& list, int constant)
{
    // The DupStore of this feeds both uses of the object: dupLoad1 becomes the getfield's object
    // and dupLoad2 the putfield's object.
    DupStore* self = new DupStore(1, 5, ALoadOf(0, At(0, 5)));
    // The second DupStore holds this.f + constant. Its dupLoad1 is written back to the field and
    // its dupLoad2 is stored into local 1, the ++x-as-a-value shape.
    DupStore* sum = new DupStore(9, 5, Add(Field(7, self->dupLoad1, At(2, 5)), IntConst(constant, At(5, 5)), At(6, 5)));
    // The offsets differ for each node, so the dump shows which node gave the folded increment its
    // offset.
    Fill(list, {self, sum, PutFieldOf(7, self->dupLoad2, sum->dupLoad1, At(10, 5)),
                IStoreOf(1, sum->dupLoad2, At(13, 5))});
}

TEST(IncrementsTest, PreIncrementOfAFieldOfThis)
{
    PtrList<Instruction> list;
    FieldPreIncrement(list, 1);
    // The putfield and the sum's DupStore fold into one preincrement under istore 1. It takes @9
    // from the sum's DupStore and L5 from the addition.
    ClassAnalysis::ReconstructPreIncrements(list);
    // The DupStore of this stays for its own pass; the new node takes the
    // DupStore's offset and the operator's line.
    EXPECT_EQ(Dump(list), "[0]: 264 dupstore @1 L5\n"
                          "  objectref: 25 aload @0 L5 index=0\n"
                          "[1]: 54 istore @13 L5 index=1\n"
                          "  valueref: 277 preincrement @9 L5 count=1\n"
                          "    value: 180 getfield @2 L5 index=7\n"
                          "      objectref: 263 dupload @1 L5 store=@1\n");
}

TEST(IncrementsTest, IncrementByTwoIsLeftAlone)
{
    PtrList<Instruction> list;
    // A constant of 2 is not an increment by one, so neither pass may touch the list.
    FieldPreIncrement(list, 2);
    std::string before = Dump(list);
    ClassAnalysis::ReconstructPreIncrements(list);
    ClassAnalysis::ReconstructPostIncrements(list);
    EXPECT_EQ(Dump(list), before);
}

// The rows of the increment patterns: each gives the statements and the
// value the last statement stores once folded.
TEST(IncrementsTest, PreAndPostIncrementTable)
{
    struct Row {
        const char* name;
        std::function<void(PtrList<Instruction>&)> make;
        bool post;
        const char* stored;
    };
    // Pre rows take the sum DupStore's offset (--l gives @3, not the subtraction's @2). Post rows
    // take the offset of the stored value's outermost node: @5 for the subtraction, @7 for the
    // addition, and @6 for the char conversion that wraps c + 1.
    const Row rows[] = {
        {"y = ++s (static)",
         [](PtrList<Instruction>& l) {
             DupStore* d = new DupStore(4, 3, Add(Static(9, At(0, 3)), IntConst(1, At(3, 3)), At(4, 3)));
             Fill(l, {d, PutStaticOf(9, d->dupLoad1, At(5, 3)), IStoreOf(1, d->dupLoad2, At(8, 3))});
         },
         false,
         "277 preincrement @4 L3 count=1\n"
         "  value: 178 getstatic @0 L3 index=9\n"},
        {"y = --l (long local)",
         [](PtrList<Instruction>& l) {
             // A long local in slot 2 with a long constant 1. Subtracting it gives count=-1.
             Instruction* load = new LoadInstruction(Opcodes::LOAD, 0, 3, 2, wxT("J"));
             Instruction* one = new LConst(Opcodes::LCONST, 1, 3, 1);
             DupStore* d = new DupStore(3, 3, Sub(load, one, At(2, 3)));
             Fill(l, {d, new StoreInstruction(Opcodes::STORE, 4, 3, 2, wxT("J"), d->dupLoad1),
                      new StoreInstruction(Opcodes::STORE, 5, 3, 4, wxT("J"), d->dupLoad2)});
         },
         false,
         "277 preincrement @3 L3 count=-1\n"
         "  value: 268 load @0 L3 index=2 sig=J\n"},
        {"y = s-- (static)",
         [](PtrList<Instruction>& l) {
             DupStore* d = new DupStore(3, 3, Static(9, At(0, 3)));
             Fill(l, {d, PutStaticOf(9, Sub(d->dupLoad1, IntConst(1, At(4, 3)), At(5, 3)), At(6, 3)),
                      IStoreOf(1, d->dupLoad2, At(9, 3))});
         },
         true,
         "278 postincrement @5 L3 count=-1\n"
         "  value: 178 getstatic @0 L3 index=9\n"},
        {"y = this.f++ (field)",
         [](PtrList<Instruction>& l) {
             DupStore* self = new DupStore(1, 4, ALoadOf(0, At(0, 4)));
             DupStore* d = new DupStore(5, 4, Field(7, self->dupLoad1, At(2, 4)));
             Fill(l, {self, d, PutFieldOf(7, self->dupLoad2, Add(d->dupLoad1, IntConst(1, At(6, 4)), At(7, 4)), At(8, 4)),
                      IStoreOf(1, d->dupLoad2, At(11, 4))});
         },
         true,
         "278 postincrement @7 L4 count=1\n"
         "  value: 180 getfield @2 L4 index=7\n"
         "    objectref: 263 dupload @1 L4 store=@1\n"},
        {"y = c++ (char field through a conversion)",
         [](PtrList<Instruction>& l) {
             // The char row narrows the sum before putstatic. The post pass must see through the
             // conversion to find c + 1.
             DupStore* d = new DupStore(3, 4, Static(9, At(0, 4)));
             Instruction* sum = Add(d->dupLoad1, IntConst(1, At(4, 4)), At(5, 4));
             Instruction* narrow = new ConvertInstruction(Opcodes::CONVERT, 6, 4, sum, wxT("C"));
             Fill(l, {d, PutStaticOf(9, narrow, At(7, 4)), IStoreOf(1, d->dupLoad2, At(10, 4))});
         },
         true,
         "278 postincrement @6 L4 count=1\n"
         "  value: 178 getstatic @0 L4 index=9\n"},
    };
    for (const Row& row : rows) {
        PtrList<Instruction> list;
        row.make(list);
        if (row.post)
            ClassAnalysis::ReconstructPostIncrements(list);
        else
            ClassAnalysis::ReconstructPreIncrements(list);
        // At least one statement must survive, because the folded increment's store is the last
        // statement.
        ASSERT_GE(list.count, 1u) << row.name;
        Instruction* last = list.items[list.count - 1];
        // GetStoredValue returns the value the last statement stores, or null when it is no store.
        ASSERT_EQ(ClassAnalysis::GetStoredValue(last) != nullptr, true) << row.name;
        EXPECT_EQ(InstructionDumper::Dump(ClassAnalysis::GetStoredValue(last)), row.stored) << row.name;
        // Only the DupStore of this, where there is one, is left before it.
        for (unsigned int i = 0; i + 1 < list.count; i++)
            EXPECT_EQ(As<DupStore>(list.items[i])->objectref->opcode, Opcodes::ALOAD) << row.name;
    }
}

// The same-target test: a read names the store's target only when slot or
// field agree and every object, array and index is the same code without
// effects. javac's x = (a.p = b.p + 1) is no ++b.p.
TEST(IncrementsTest, SameTargetTable)
{
    struct Row {
        const char* name;
        std::function<Instruction*()> read;
        std::function<Instruction*()> store;
        bool same;
    };
    // Each call builds a fresh constant, so every store owns its own value.
    auto value = [] { return IntConst(3); };
    // read and store are factories, so each pair is two separate trees built from the same code.
    // Sameness must come from comparing code, not from shared nodes.
    const Row rows[] = {
        {"iload 1 / istore 1", [] { return ILoadOf(1); }, [&] { return IStoreOf(1, value()); }, true},
        {"iload 2 / istore 1", [] { return ILoadOf(2); }, [&] { return IStoreOf(1, value()); }, false},
        {"aload 1 / istore 1", [] { return ALoadOf(1); }, [&] { return IStoreOf(1, value()); }, false},
        {"aload 1 / astore 1", [] { return ALoadOf(1); },
         [&] { return new AStore(Opcodes::ASTORE, 0, 0, 1, value()); }, true},
        {"load 2 J / store 2 J", [] { return new LoadInstruction(Opcodes::LOAD, 0, 0, 2, wxT("J")); },
         [&] { return new StoreInstruction(Opcodes::STORE, 0, 0, 2, wxT("J"), value()); }, true},
        {"getstatic 9 / putstatic 9", [] { return Static(9); }, [&] { return PutStaticOf(9, value()); }, true},
        {"getstatic 8 / putstatic 9", [] { return Static(8); }, [&] { return PutStaticOf(9, value()); }, false},
        {"a.p / a.p", [] { return Field(7, ALoadOf(1)); }, [&] { return PutFieldOf(7, ALoadOf(1), value()); }, true},
        {"b.p / a.p", [] { return Field(7, ALoadOf(2)); }, [&] { return PutFieldOf(7, ALoadOf(1), value()); }, false},
        {"a.q / a.p", [] { return Field(6, ALoadOf(1)); }, [&] { return PutFieldOf(7, ALoadOf(1), value()); }, false},
        {"this.o.p / this.o.p", [] { return Field(7, Field(5, ALoadOf(0))); },
         [&] { return PutFieldOf(7, Field(5, ALoadOf(0)), value()); }, true},
        {"f().p / f().p (two calls)", [] { return Field(7, StaticCall(4)); },
         [&] { return PutFieldOf(7, StaticCall(4), value()); }, false},
        {"arr[i] / arr[i]", [] { return Element(ALoadOf(1), ILoadOf(2)); },
         [&] { return ElementStore(ALoadOf(1), ILoadOf(2), value()); }, true},
        {"arr[j] / arr[i]", [] { return Element(ALoadOf(1), ILoadOf(3)); },
         [&] { return ElementStore(ALoadOf(1), ILoadOf(2), value()); }, false},
        {"brr[i] / arr[i]", [] { return Element(ALoadOf(4), ILoadOf(2)); },
         [&] { return ElementStore(ALoadOf(1), ILoadOf(2), value()); }, false},
        {"arr[i + 1] / arr[i + 1]", [] { return Element(ALoadOf(1), Add(ILoadOf(2), IntConst(1))); },
         [&] { return ElementStore(ALoadOf(1), Add(ILoadOf(2), IntConst(1)), value()); }, true},
        {"arr[i++] / arr[i++]",
         [] { return Element(ALoadOf(1), new IncInstruction(Opcodes::POSTINCREMENT, 0, 0, ILoadOf(2), 1)); },
         [&] { return ElementStore(ALoadOf(1), new IncInstruction(Opcodes::POSTINCREMENT, 0, 0, ILoadOf(2), 1), value()); },
         false},
        {"iload 1 / return", [] { return ILoadOf(1); }, [&] { return ReturnOf(value()); }, false},
    };
    for (const Row& row : rows) {
        // Owned deletes each tree when the row ends.
        Owned read(row.read());
        Owned store(row.store());
        EXPECT_EQ(ClassAnalysis::IsReadOfStoreTarget(read.get(), store.get()), row.same) << row.name;
    }
    // Loads of one DupStore are the same object; of two, they are not.
    DupStore first(1, 0, ALoadOf(1));
    DupStore second(2, 0, ALoadOf(1));
    Owned read(Field(7, first.dupLoad1));
    Owned same(PutFieldOf(7, first.dupLoad2, IntConst(3)));
    Owned other(PutFieldOf(7, second.dupLoad1, IntConst(3)));
    EXPECT_TRUE(ClassAnalysis::IsReadOfStoreTarget(read.get(), same.get()));
    EXPECT_FALSE(ClassAnalysis::IsReadOfStoreTarget(read.get(), other.get()));
    // second's dupLoad2 belongs to no tree held by an Owned, so it is deleted here.
    delete second.dupLoad2;
}

// x = (a.p = b.p + 1): no increment, whatever the comparison of objects
// would say loosely.
TEST(IncrementsTest, AssignmentFromAnotherObjectIsNoIncrement)
{
    PtrList<Instruction> list;
    // The addition reads field 7 of aload 2, but the putfield writes field 7 of aload 1. The same
    // field on different objects must not fold into ++b.p.
    DupStore* d = new DupStore(7, 2, Add(Field(7, ALoadOf(2, At(1, 2)), At(2, 2)), IntConst(1, At(5, 2)), At(6, 2)));
    Fill(list, {d, PutFieldOf(7, ALoadOf(1, At(0, 2)), d->dupLoad1, At(8, 2)), IStoreOf(3, d->dupLoad2, At(11, 2))});
    std::string before = Dump(list);
    ClassAnalysis::ReconstructPreIncrements(list);
    EXPECT_EQ(Dump(list), before);
}

// A pattern whose DupStore has a third load (the further load of an ifnull
// test) or whose use is missing changes nothing.
TEST(IncrementsTest, IncompletePatternsChangeNothing)
{
    struct Row {
        const char* name;
        std::function<void(PtrList<Instruction>&)> make;
    };
    // Each row breaks one condition of a pattern otherwise shaped like the table's. A third
    // DupLoad, a use moved before the store, or a use inside an assert each leave both passes with
    // nothing to fold.
    const Row rows[] = {
        {"pre, third load",
         [](PtrList<Instruction>& l) {
             DupStore* d = new DupStore(4, 3, Add(Static(9, At(0, 3)), IntConst(1, At(3, 3)), At(4, 3)));
             DupLoad* third = new DupLoad(Opcodes::DUPLOAD, 4, 3, d);
             Fill(l, {d, new IfInstruction(Opcodes::IFXNULL, 5, 3, 4, 0, third), PutStaticOf(9, d->dupLoad1, At(6, 3)),
                      IStoreOf(1, d->dupLoad2, At(8, 3))});
         }},
        {"pre, no use",
         [](PtrList<Instruction>& l) {
             DupStore* d = new DupStore(4, 3, Add(Static(9, At(0, 3)), IntConst(1, At(3, 3)), At(4, 3)));
             Fill(l, {d, PutStaticOf(9, d->dupLoad1, At(6, 3)), new Pop(Opcodes::POP, 7, 3, d->dupLoad2)});
             // The use sits before the store.
             l.Insert(1, l.Remove(2));
         }},
        {"post, third load",
         [](PtrList<Instruction>& l) {
             DupStore* d = new DupStore(3, 3, Static(9, At(0, 3)));
             DupLoad* third = new DupLoad(Opcodes::DUPLOAD, 3, 3, d);
             Fill(l, {d, PutStaticOf(9, Sub(d->dupLoad1, IntConst(1, At(4, 3)), At(5, 3)), At(6, 3)),
                      IStoreOf(1, d->dupLoad2, At(9, 3)), new Pop(Opcodes::POP, 10, 3, third)});
         }},
        {"post, the use inside an assert",
         [](PtrList<Instruction>& l) {
             DupStore* d = new DupStore(3, 3, Static(9, At(0, 3)));
             Fill(l, {d, PutStaticOf(9, Sub(d->dupLoad1, IntConst(1, At(4, 3)), At(5, 3)), At(6, 3)),
                      new AssertInstruction(Opcodes::ASSERT, 9, 3, d->dupLoad2, nullptr)});
         }},
    };
    for (const Row& row : rows) {
        PtrList<Instruction> list;
        row.make(list);
        std::string before = Dump(list);
        ClassAnalysis::ReconstructPreIncrements(list);
        ClassAnalysis::ReconstructPostIncrements(list);
        EXPECT_EQ(Dump(list), before) << row.name;
    }
}

// javac's y = b++ on a byte local loads b twice, at o0 and right after it:
//   iload_1 iload_1 iconst_1 iadd i2b istore_1 istore_2
struct NarrowMethod {
    // The Method's code points at the member `code`. The narrow pass reads these bytes to check
    // that one load comes right before the reread.
    Method method;
    AttributeCode::Code code;

    // The method is built from the raw bytes in order, so offset n in the statements below is byte
    // n here.
    explicit NarrowMethod(std::initializer_list<unsigned char> bytes) : method(0, 0, 0)
    {
        code.SetSize(static_cast<unsigned int>(bytes.size()));
        unsigned int i = 0;
        for (unsigned char b : bytes)
            code.items[i++] = b;
        method.code = &code;
    }
    // The destructor body runs before the members are destroyed, so the pointer is cleared while
    // `code` still exists and `method` never outlives it holding that address.
    ~NarrowMethod() { method.code = nullptr; }
};

TEST(IncrementsTest, NarrowPostIncrements)
{
    // y = b++;
    {
        // The bytes match the listing above: the first iload_1 at offset 0 is the value kept for
        // y, and the reread at 1 feeds the addition stored back through i2b.
        NarrowMethod m({27, 27, 4, 96, 145, 60, 61, 177});
        PtrList<Instruction> list;
        Fill(list, {IStoreOf(1, ToByte(Add(ILoadOf(1, At(1, 7)), IntConst(1, At(2, 7)), At(3, 7)), At(4, 7)), At(5, 7)),
                    IStoreOf(2, ILoadOf(1, At(0, 7)), At(6, 7)), new Return(Opcodes::RETURN, 7, 8)});
        ClassAnalysis::ReconstructNarrowPostIncrements(&m.method, list);
        // The narrowed store into slot 1 disappears. y's istore takes a postincrement that keeps
        // the first load's offset @0 and the conversion's @4.
        EXPECT_EQ(Dump(list), "[0]: 54 istore @6 L7 index=2\n"
                              "  valueref: 278 postincrement @4 L7 count=1\n"
                              "    value: 21 iload @0 L7 index=1\n"
                              "[1]: 177 return @7 L8\n");
    }
    // y = b++ + b++: the second is folded first, then the first.
    {
        // The listing repeats at offsets 6 to 11, then iadd at 12 and istore_2 at 13, so both
        // loads of b feed one addition.
        NarrowMethod m({27, 27, 4, 96, 145, 60, 27, 27, 4, 96, 145, 60, 96, 61, 177});
        PtrList<Instruction> list;
        Fill(list, {IStoreOf(1, ToByte(Add(ILoadOf(1, At(1)), IntConst(1, At(2)), At(3)), At(4)), At(5)),
                    IStoreOf(1, ToByte(Add(ILoadOf(1, At(7)), IntConst(1, At(8)), At(9)), At(10)), At(11)),
                    IStoreOf(2, Add(ILoadOf(1, At(0)), ILoadOf(1, At(6)), At(12)), At(13))});
        ClassAnalysis::ReconstructNarrowPostIncrements(&m.method, list);
        EXPECT_EQ(Dump(list), "[0]: 54 istore @13 L0 index=2\n"
                              "  valueref: 267 binaryoperator @12 L0 sig=I op=+ priority=4\n"
                              "    value1: 278 postincrement @4 L0 count=1\n"
                              "      value: 21 iload @0 L0 index=1\n"
                              "    value2: 278 postincrement @10 L0 count=1\n"
                              "      value: 21 iload @6 L0 index=1\n");
    }
    // A load that does not come right before the reread, another slot, a
    // statement in between: nothing changes.
    {
        // The load at offset 1 reads slot 2, and the reread of slot 1 at offset 2 is not right
        // after the load at 0, so nothing matches.
        NarrowMethod m({27, 28, 27, 4, 96, 145, 60, 61, 177});
        PtrList<Instruction> list;
        Fill(list, {IStoreOf(1, ToByte(Add(ILoadOf(1, At(2)), IntConst(1, At(3)), At(4)), At(5)), At(6)),
                    IStoreOf(2, Add(ILoadOf(1, At(0)), ILoadOf(2, At(1)), At(7)), At(7))});
        std::string before = Dump(list);
        ClassAnalysis::ReconstructNarrowPostIncrements(&m.method, list);
        EXPECT_EQ(Dump(list), before);
    }
    {
        // iconst_0 and istore_3 at offsets 6 and 7 put a statement between the narrowed store and
        // y's store, which blocks the fold.
        NarrowMethod m({27, 27, 4, 96, 145, 60, 3, 62, 61, 177});
        PtrList<Instruction> list;
        Fill(list, {IStoreOf(1, ToByte(Add(ILoadOf(1, At(1)), IntConst(1, At(2)), At(3)), At(4)), At(5)),
                    IStoreOf(3, IntConst(0, At(6)), At(7)), IStoreOf(2, ILoadOf(1, At(0)), At(8))});
        std::string before = Dump(list);
        ClassAnalysis::ReconstructNarrowPostIncrements(&m.method, list);
        EXPECT_EQ(Dump(list), before);
    }
}

} // namespace
