// Result types of the instruction nodes: the int-constant table, the
// pool-based rules, the local-variable rules with their pending markers, the
// array and operator rules, and the refusal of pool entries of the wrong
// kind.

#include <gtest/gtest.h>

#include <memory>

#include "core/classfile/ConstantPool.h"
#include "core/classfile/LocalVariables.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/SignatureRules.h"
#include "core/util/Exception.h"
#include "support/util/Outcome.h"

namespace {

// Converts to a UTF-8 std::string so expectations compare against plain char literals and failures
// print readable text.
std::string Text(const wxString& s)
{
    return std::string(s.utf8_str());
}

// A pool holding one entry of every kind the rules read.
struct PoolFixture {
    ConstantPool pool;
    // Every index is kept as returned by the pool, so the tests address entries without relying on
    // their position.
    unsigned int intIndex, floatIndex, stringIndex, longIndex, doubleIndex;
    unsigned int stringClassIndex, arrayClassIndex, emptyNameClassIndex;
    unsigned int fieldIndex, methodIndex, interfaceMethodIndex, voidMethodIndex;
    unsigned int intDescriptorIndex, stringDescriptorIndex, intArrayDescriptorIndex, utfIndex;
    unsigned int nameAndTypeIndex;

    PoolFixture()
    {
        // Entry 0 is filled with a null slot, so the first real entry lands at index 1 and index 0
        // stays an empty slot for the tests to probe.
        pool.Add(nullptr);
        intIndex = pool.Add(new ConstantInteger(7));
        // Only the kind of this entry is read by the rules under test, never its value.
        floatIndex = pool.Add(new ConstantFloat(0x3f800000u));
        unsigned int textIndex = pool.AddConstantUtf8(wxT("hello"));
        stringIndex = pool.Add(new ConstantString(textIndex));
        // The null entries after the long and the double fill the second slot each of them takes,
        // so longIndex + 1 names an empty slot.
        longIndex = pool.Add(new ConstantLong(5));
        pool.Add(nullptr);
        doubleIndex = pool.Add(new ConstantDouble(0));
        pool.Add(nullptr);
        stringClassIndex = pool.AddConstantClass(pool.AddConstantUtf8(wxT("java/lang/String")));
        arrayClassIndex = pool.AddConstantClass(pool.AddConstantUtf8(wxT("[[I")));
        // A Class entry whose name index is 0, the null slot, so it has no usable name; the rules
        // are expected to answer "" for it.
        emptyNameClassIndex = pool.Add(new ConstantClass(0));
        intDescriptorIndex = pool.AddConstantUtf8(wxT("I"));
        stringDescriptorIndex = pool.AddConstantUtf8(wxT("Ljava/lang/String;"));
        intArrayDescriptorIndex = pool.AddConstantUtf8(wxT("[I"));
        // The "hello" Utf8 entry is reused as an entry of the wrong kind for rules that expect a
        // class, field or method.
        utfIndex = textIndex;
        // One NameAndType entry with descriptor "I" is shared by the field and every method entry,
        // so each field read or write answers "I".
        nameAndTypeIndex = pool.AddConstantNameAndType(pool.AddConstantUtf8(wxT("count")), intDescriptorIndex);
        fieldIndex = pool.AddConstantFieldref(stringClassIndex, nameAndTypeIndex);
        wxArrayString parameters;
        parameters.Add(wxT("I"));
        parameters.Add(wxT("J"));
        // The parameter list and returned signature are handed to the entry directly, so
        // methodIndex answers "Ljava/lang/String;" with parameters "I" and "J".
        methodIndex
            = pool.AddConstantMethodref(stringClassIndex, nameAndTypeIndex, parameters, wxT("Ljava/lang/String;"));
        ConstantInterfaceMethodref* interfaceMethod
            = new ConstantInterfaceMethodref(stringClassIndex, nameAndTypeIndex);
        // The returned signature is set after construction, so interface calls are expected to
        // answer "Z".
        interfaceMethod->returnedSignature = wxT("Z");
        interfaceMethodIndex = pool.Add(interfaceMethod);
        // A method entry with no parameters and returned signature "V".
        voidMethodIndex
            = pool.Add(new ConstantMethodref(stringClassIndex, nameAndTypeIndex, wxArrayString(), wxT("V")));
    }
};

// Each boundary of the table is tested from both sides. Values 0 and 1 give "X", 2 to 127 give
// "Y", 128 to 255 give "C", -128 to -1 give "B", and the rest of -32768 to 32767 gives "S".
// Anything beyond that gives "I"; for example 32768 lies just past 32767, so it gives "I".
TEST(IConstSignature, NarrowestTypeHoldingTheValue)
{
    struct Row {
        int value;
        const char* signature;
    };
    // The minimum int is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // int before it is negated.
    const Row rows[] = {
        {-2147483647 - 1, "I"},
        {-32769, "I"},
        {-32768, "S"},
        {-129, "S"},
        {-128, "B"},
        {-1, "B"},
        {0, "X"},
        {1, "X"},
        {2, "Y"},
        {127, "Y"},
        {128, "C"},
        {255, "C"},
        {256, "S"},
        {32767, "S"},
        {32768, "I"},
        {2147483647, "I"},
    };
    for (const Row& row : rows) {
        // IConst must hold the same answer in its signature field as from GetReturnedSignature,
        // and BIPush and SIPush must follow the same table, with no pool or locals given.
        IConst constant(Opcodes::ICONST, 0, 0, row.value);
        EXPECT_EQ(row.signature, Text(constant.signature)) << row.value;
        EXPECT_EQ(row.signature, Text(constant.GetReturnedSignature(nullptr, nullptr))) << row.value;
        BIPush bipush(Opcodes::BIPUSH, 0, 0, row.value);
        EXPECT_EQ(row.signature, Text(bipush.GetReturnedSignature(nullptr, nullptr))) << row.value;
        SIPush sipush(Opcodes::SIPUSH, 0, 0, row.value);
        EXPECT_EQ(row.signature, Text(sipush.GetReturnedSignature(nullptr, nullptr))) << row.value;
    }
}

// These nodes answer a fixed type with both the pool and the locals null; AConstNull answers "".
TEST(FixedSignatures, ConstantsAndTestsWithoutPool)
{
    EXPECT_EQ("J", Text(LConst(Opcodes::LCONST, 0, 0, 1).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("F", Text(FConst(Opcodes::FCONST, 0, 0, 2).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("D", Text(DConst(Opcodes::DCONST, 0, 0, 0).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("", Text(AConstNull(Opcodes::ACONST_NULL, 0, 0).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("I", Text(ArrayLength(Opcodes::ARRAYLENGTH, 0, 0, nullptr).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("Z", Text(InstanceOf(Opcodes::INSTANCEOF, 0, 0, 1, nullptr).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("Z", Text(IfInstruction(Opcodes::IF, 0, 0, 3, CMP_EQ, nullptr).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ(
        "Z", Text(IfCmp(Opcodes::IFCMP, 0, 0, 3, CMP_LT, nullptr, nullptr).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("Z",
        Text(ComplexConditionalBranchInstruction(Opcodes::COMPLEXCONDITIONALBRANCH, 0, 0, 3, LOGICAL_OR)
                 .GetReturnedSignature(nullptr, nullptr)));
    // Nodes without a rule of their own answer the empty string.
    EXPECT_EQ("", Text(Goto(Opcodes::GOTO, 0, 0, 5).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("", Text(Return(Opcodes::RETURN, 0, 0).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("", Text(ReturnAddressLoad(Opcodes::RETURNADDRESSLOAD, 0, 0).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("", Text(Ret(Opcodes::RET, 0, 0, 1).GetReturnedSignature(nullptr, nullptr)));
    // Pop answers "" even though its child answers "X", so it does not pass through its operand's
    // type.
    EXPECT_EQ(
        "", Text(Pop(Opcodes::POP, 0, 0, new IConst(Opcodes::ICONST, 0, 0, 1)).GetReturnedSignature(nullptr, nullptr)));
}

// Every pool-based rule answers "" when no pool is given, and the parameter list is a null pointer
// rather than an exception.
TEST(PoolSignatures, EmptyWithoutPool)
{
    EXPECT_EQ("", Text(Ldc(Opcodes::LDC, 0, 0, 1).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("", Text(Ldc2W(Opcodes::LDC2_W, 0, 0, 1).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("", Text(GetStatic(Opcodes::GETSTATIC, 0, 0, 1).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("", Text(GetField(Opcodes::GETFIELD, 0, 0, 1, nullptr).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("", Text(Invokestatic(Opcodes::INVOKESTATIC, 0, 0, 1).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ(nullptr, Invokestatic(Opcodes::INVOKESTATIC, 0, 0, 1).GetParameterSignatures(nullptr));
    EXPECT_EQ("", Text(New(Opcodes::NEW, 0, 0, 1).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("", Text(ANewArray(Opcodes::ANEWARRAY, 0, 0, 1, nullptr).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("", Text(MultiANewArray(Opcodes::MULTIANEWARRAY, 0, 0, 1).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("", Text(CheckCast(Opcodes::CHECKCAST, 0, 0, 1, nullptr).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ(
        "", Text(ExceptionLoad(Opcodes::EXCEPTIONLOAD, 0, 0, 0xFFFFFFFFu, 1).GetReturnedSignature(nullptr, nullptr)));
}

// Ldc answers by the kind of entry. An int gives "I", a float gives "F", a String entry gives the
// String descriptor, and any Class entry, plain or array, gives "Ljava/lang/Class;". A Utf8 entry
// or a long gives "", since two-slot constants are answered only through Ldc2W.
TEST(PoolSignatures, LdcFollowsTheKindOfTheConstant)
{
    PoolFixture f;
    struct Row {
        unsigned int index;
        const char* signature;
    };
    const Row rows[] = {
        {f.intIndex, "I"},
        {f.floatIndex, "F"},
        {f.stringIndex, "Ljava/lang/String;"},
        {f.stringClassIndex, "Ljava/lang/Class;"},
        {f.arrayClassIndex, "Ljava/lang/Class;"},
        {f.utfIndex, ""},
        {f.longIndex, ""},
    };
    for (const Row& row : rows) {
        Ldc ldc(Opcodes::LDC, 0, 0, row.index);
        EXPECT_EQ(row.signature, Text(ldc.GetReturnedSignature(&f.pool, nullptr))) << row.index;
    }
    // Ldc2W answers "J" for the long entry and "D" for the double entry.
    EXPECT_EQ("J", Text(Ldc2W(Opcodes::LDC2_W, 0, 0, f.longIndex).GetReturnedSignature(&f.pool, nullptr)));
    EXPECT_EQ("D", Text(Ldc2W(Opcodes::LDC2_W, 0, 0, f.doubleIndex).GetReturnedSignature(&f.pool, nullptr)));
}

TEST(PoolSignatures, FieldsMethodsAndClasses)
{
    PoolFixture f;
    // A field read or write answers the field's descriptor "I". GetStatic built with
    // OUTERCLASSTHIS answers the same, so the answer follows the node's type and not its opcode.
    EXPECT_EQ("I", Text(GetStatic(Opcodes::GETSTATIC, 0, 0, f.fieldIndex).GetReturnedSignature(&f.pool, nullptr)));
    EXPECT_EQ("I", Text(GetStatic(Opcodes::OUTERCLASSTHIS, 0, 0, f.fieldIndex).GetReturnedSignature(&f.pool, nullptr)));
    EXPECT_EQ(
        "I", Text(PutStatic(Opcodes::PUTSTATIC, 0, 0, f.fieldIndex, nullptr).GetReturnedSignature(&f.pool, nullptr)));
    EXPECT_EQ(
        "I", Text(GetField(Opcodes::GETFIELD, 0, 0, f.fieldIndex, nullptr).GetReturnedSignature(&f.pool, nullptr)));
    EXPECT_EQ("I",
        Text(PutField(Opcodes::PUTFIELD, 0, 0, f.fieldIndex, nullptr, nullptr).GetReturnedSignature(&f.pool, nullptr)));

    Invokevirtual virtualCall(Opcodes::INVOKEVIRTUAL, 0, 0, f.methodIndex, nullptr);
    EXPECT_EQ("Ljava/lang/String;", Text(virtualCall.GetReturnedSignature(&f.pool, nullptr)));
    // The parameter list comes from the method entry, so it has two items and the second is "J".
    wxArrayString* parameters = virtualCall.GetParameterSignatures(&f.pool);
    ASSERT_NE(nullptr, parameters);
    ASSERT_EQ(2u, parameters->GetCount());
    EXPECT_EQ("J", Text((*parameters)[1]));
    // The interface method entry is accepted through Invokestatic as well as Invokeinterface, and
    // both answer its "Z".
    EXPECT_EQ("Z",
        Text(Invokeinterface(Opcodes::INVOKEINTERFACE, 0, 0, f.interfaceMethodIndex, nullptr)
                 .GetReturnedSignature(&f.pool, nullptr)));
    EXPECT_EQ("Z",
        Text(Invokestatic(Opcodes::INVOKESTATIC, 0, 0, f.interfaceMethodIndex).GetReturnedSignature(&f.pool, nullptr)));
    // Invokespecial and InvokeNew both answer the "V" of the void method entry.
    EXPECT_EQ("V",
        Text(Invokespecial(Opcodes::INVOKESPECIAL, 0, 0, f.voidMethodIndex, nullptr)
                 .GetReturnedSignature(&f.pool, nullptr)));
    EXPECT_EQ("V", Text(InvokeNew(Opcodes::INVOKENEW, 0, 0, f.voidMethodIndex).GetReturnedSignature(&f.pool, nullptr)));

    // New wraps a plain class name as "L...;", while MultiANewArray answers the array class name
    // "[[I" unchanged.
    EXPECT_EQ(
        "Ljava/lang/String;", Text(New(Opcodes::NEW, 0, 0, f.stringClassIndex).GetReturnedSignature(&f.pool, nullptr)));
    EXPECT_EQ("[[I",
        Text(MultiANewArray(Opcodes::MULTIANEWARRAY, 0, 0, f.arrayClassIndex).GetReturnedSignature(&f.pool, nullptr)));
    // ExceptionLoad reads its last argument as a Utf8 descriptor and returns it unchanged; index 0
    // gives "".
    EXPECT_EQ("Ljava/lang/String;",
        Text(ExceptionLoad(Opcodes::EXCEPTIONLOAD, 0, 0, 0xFFFFFFFFu, f.stringDescriptorIndex)
                 .GetReturnedSignature(&f.pool, nullptr)));
    EXPECT_EQ(
        "", Text(ExceptionLoad(Opcodes::EXCEPTIONLOAD, 0, 0, 0xFFFFFFFFu, 0).GetReturnedSignature(&f.pool, nullptr)));
}

// anewarray and checkcast of a plain class and of an array class; an empty
// class name (Class entry naming index 0) gives the empty string.
TEST(PoolSignatures, ArrayCreationAndCastDescriptors)
{
    PoolFixture f;
    // ANewArray adds one dimension. A plain class becomes "[L...;", while an array class name is
    // prefixed as it stands, so "[[I" becomes "[[[I". A class with no name, or index 0, gives ""
    // and no exception.
    EXPECT_EQ("[Ljava/lang/String;",
        Text(ANewArray(Opcodes::ANEWARRAY, 0, 0, f.stringClassIndex, nullptr).GetReturnedSignature(&f.pool, nullptr)));
    EXPECT_EQ("[[[I",
        Text(ANewArray(Opcodes::ANEWARRAY, 0, 0, f.arrayClassIndex, nullptr).GetReturnedSignature(&f.pool, nullptr)));
    EXPECT_EQ("",
        Text(ANewArray(Opcodes::ANEWARRAY, 0, 0, f.emptyNameClassIndex, nullptr)
                 .GetReturnedSignature(&f.pool, nullptr)));
    EXPECT_EQ("", Text(ANewArray(Opcodes::ANEWARRAY, 0, 0, 0, nullptr).GetReturnedSignature(&f.pool, nullptr)));

    // CheckCast wraps a plain class as "L...;" and answers an array class name unchanged.
    EXPECT_EQ("Ljava/lang/String;",
        Text(CheckCast(Opcodes::CHECKCAST, 0, 0, f.stringClassIndex, nullptr).GetReturnedSignature(&f.pool, nullptr)));
    EXPECT_EQ("[[I",
        Text(CheckCast(Opcodes::CHECKCAST, 0, 0, f.arrayClassIndex, nullptr).GetReturnedSignature(&f.pool, nullptr)));
    EXPECT_EQ("",
        Text(CheckCast(Opcodes::CHECKCAST, 0, 0, f.emptyNameClassIndex, nullptr)
                 .GetReturnedSignature(&f.pool, nullptr)));
    EXPECT_EQ("", Text(New(Opcodes::NEW, 0, 0, f.emptyNameClassIndex).GetReturnedSignature(&f.pool, nullptr)));

    // The type codes 4 to 11 index letters by atype - 4; for example, code 10 gives letters[6],
    // "[I".
    const char* letters[] = {"[Z", "[C", "[F", "[D", "[B", "[S", "[I", "[J"};
    for (unsigned char atype = 4; atype <= 11; atype++)
        EXPECT_EQ(letters[atype - 4],
            Text(NewArray(Opcodes::NEWARRAY, 0, 0, atype, nullptr).GetReturnedSignature(nullptr, nullptr)));
    // Codes outside 4 to 11 give "", including 255, the top of the unsigned char range.
    for (unsigned char atype : {0, 3, 12, 255})
        EXPECT_EQ("", Text(NewArray(Opcodes::NEWARRAY, 0, 0, atype, nullptr).GetReturnedSignature(nullptr, nullptr)));
}

// A pool index of the wrong kind, naming an empty slot or outside the pool
// is refused with the program's exception, never read through a wrong cast.
TEST(PoolSignatures, WrongKindOrMissingEntryThrows)
{
    PoolFixture f;
    // Five past the entry count, so the index lies outside the pool altogether.
    unsigned int beyond = f.pool.constants.count + 5;
    // The nodes are owned by unique_ptrs, so they are freed whatever the expectations report.
    std::vector<std::unique_ptr<Instruction>> nodes;
    nodes.emplace_back(new Ldc(Opcodes::LDC, 0, 0, beyond));
    // Index 0 is the null slot from the fixture.
    nodes.emplace_back(new Ldc(Opcodes::LDC, 0, 0, 0));
    // Ldc2W is given an int entry, and then the empty second slot of the long.
    nodes.emplace_back(new Ldc2W(Opcodes::LDC2_W, 0, 0, f.intIndex));
    nodes.emplace_back(new Ldc2W(Opcodes::LDC2_W, 0, 0, f.longIndex + 1));
    // Each of these nodes is given an entry of a kind its rule does not read. GetStatic gets a
    // method, GetField gets a Utf8 entry, and Invokevirtual gets a field. New gets a String
    // constant, ANewArray gets a Utf8 entry, MultiANewArray gets an int, and ExceptionLoad gets a
    // Class where a Utf8 entry is read.
    nodes.emplace_back(new GetStatic(Opcodes::GETSTATIC, 0, 0, f.methodIndex));
    nodes.emplace_back(new GetField(Opcodes::GETFIELD, 0, 0, f.utfIndex, nullptr));
    nodes.emplace_back(new GetField(Opcodes::GETFIELD, 0, 0, beyond, nullptr));
    nodes.emplace_back(new Invokevirtual(Opcodes::INVOKEVIRTUAL, 0, 0, f.fieldIndex, nullptr));
    nodes.emplace_back(new Invokestatic(Opcodes::INVOKESTATIC, 0, 0, beyond));
    nodes.emplace_back(new New(Opcodes::NEW, 0, 0, f.stringIndex));
    nodes.emplace_back(new ANewArray(Opcodes::ANEWARRAY, 0, 0, f.utfIndex, nullptr));
    nodes.emplace_back(new MultiANewArray(Opcodes::MULTIANEWARRAY, 0, 0, f.intIndex));
    nodes.emplace_back(new CheckCast(Opcodes::CHECKCAST, 0, 0, beyond, nullptr));
    nodes.emplace_back(new ExceptionLoad(Opcodes::EXCEPTIONLOAD, 0, 0, 0, f.stringClassIndex));
    for (size_t i = 0; i < nodes.size(); i++) {
        // CaptureOutcome runs the lambda and reports the kind of exception it raised; each node
        // must raise "OutOfBoundException".
        EXPECT_EQ("OutOfBoundException", CaptureOutcome([&] { nodes[i]->GetReturnedSignature(&f.pool, nullptr); }).kind)
            << "node " << i << " read an entry it should have refused";
    }
    // The parameter list must be refused in the same way, both for a field entry and for an index
    // outside the pool.
    for (unsigned int index : {f.fieldIndex, beyond}) {
        Invokevirtual call(Opcodes::INVOKEVIRTUAL, 0, 0, index, nullptr);
        EXPECT_EQ("OutOfBoundException", CaptureOutcome([&] { call.GetParameterSignatures(&f.pool); }).kind)
            << "parameter signatures of a non-method entry";
    }
}

// Slot 1 covers offsets 10 to 19, typed by the given signature index.
struct LocalsFixture {
    PoolFixture f;
    LocalVariables locals;

    // Called once per fixture; a negative or zero signatureIndex puts a marker in place of a pool
    // index.
    void Type(int signatureIndex) { locals.Add(new LocalVariable(10, 10, -1, signatureIndex, 1)); }
};

// A slot typed by a Utf8 entry answers that type for ILoad, IInc and ALoad. With marker 0, -1, -2
// or -3, ILoad and IInc answer "" while ALoad falls back to "Ljava/lang/Object;".
TEST(LocalVariableSignatures, IntLoadsAndIncrementsSkipPendingTypes)
{
    struct Row {
        bool stringType;  // typed "Ljava/lang/String;", else by the marker
        int marker;
        const char* iload;
        const char* aload;
    };
    const Row rows[] = {
        {true, 0, "Ljava/lang/String;", "Ljava/lang/String;"},
        {false, 0, "", "Ljava/lang/Object;"},
        {false, -1, "", "Ljava/lang/Object;"},
        {false, -2, "", "Ljava/lang/Object;"},
        {false, -3, "", "Ljava/lang/Object;"},
    };
    for (const Row& row : rows) {
        // A fresh fixture per row, so slot 1 holds exactly one entry each time.
        LocalsFixture fx;
        fx.Type(row.stringType ? static_cast<int>(fx.f.stringDescriptorIndex) : row.marker);
        // Offset 12 falls inside the range of 10 to 19 covered by slot 1.
        ILoad iload(Opcodes::ILOAD, 12, 0, 1);
        EXPECT_EQ(row.iload, Text(iload.GetReturnedSignature(&fx.f.pool, &fx.locals))) << row.marker;
        IInc iinc(Opcodes::IINC, 12, 0, 1, 1);
        // IInc looks up its slot the same way as ILoad and must give the same answer.
        EXPECT_EQ(row.iload, Text(iinc.GetReturnedSignature(&fx.f.pool, &fx.locals))) << row.marker;
        ALoad aload(Opcodes::ALOAD, 12, 0, 1);
        EXPECT_EQ(row.aload, Text(aload.GetReturnedSignature(&fx.f.pool, &fx.locals))) << row.marker;
    }
}

TEST(LocalVariableSignatures, MissingEntryAndMissingArguments)
{
    LocalsFixture fx;
    // Slot 1 is given marker -2; it is not read by the checks below, which use slots 2 and 3.
    fx.Type(-2);
    fx.locals.Add(new LocalVariable(0, 5, -1, static_cast<int>(fx.f.intDescriptorIndex), 2));
    // Slot 2 is typed "I" from offset 0 to 4 only; slot 3 has no entry.
    EXPECT_EQ("I", Text(ILoad(Opcodes::ILOAD, 4, 0, 2).GetReturnedSignature(&fx.f.pool, &fx.locals)));
    EXPECT_EQ("I", Text(IInc(Opcodes::IINC, 4, 0, 2, 3).GetReturnedSignature(&fx.f.pool, &fx.locals)));
    // Offset 5 is one past the last offset, 4, that slot 2 covers, so no entry matches and the
    // answer is "".
    EXPECT_EQ("", Text(ILoad(Opcodes::ILOAD, 5, 0, 2).GetReturnedSignature(&fx.f.pool, &fx.locals)));
    EXPECT_EQ("", Text(ILoad(Opcodes::ILOAD, 4, 0, 3).GetReturnedSignature(&fx.f.pool, &fx.locals)));
    EXPECT_EQ("", Text(IInc(Opcodes::IINC, 4, 0, 3, 1).GetReturnedSignature(&fx.f.pool, &fx.locals)));
    // An untyped slot still gives ALoad its Object fallback, unlike ILoad and IInc.
    EXPECT_EQ("Ljava/lang/Object;", Text(ALoad(Opcodes::ALOAD, 4, 0, 3).GetReturnedSignature(&fx.f.pool, &fx.locals)));

    // A null pool or null locals gives "" for all three nodes, even though slot 2 is typed at
    // offset 4; each node is deleted by hand after its checks.
    for (Instruction* node : std::initializer_list<Instruction*> {new ILoad(Opcodes::ILOAD, 4, 0, 2),
             new ALoad(Opcodes::ALOAD, 4, 0, 2), new IInc(Opcodes::IINC, 4, 0, 2, 1)}) {
        EXPECT_EQ("", Text(node->GetReturnedSignature(nullptr, &fx.locals)));
        EXPECT_EQ("", Text(node->GetReturnedSignature(&fx.f.pool, nullptr)));
        delete node;
    }

    // An entry whose signature index is not a Utf8 entry is refused.
    LocalsFixture bad;
    bad.Type(static_cast<int>(bad.f.intIndex));
    for (Instruction* node : std::initializer_list<Instruction*> {
             new ILoad(Opcodes::ILOAD, 12, 0, 1), new ALoad(Opcodes::ALOAD, 12, 0, 1)}) {
        EXPECT_EQ(
            "OutOfBoundException", CaptureOutcome([&] { node->GetReturnedSignature(&bad.f.pool, &bad.locals); }).kind)
            << "non-Utf8 signature index read";
        delete node;
    }
}

// Nodes given a signature at construction answer it unchanged, with no pool or locals.
TEST(StoredSignatures, GenericLoadsStoresOperatorsConversions)
{
    EXPECT_EQ("J", Text(LoadInstruction(Opcodes::LOAD, 0, 0, 1, wxT("J")).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ(
        "D", Text(StoreInstruction(Opcodes::STORE, 0, 0, 1, wxT("D"), nullptr).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("F",
        Text(BinaryOperatorInstruction(0, 0, 4, wxT("F"), wxT("-"), nullptr, nullptr)
                 .GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("D", Text(UnaryOperatorInstruction(0, 0, wxT("D"), nullptr).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("B",
        Text(ConvertInstruction(Opcodes::CONVERT, 0, 0, nullptr, wxT("B")).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("S",
        Text(ArrayLoadInstruction(Opcodes::ARRAYLOAD, 0, 0, nullptr, nullptr, wxT("S"))
                 .GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("C",
        Text(ArrayStoreInstruction(Opcodes::ARRAYSTORE, 0, 0, nullptr, nullptr, nullptr, wxT("C"))
                 .GetReturnedSignature(nullptr, nullptr)));
}

TEST(ChildSignatures, TakenFromTheChildOrEmptyWithoutOne)
{
    // The IConst of -5 answers "B", and the lambda builds a fresh child so that no node is shared
    // between two parents.
    auto byte = [] { return new IConst(Opcodes::ICONST, 0, 0, -5); };
    // Stores, increments, TernaryOpStore and AThrow answer their single child's type, or "" with
    // no child.
    EXPECT_EQ("B", Text(IStore(Opcodes::ISTORE, 0, 0, 1, byte()).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("", Text(IStore(Opcodes::ISTORE, 0, 0, 1, nullptr).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("B", Text(AStore(Opcodes::ASTORE, 0, 0, 1, byte()).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("", Text(AStore(Opcodes::ASTORE, 0, 0, 1, nullptr).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ(
        "B", Text(IncInstruction(Opcodes::POSTINCREMENT, 0, 0, byte(), 1).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("", Text(IncInstruction(Opcodes::PREINCREMENT, 0, 0, nullptr, 1).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ(
        "B", Text(TernaryOpStore(Opcodes::TERNARYOPSTORE, 0, 0, byte(), 9).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ(
        "", Text(TernaryOpStore(Opcodes::TERNARYOPSTORE, 0, 0, nullptr, 9).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("B", Text(AThrow(Opcodes::ATHROW, 0, 0, byte()).GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("", Text(AThrow(Opcodes::ATHROW, 0, 0, nullptr).GetReturnedSignature(nullptr, nullptr)));
    // An assignment answers the type of its second operand; with only the first operand given it
    // answers "".
    EXPECT_EQ("B",
        Text(AssignmentInstruction(Opcodes::ASSIGNMENT, 0, 0, 14, wxT("="), nullptr, byte())
                 .GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("",
        Text(AssignmentInstruction(Opcodes::ASSIGNMENT, 0, 0, 14, wxT("="), byte(), nullptr)
                 .GetReturnedSignature(nullptr, nullptr)));

    // A conditional expression takes value1's type, value2's without value1.
    TernaryOperator both(Opcodes::TERNARYOPERATOR, 0, 0, nullptr, new IConst(Opcodes::ICONST, 0, 0, 300),
        new IConst(Opcodes::ICONST, 0, 0, 1));
    // The first value's 300 gives "S", while the second value's 1 alone would give "X".
    EXPECT_EQ("S", Text(both.GetReturnedSignature(nullptr, nullptr)));
    TernaryOperator second(Opcodes::TERNARYOPERATOR, 0, 0, nullptr, nullptr, new IConst(Opcodes::ICONST, 0, 0, 1));
    EXPECT_EQ("X", Text(second.GetReturnedSignature(nullptr, nullptr)));
}

// aaload and aastore: the element type of the array operand, only with pool
// and local variables, only when the operand is typed as an array.
TEST(ArrayElementSignatures, StripOneDimension)
{
    // Slot 1 is typed "[[I" and slot 2 is typed as a String, both over offsets 0 to 99.
    PoolFixture f;
    LocalVariables locals;
    locals.Add(new LocalVariable(0, 100, -1, static_cast<int>(f.pool.AddConstantUtf8(wxT("[[I"))), 1));
    locals.Add(new LocalVariable(0, 100, -1, static_cast<int>(f.stringDescriptorIndex), 2));

    AALoad rows(Opcodes::ARRAYLOAD, 5, 0, new ALoad(Opcodes::ALOAD, 5, 0, 1), new IConst(Opcodes::ICONST, 5, 0, 0));
    // One dimension is removed from slot 1's "[[I", leaving "[I"; without the pool or the locals
    // the answer is "".
    EXPECT_EQ("[I", Text(rows.GetReturnedSignature(&f.pool, &locals)));
    EXPECT_EQ("", Text(rows.GetReturnedSignature(nullptr, &locals)));
    EXPECT_EQ("", Text(rows.GetReturnedSignature(&f.pool, nullptr)));

    AALoad notArray(Opcodes::ARRAYLOAD, 5, 0, new ALoad(Opcodes::ALOAD, 5, 0, 2), nullptr);
    // Slot 2's String type is not an array, and a missing array operand also gives "".
    EXPECT_EQ("", Text(notArray.GetReturnedSignature(&f.pool, &locals)));
    AALoad noArray(Opcodes::ARRAYLOAD, 5, 0, nullptr, nullptr);
    EXPECT_EQ("", Text(noArray.GetReturnedSignature(&f.pool, &locals)));

    // Nested: the element of the element.
    AALoad inner(Opcodes::ARRAYLOAD, 5, 0,
        new AALoad(Opcodes::ARRAYLOAD, 5, 0, new ALoad(Opcodes::ALOAD, 5, 0, 1), nullptr), nullptr);
    // The inner load gives "[I" and the outer one removes another dimension, leaving "I".
    EXPECT_EQ("I", Text(inner.GetReturnedSignature(&f.pool, &locals)));

    AAStore store(5, 0, new ALoad(Opcodes::ALOAD, 5, 0, 1), nullptr, nullptr);
    // AAStore sets its own opcode, since none is passed to its constructor.
    EXPECT_EQ(Opcodes::AASTORE, store.opcode);
    EXPECT_EQ("[I", Text(store.GetReturnedSignature(&f.pool, &locals)));
    AAStore notArrayStore(5, 0, new ALoad(Opcodes::ALOAD, 5, 0, 2), nullptr, nullptr);
    EXPECT_EQ("", Text(notArrayStore.GetReturnedSignature(&f.pool, &locals)));
}

// iand, ior, ixor: an int-constant first operand defers to the second; an
// empty first choice falls back to the other operand.
TEST(IntLogicalOperatorSignature, ConstantsDeferToTheOtherOperand)
{
    // Slot 1 is typed "Z" over offsets 0 to 99, while slot 9 has no entry, so loads from it answer
    // "".
    PoolFixture f;
    LocalVariables locals;
    locals.Add(new LocalVariable(0, 100, -1, static_cast<int>(f.pool.AddConstantUtf8(wxT("Z"))), 1));
    auto boolLoad = [] { return new ILoad(Opcodes::ILOAD, 5, 0, 1); };
    auto untyped = [] { return new ILoad(Opcodes::ILOAD, 5, 0, 9); };
    struct Row {
        Instruction* value1;
        Instruction* value2;
        const char* expected;
    };
    // A constant first operand takes the second's type, so rows 0 to 2 give "Z". With the second
    // operand untyped, the constant's own "X" is used. In row 5 the first operand is untyped, so
    // the constant 300 supplies "S". Two untyped operands give "". A missing operand leaves the
    // other's type.
    Row rows[] = {
        {new IConst(Opcodes::ICONST, 0, 0, 1), boolLoad(), "Z"},
        {new BIPush(Opcodes::BIPUSH, 0, 0, 1), boolLoad(), "Z"},
        {new SIPush(Opcodes::SIPUSH, 0, 0, 1), boolLoad(), "Z"},
        {new IConst(Opcodes::ICONST, 0, 0, 1), untyped(), "X"},
        {boolLoad(), new IConst(Opcodes::ICONST, 0, 0, 1), "Z"},
        {untyped(), new IConst(Opcodes::ICONST, 0, 0, 300), "S"},
        {untyped(), untyped(), ""},
        {nullptr, boolLoad(), "Z"},
        {boolLoad(), nullptr, "Z"},
    };
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); i++) {
        // Priority 8 and "&" stand for any of the three operators; the answer depends only on the
        // operands.
        IBinaryOperatorInstruction op(Opcodes::BINARYOPERATOR, 5, 0, 8, wxT("&"), rows[i].value1, rows[i].value2);
        EXPECT_EQ(rows[i].expected, Text(op.GetReturnedSignature(&f.pool, &locals))) << "row " << i;
        // The answer is computed on each call and is not stored in the node's signature field.
        EXPECT_TRUE(op.signature.empty());
    }
}

}  // namespace

namespace {

// Whether a generic signature erases to a descriptor: the check that lets a
// LocalVariableTypeTable type (or a cast's generic type) stand for a local's
// descriptor.
TEST(GenericErasureTest, ErasesToTable)
{
    struct Row {
        const char* generic;
        const char* descriptor;
        bool erases;
    };
    // Type arguments, wildcards included, are dropped, and '.' between classes erases to '$'. A
    // type variable matches a class descriptor but neither a primitive nor an array. "[TT;"
    // matches "[Ljava/lang/Object;", but the array dimensions must agree. The class names must
    // still be equal after erasure, so List against Set fails.
    const Row rows[] = {
        {"Ljava/util/List<Ljava/lang/String;>;", "Ljava/util/List;", true},
        {"Ljava/util/Map<TK;Ljava/util/List<TV;>;>;", "Ljava/util/Map;", true},
        {"Ljava/util/Map$Entry<TK;TV;>;", "Ljava/util/Map$Entry;", true},
        // An inner class of a generic class: '.' is the '$' of the erasure.
        {"La/Outer<TT;>.Inner<TU;>;", "La/Outer$Inner;", true},
        {"TT;", "Ljava/lang/Comparable;", true},
        {"[TT;", "[Ljava/lang/Object;", true},
        {"[Ljava/util/List<*>;", "[Ljava/util/List;", true},
        {"I", "I", true},
        {"Ljava/util/List<+TT;>;", "Ljava/util/Set;", false},
        {"TT;", "I", false},
        {"TT;", "[Ljava/lang/Object;", false},
        {"[TT;", "Ljava/lang/Object;", false},
        {"[[TT;", "[Ljava/lang/Object;", false},
        // Unbalanced or broken texts never match.
        {"Ljava/util/List<Ljava/lang/String;;", "Ljava/util/List;", false},
        {"Ljava/util/List>;", "Ljava/util/List;", false},
        {"TT<X>;", "Ljava/lang/Object;", false},
        {"", "I", false},
        {"I", "", false},
    };
    // Each failure prints the pair that was checked.
    for (const Row& row : rows)
        EXPECT_EQ(SignatureRules::ErasesTo(wxString::FromUTF8(row.generic), wxString::FromUTF8(row.descriptor)),
                  row.erases)
            << row.generic << " " << row.descriptor;
}

// The generic type of a local: only a Utf8 entry that erases to the local's
// settled descriptor.
TEST(GenericErasureTest, GenericOfLocalVariable)
{
    ConstantPool pool;
    pool.Add(nullptr); // entry 0 is never used
    unsigned int list = pool.AddConstantUtf8(wxT("Ljava/util/List;"));
    unsigned int generic = pool.AddConstantUtf8(wxT("Ljava/util/List<TT;>;"));
    unsigned int set = pool.AddConstantUtf8(wxT("Ljava/util/Set<TT;>;"));
    unsigned int listClass = pool.AddConstantClass(list);
    // The local's descriptor is the List Utf8 entry; with no generic index assigned, the answer is
    // empty.
    LocalVariable variable(0, 4, -1, static_cast<int>(list), 1);
    EXPECT_TRUE(SignatureRules::GenericOfLocalVariable(&pool, &variable).empty());
    variable.genericSignatureIndex = static_cast<int>(generic);
    // The generic text is returned unchanged when it erases to the descriptor.
    EXPECT_EQ(SignatureRules::GenericOfLocalVariable(&pool, &variable), wxT("Ljava/util/List<TT;>;"));
    variable.genericSignatureIndex = static_cast<int>(set);
    // A Set text does not erase to the List descriptor, so the answer is empty.
    EXPECT_TRUE(SignatureRules::GenericOfLocalVariable(&pool, &variable).empty());
    // Not a Utf8 entry, or out of the pool.
    variable.genericSignatureIndex = static_cast<int>(listClass);
    // A Class entry or an index outside the pool gives an empty answer rather than an exception.
    EXPECT_TRUE(SignatureRules::GenericOfLocalVariable(&pool, &variable).empty());
    variable.genericSignatureIndex = 60000;
    EXPECT_TRUE(SignatureRules::GenericOfLocalVariable(&pool, &variable).empty());
    // A pending type has no descriptor to match.
    variable.genericSignatureIndex = static_cast<int>(generic);
    // Index -1 marks the local's type as pending, so there is no descriptor to match even with a
    // matching generic text.
    variable.signatureIndex = -1;
    EXPECT_TRUE(SignatureRules::GenericOfLocalVariable(&pool, &variable).empty());
}

} // namespace
