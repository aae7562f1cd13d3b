// The builder over hand-made bytecode: the handlers that take decisions
// (increment fusion, the dup family, ifnull, goto and the conditional
// expression, invokes, wide) and the cursors of the walk (exception
// handlers, subroutines, line numbers).
#include "core/instruction/As.h"
#include "BuilderHarness.h"

#include <map>

namespace {

// --- Increment fusion -----------------------------------------------------

struct CodeCase {
    const char* name;
    Bytes code;
    const char* statements;
    const char* all;
    const char* unattached;
};

void RunCases(const std::vector<CodeCase>& cases)
{
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<BuiltMethod> built = BuildCode(c.code);
        EXPECT_EQ(0, built->method->containsError);
        EXPECT_EQ(c.statements, built->Statements());
        EXPECT_EQ(c.all, built->All());
        EXPECT_EQ(c.unattached, built->Unattached());
    }
}

TEST(BuilderCodeTest, IncrementFusion)
{
    RunCases({
        {"iload then iinc with a value below: i++",
         {3, 27, 132, 1, 1, 96, 87, 177},
         R"([0]: 87 pop @6 L0
  objectref: 267 binaryoperator @5 L0 sig=I op=+ priority=4
    value1: 256 iconst @0 L0 value=0 sig=X
    value2: 278 postincrement @2 L0 count=1
      value: 21 iload @1 L0 index=1
[1]: 177 return @7 L0
)",
         "iload @1\npostincrement @2\nbinaryoperator @5\n", ""},
        {"iinc then iload with a value below: ++i",
         {3, 132, 1, 1, 27, 96, 87, 177},
         R"([0]: 87 pop @6 L0
  objectref: 267 binaryoperator @5 L0 sig=I op=+ priority=4
    value1: 256 iconst @0 L0 value=0 sig=X
    value2: 277 preincrement @1 L0 count=1
      value: 21 iload @4 L0 index=1
[1]: 177 return @7 L0
)",
         "iload @4\npreincrement @1\nbinaryoperator @5\n", ""},
        {"decrement before the load: --i",
         {3, 132, 1, 0xFF, 27, 96, 87, 177},
         R"([0]: 87 pop @6 L0
  objectref: 267 binaryoperator @5 L0 sig=I op=+ priority=4
    value1: 256 iconst @0 L0 value=0 sig=X
    value2: 277 preincrement @1 L0 count=-1
      value: 21 iload @4 L0 index=1
[1]: 177 return @7 L0
)",
         "iload @4\npreincrement @1\nbinaryoperator @5\n", ""},
        {"iinc on an empty stack is a statement",
         {132, 1, 1, 177},
         "[0]: 132 iinc @0 L0 index=1 count=1\n[1]: 177 return @3 L0\n", "iinc @0\n", ""},
        {"iinc by 5 over an unrelated value is a statement",
         {3, 132, 1, 5, 87, 177},
         R"([0]: 132 iinc @1 L0 index=1 count=5
[1]: 87 pop @4 L0
  objectref: 256 iconst @0 L0 value=0 sig=X
[2]: 177 return @5 L0
)",
         "iinc @1\n", ""},
        {"iinc by 5 reloaded over a load of its slot: x + (x += 5)",
         {27, 132, 1, 5, 27, 96, 87, 177},
         R"([0]: 87 pop @6 L0
  objectref: 267 binaryoperator @5 L0 sig=I op=+ priority=4
    value1: 21 iload @0 L0 index=1
    value2: 277 preincrement @1 L0 count=5
      value: 21 iload @4 L0 index=1
[1]: 177 return @7 L0
)",
         "iload @0\niload @4\npreincrement @1\nbinaryoperator @5\n", ""},
        {"iinc by 5 reloaded over a product: x * 2 + (x += 5)",
         {27, 5, 104, 132, 1, 5, 27, 96, 87, 177},
         R"([0]: 87 pop @8 L0
  objectref: 267 binaryoperator @7 L0 sig=I op=+ priority=4
    value1: 267 binaryoperator @2 L0 sig=I op=* priority=3
      value1: 21 iload @0 L0 index=1
      value2: 256 iconst @1 L0 value=2 sig=Y
    value2: 277 preincrement @3 L0 count=5
      value: 21 iload @6 L0 index=1
[1]: 177 return @9 L0
)",
         "iload @0\nbinaryoperator @2\niload @6\npreincrement @3\nbinaryoperator @7\n", ""},
        {"a pending iinc of another slot becomes a statement at the load",
         {3, 132, 1, 1, 28, 96, 87, 177},
         R"([0]: 132 iinc @1 L0 index=1 count=1
[1]: 87 pop @6 L0
  objectref: 267 binaryoperator @5 L0 sig=I op=+ priority=4
    value1: 256 iconst @0 L0 value=0 sig=X
    value2: 21 iload @4 L0 index=2
[2]: 177 return @7 L0
)",
         "iinc @1\niload @4\nbinaryoperator @5\n", ""},
        {"an iload of another slot under the iinc does not fuse",
         {28, 132, 1, 1, 87, 177},
         R"([0]: 87 pop @4 L0
  objectref: 132 iinc @1 L0 index=1 count=1
[1]: 177 return @5 L0
)",
         "iload @0\n", "[0]: 21 iload @0 L0 index=2\n"},
        {"an iinc that is a jump target is a statement",
         {3, 27, 167, 0, 3, 132, 1, 1, 87, 87, 177},
         R"([0]: 167 goto @2 L0 branch=3
[1]: 132 iinc @5 L0 index=1 count=1
[2]: 87 pop @8 L0
  objectref: 21 iload @1 L0 index=1
[3]: 87 pop @9 L0
  objectref: 256 iconst @0 L0 value=0 sig=X
[4]: 177 return @10 L0
)",
         "iload @1\niinc @5\n", ""},
        {"an iload that is a jump target does not take a pending iinc",
         {3, 132, 1, 1, 167, 0, 3, 27, 87, 87, 87, 177},
         R"([0]: 167 goto @4 L0 branch=3
[1]: 87 pop @8 L0
  objectref: 21 iload @7 L0 index=1
[2]: 87 pop @9 L0
  objectref: 132 iinc @1 L0 index=1 count=1
[3]: 87 pop @10 L0
  objectref: 256 iconst @0 L0 value=0 sig=X
[4]: 177 return @11 L0
)",
         "iload @7\n", ""},
    });
}

// An iinc on an empty stack reloaded at once: an operand of a condition
// (`x > 0 && ++y > 5` returned) keeps its increment; on a line of its own,
// or before an exception range that starts at the load, it is a statement.
TEST(BuilderCodeTest, IncrementOnEmptyStack)
{
    // 0: iinc 1 1, 3: iload_1, 4: pop, 5: return; with a handler: 6: pop, 7: return
    const Bytes plain{132, 1, 1, 27, 87, 177};
    const Bytes handled{132, 1, 1, 27, 87, 177, 87, 177};
    struct Case {
        const char* name;
        Bytes code;
        std::vector<std::vector<unsigned int>> exceptionTable;
        std::vector<std::pair<unsigned int, unsigned int>> lineNumbers;
        const char* statements;
    };
    const std::vector<Case> cases = {
        {"reloaded on its line: ++i", plain, {}, {{0, 10}},
         R"([0]: 87 pop @4 L10
  objectref: 277 preincrement @0 L10 count=1
    value: 21 iload @3 L10 index=1
[1]: 177 return @5 L10
)"},
        {"reloaded on the next line: a statement", plain, {}, {{0, 10}, {3, 11}},
         R"([0]: 132 iinc @0 L10 index=1 count=1
[1]: 87 pop @4 L11
  objectref: 21 iload @3 L11 index=1
[2]: 177 return @5 L11
)"},
        {"an exception range starts at the load: a statement", handled, {{3, 5, 6, 0}}, {{0, 10}},
         R"([0]: 132 iinc @0 L10 index=1 count=1
[1]: 87 pop @4 L10
  objectref: 21 iload @3 L10 index=1
[2]: 177 return @5 L10
[3]: 87 pop @6 L10
  objectref: 270 exceptionload @6 L10 index=-1 signatureIndex=0
[4]: 177 return @7 L10
)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CodeSpec method;
        method.code = c.code;
        method.exceptionTable = c.exceptionTable;
        method.lineNumbers = c.lineNumbers;
        std::unique_ptr<BuiltMethod> built = BuildCode(method);
        EXPECT_EQ(0, built->method->containsError);
        EXPECT_EQ(c.statements, built->Statements());
    }
}

// --- Stores while a pending value reads the slot ----------------------------

// javac updates a byte, char or short local inside an expression with a
// load, the step, a narrowing cast and a store: appending the store as a
// statement would run it before the pending reads of the same local.
TEST(BuilderCodeTest, NarrowUpdatesInsideExpressions)
{
    RunCases({
        // x + x++: iload, iload, iload, iconst_1, iadd, i2b, istore, iadd
        {"the old value stays below: x++ over the pending load",
         {27, 27, 27, 4, 96, 145, 60, 96, 87, 177},
         R"([0]: 87 pop @8 L0
  objectref: 267 binaryoperator @7 L0 sig=I op=+ priority=4
    value1: 21 iload @0 L0 index=1
    value2: 278 postincrement @6 L0 count=1
      value: 21 iload @1 L0 index=1
[1]: 177 return @9 L0
)",
         "iload @0\niload @1\npostincrement @6\nbinaryoperator @7\n", ""},
        // x + (x -= 3): iload, iload, iconst_3, isub, i2s, istore, iload, iadd
        {"the new value is reloaded: x -= 3 in place of the load",
         {27, 27, 6, 100, 147, 60, 27, 96, 87, 177},
         R"([0]: 87 pop @8 L0
  objectref: 267 binaryoperator @7 L0 sig=I op=+ priority=4
    value1: 21 iload @0 L0 index=1
    value2: 277 preincrement @5 L0 count=-3
      value: 21 iload @1 L0 index=1
[1]: 177 return @9 L0
)",
         "iload @0\niload @1\npreincrement @5\nbinaryoperator @7\n", ""},
        // x++ + x++: each update takes the load right before its own.
        {"two updates in one expression",
         {27, 27, 4, 96, 145, 60, 27, 27, 4, 96, 145, 60, 96, 87, 177},
         R"([0]: 87 pop @13 L0
  objectref: 267 binaryoperator @12 L0 sig=I op=+ priority=4
    value1: 278 postincrement @5 L0 count=1
      value: 21 iload @0 L0 index=1
    value2: 278 postincrement @11 L0 count=1
      value: 21 iload @6 L0 index=1
[1]: 177 return @14 L0
)",
         "iload @0\npostincrement @5\niload @6\npostincrement @11\nbinaryoperator @12\n", ""},
        // A pending value of another slot: the store stays a statement.
        {"a pending read of another slot",
         {28, 27, 4, 96, 145, 60, 27, 96, 87, 177},
         R"([0]: 54 istore @5 L0 index=1
  valueref: 275 convert @4 L0 sig=B
    value: 267 binaryoperator @3 L0 sig=I op=+ priority=4
      value1: 21 iload @1 L0 index=1
      value2: 256 iconst @2 L0 value=1 sig=X
[1]: 87 pop @8 L0
  objectref: 267 binaryoperator @7 L0 sig=I op=+ priority=4
    value1: 21 iload @0 L0 index=2
    value2: 21 iload @6 L0 index=1
[2]: 177 return @9 L0
)",
         "iload @0\niload @1\nbinaryoperator @3\nistore @5\niload @6\nbinaryoperator @7\n", ""},
    });
}

// Stores and steps of a slot that a pending value reads in a shape no Java
// update has: the method fails rather than moving the store before the
// read.
TEST(BuilderCodeTest, StoresBeforePendingReadsFailTheMethod)
{
    const std::pair<const char*, Bytes> cases[] = {
        // x * (x *= 2): no ++, --, += or -= for it
        {"another operator", {27, 27, 5, 104, 145, 60, 27, 104, 87, 177}},
        // x + (x = 7), no narrowing and no dup
        {"a plain int store", {27, 16, 7, 60, 27, 96, 87, 177}},
        // x + x++ by 2: a post update of another step
        {"a post update by two", {27, 27, 27, 5, 96, 145, 60, 96, 87, 177}},
        // l + (l += 1) without dup2
        {"a long without its dup", {32, 32, 10, 97, 65, 97, 88, 177}},
        // An iinc not reloaded at once would run before the pending reads.
        // x, then x += 5 and no load: no Java update leaves the old value
        {"iinc by 5 after a load of its slot", {27, 132, 1, 5, 87, 177}},
        // x * 2 with x += 7 before the multiplication
        {"iinc by 7 under a pending load", {27, 5, 132, 1, 7, 104, 87, 177}},
        // dup of x, then x += 5: the duplicate may be put back as x later
        {"iinc by 5 after a dup of the load", {27, 89, 132, 1, 5, 96, 87, 177}},
        {"iinc by 1 after a dup of the load", {27, 89, 132, 1, 1, 96, 87, 177}},
        {"iinc by 5 after a dup stored elsewhere", {27, 89, 132, 1, 5, 61, 28, 96, 87, 177}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        std::unique_ptr<BuiltMethod> built = BuildCode(c.second);
        EXPECT_EQ(1, built->method->containsError);
    }
}

// --- The dup family --------------------------------------------------------

// Describes a run of pops by what each one took: a constant by its text, a
// DupLoad by the statement index of its store and which copy it is.
std::string DescribePops(const BuiltMethod& built)
{
    const PtrList<Instruction>& statements = built.method->statements;
    std::map<const Instruction*, unsigned int> storeIndex;
    std::ostringstream out;
    for (unsigned int i = 0; i < statements.count; i++) {
        Instruction* s = statements.items[i];
        if (s->opcode == Opcodes::DUPSTORE) {
            storeIndex[s] = i;
            DupStore* store = As<DupStore>(s);
            out << "S" << i << "=" << InstructionDumper::Mnemonic(store->objectref->opcode) << " ";
            continue;
        }
        if (s->opcode != Opcodes::POP)
            continue;
        Instruction* value = As<Pop>(s)->objectref;
        if (value->opcode == Opcodes::DUPLOAD) {
            DupLoad* load = As<DupLoad>(value);
            DupStore* store = load->dupStore;
            const char* copy = load == store->dupLoad1 ? "1" : (load == store->dupLoad2 ? "2" : "?");
            out << "S" << storeIndex[store] << "." << copy << " ";
        } else {
            out << InstructionDumper::Mnemonic(value->opcode) << As<ConstInstruction>(value)->value << " ";
        }
    }
    return out.str();
}

TEST(BuilderCodeTest, DupFamilyOrders)
{
    // Each case pushes constants (iconst 1..4, lconst 0/1), runs the dup
    // instruction, then pops everything: the pops list the stack top first.
    struct Case {
        const char* name;
        Bytes code;
        const char* pops;
    } cases[] = {
        {"dup", {4, 89, 87, 87, 177}, "S0=iconst S0.2 S0.1 "},
        {"dup_x1", {4, 5, 90, 87, 87, 87, 177}, "S0=iconst S0.2 iconst1 S0.1 "},
        {"dup_x2 over three ints", {4, 5, 6, 91, 87, 87, 87, 87, 177}, "S0=iconst S0.2 iconst2 iconst1 S0.1 "},
        {"dup_x2 over a long", {10, 6, 91, 87, 87, 87, 177}, "S0=iconst S0.2 lconst1 S0.1 "},
        {"dup2 of a long", {10, 92, 87, 87, 177}, "S0=lconst S0.2 S0.1 "},
        // Two ints: the store of the upper one first; b.dl1 a.dl1 b.dl2 a.dl2.
        {"dup2 of two ints", {4, 5, 92, 87, 87, 87, 87, 177}, "S0=iconst S1=iconst S0.2 S1.2 S0.1 S1.1 "},
        {"dup2_x1 of a long", {4, 10, 93, 87, 87, 87, 177}, "S0=lconst S0.2 iconst1 S0.1 "},
        {"dup2_x1 of two ints", {4, 5, 6, 93, 87, 87, 87, 87, 87, 177},
         "S0=iconst S1=iconst S0.2 S1.2 iconst1 S0.1 S1.1 "},
        {"dup2_x2 of two ints over two ints", {4, 5, 6, 7, 94, 87, 87, 87, 87, 87, 87, 177},
         "S0=iconst S1=iconst S0.2 S1.2 iconst2 iconst1 S0.1 S1.1 "},
        {"dup2_x2 of two ints over a long", {10, 5, 6, 94, 87, 87, 87, 87, 87, 177},
         "S0=iconst S1=iconst S0.2 S1.2 lconst1 S0.1 S1.1 "},
        {"dup2_x2 of a long over two ints", {4, 5, 10, 94, 87, 87, 87, 87, 177},
         "S0=lconst S0.2 iconst2 iconst1 S0.1 "},
        {"dup2_x2 of a long over a long", {9, 10, 94, 87, 87, 87, 177}, "S0=lconst S0.2 lconst0 S0.1 "},
        {"swap", {4, 5, 95, 87, 87, 177}, "iconst1 iconst2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<BuiltMethod> built = BuildCode(c.code);
        EXPECT_EQ(0, built->method->containsError);
        EXPECT_EQ(c.pops, DescribePops(*built));
        // The dup family and pop touch nothing of the all-instructions list.
        EXPECT_EQ("", built->All());
        EXPECT_EQ("", built->Unattached());
    }
}

TEST(BuilderCodeTest, DupCategoriesComeFromLocalVariableTypesAndThePool)
{
    // A long read from a field is category 2 through the Fieldref's
    // descriptor: dup2 makes one store, not two.
    ClassFileWriter writer;
    unsigned int field = writer.FieldrefRef(writer.Class("T"), writer.NameAndType("x", "J"));
    CodeSpec method;
    method.code = {178, static_cast<unsigned char>(field >> 8), static_cast<unsigned char>(field), 92, 87, 87, 177};
    std::unique_ptr<BuiltMethod> built = BuildFromBytes(MakeClass(writer, method), "m");
    EXPECT_EQ(0, built->method->containsError);
    EXPECT_EQ("S0=getstatic S0.2 S0.1 ", DescribePops(*built));
}

// An int element incremented as a value with nothing else on the stack
// (an operand of && or || that yields a value): the exact dup2 .. x_astore
// shape is one ++a[i], a[i] -= k or a[i]-- over its operands; a shape that
// differs in one instruction, is cut by an exception range or ends an arm
// of ?: (a goto follows), stays the dup pair (null expected).
TEST(BuilderCodeTest, ElementIncrementOnEmptyStack)
{
    struct Case {
        const char* name;
        Bytes code;
        std::vector<std::vector<unsigned int>> exceptionTable;
        const char* statements;
    };
    // aload_0, iconst_0, dup2, <load>, [dup_x2], <k>, <op>, [<i2x>], [dup_x2], <store>, pop, return
    const std::vector<Case> cases = {
        {"int ++a[0]", {42, 3, 92, 46, 4, 96, 91, 79, 87, 177}, {},
         R"([0]: 87 pop @8 L10
  objectref: 277 preincrement @2 L10 count=1
    value: 271 arrayload @3 L10 sig=I
      arrayref: 25 aload @0 L10 index=0
      indexref: 256 iconst @1 L10 value=0 sig=X
[1]: 177 return @9 L10
)"},
        {"byte a[0] -= 2", {42, 3, 92, 51, 5, 100, 145, 91, 84, 87, 177}, {},
         R"([0]: 87 pop @9 L10
  objectref: 277 preincrement @2 L10 count=-2
    value: 271 arrayload @3 L10 sig=B
      arrayref: 25 aload @0 L10 index=0
      indexref: 256 iconst @1 L10 value=0 sig=X
[1]: 177 return @10 L10
)"},
        {"int a[0]--", {42, 3, 92, 46, 91, 4, 100, 79, 87, 177}, {},
         R"([0]: 87 pop @8 L10
  objectref: 278 postincrement @2 L10 count=-1
    value: 271 arrayload @3 L10 sig=I
      arrayref: 25 aload @0 L10 index=0
      indexref: 256 iconst @1 L10 value=0 sig=X
[1]: 177 return @9 L10
)"},
        {"old value kept, step of two", {42, 3, 92, 46, 91, 5, 96, 79, 87, 177}, {}, nullptr},
        {"byte without its conversion", {42, 3, 92, 51, 4, 96, 91, 84, 87, 177}, {}, nullptr},
        {"int loaded, byte stored", {42, 3, 92, 46, 4, 96, 91, 84, 87, 177}, {}, nullptr},
        {"a range starts at the store", {42, 3, 92, 46, 4, 96, 91, 79, 87, 177, 87, 177}, {{7, 9, 10, 0}}, nullptr},
        // an arm of ?: ends in a goto to the join
        {"followed by a goto", {42, 3, 92, 46, 4, 96, 91, 79, 167, 0, 3, 87, 177}, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CodeSpec method;
        method.code = c.code;
        method.exceptionTable = c.exceptionTable;
        method.lineNumbers = {{0, 10}};
        std::unique_ptr<BuiltMethod> built = BuildCode(method);
        EXPECT_EQ(0, built->method->containsError);
        std::string statements = built->Statements();
        if (c.statements != nullptr) {
            EXPECT_EQ(c.statements, statements);
        } else {
            EXPECT_EQ(std::string::npos, statements.find("increment"));
            EXPECT_NE(std::string::npos, statements.find("dupstore"));
        }
    }
}

// --- ifnull and the duplicated value ------------------------------------------

TEST(BuilderCodeTest, IfNullPushesAnotherLoadOfADuplicatedValue)
{
    // aconst_null, dup, ifnonnull 7, pop, return, 7: areturn
    std::unique_ptr<BuiltMethod> built = BuildCode(Bytes{1, 89, 199, 0, 5, 87, 177, 176});
    EXPECT_EQ(0, built->method->containsError);
    EXPECT_EQ(R"([0]: 264 dupstore @1 L0
  objectref: 1 aconst_null @0 L0
[1]: 262 ifxnull @2 L0 branch=5 cmp=7
  value: 263 dupload @1 L0 store=@1
[2]: 87 pop @5 L0
  objectref: 263 dupload @1 L0 store=@1
[3]: 177 return @6 L0
[4]: 273 valuereturn @7 L0
  valueref: 263 dupload @1 L0 store=@1
)",
              built->Statements());
    PtrList<Instruction>& s = built->method->statements;
    DupStore* store = As<DupStore>(s.items[0]);
    EXPECT_EQ(store->dupLoad2, As<IfInstruction>(s.items[1])->value);
    DupLoad* extra = As<DupLoad>(As<Pop>(s.items[2])->objectref);
    EXPECT_EQ(store, extra->dupStore);
    EXPECT_NE(As<DupLoad>(store->dupLoad1), extra);
    EXPECT_NE(As<DupLoad>(store->dupLoad2), extra);
    EXPECT_EQ(store->dupLoad1, As<ReturnInstruction>(s.items[4])->valueref);
    EXPECT_EQ(3u, store->CountLoads());
}

TEST(BuilderCodeTest, IfNullWithoutDiscardOrReturnAfterIt)
{
    // The next instruction is astore: no further load.
    std::unique_ptr<BuiltMethod> built = BuildCode(Bytes{1, 89, 198, 0, 4, 76, 177});
    EXPECT_EQ(0, built->method->containsError);
    DupStore* store = As<DupStore>(built->method->statements.items[0]);
    EXPECT_EQ(2u, store->CountLoads());
    // At the end of the code nothing after it is read.
    built = BuildCode(Bytes{1, 89, 198, 0, 0});
    EXPECT_EQ(0, built->method->containsError);
    EXPECT_EQ("[0]: 263 dupload @1 L0 store=@1\n", built->Unattached());
}

// --- goto and the conditional expression ----------------------------------------

TEST(BuilderCodeTest, ConditionalExpressionValues)
{
    RunCases({
        // iload_0, ifeq 8, iconst_1, goto 9, 8: iconst_0, 9: istore_1, return
        {"c ? 1 : 0",
         {26, 153, 0, 7, 4, 167, 0, 4, 3, 60, 177},
         R"([0]: 260 if @1 L0 branch=7 cmp=0
  value: 21 iload @0 L0 index=0
[1]: 280 ternaryopstore @4 L0 secondValueOffset=8
  objectref: 256 iconst @4 L0 value=1 sig=X
[2]: 167 goto @5 L0 branch=4
[3]: 54 istore @9 L0 index=1
  valueref: 256 iconst @8 L0 value=0 sig=X
[4]: 177 return @10 L0
)",
         "iload @0\nternaryopstore @4\nistore @9\n", ""},
        // The second value is the last value-producing instruction before the
        // target: here the iadd at 12, not the loads before it.
        {"second value computed by several instructions",
         {26, 153, 0, 7, 4, 167, 0, 8, 27, 28, 96, 60, 177},
         R"([0]: 260 if @1 L0 branch=7 cmp=0
  value: 21 iload @0 L0 index=0
[1]: 280 ternaryopstore @4 L0 secondValueOffset=10
  objectref: 256 iconst @4 L0 value=1 sig=X
[2]: 167 goto @5 L0 branch=8
[3]: 54 istore @11 L0 index=1
  valueref: 267 binaryoperator @10 L0 sig=I op=+ priority=4
    value1: 21 iload @8 L0 index=1
    value2: 21 iload @9 L0 index=2
[4]: 177 return @12 L0
)",
         "iload @0\nternaryopstore @4\niload @8\niload @9\nbinaryoperator @10\nistore @11\n", ""},
        // A backward goto: the range is empty and the answer is the goto itself.
        {"backward goto",
         {26, 153, 0, 6, 4, 167, 0xFF, 0xFB, 177},
         R"([0]: 260 if @1 L0 branch=6 cmp=0
  value: 21 iload @0 L0 index=0
[1]: 280 ternaryopstore @4 L0 secondValueOffset=5
  objectref: 256 iconst @4 L0 value=1 sig=X
[2]: 167 goto @5 L0 branch=-5
[3]: 177 return @8 L0
)",
         "iload @0\nternaryopstore @4\n", ""},
        // Without a conditional jump before it, the value stays on the stack.
        {"no conditional jump before the goto",
         {3, 87, 4, 167, 0, 3, 177},
         R"([0]: 87 pop @1 L0
  objectref: 256 iconst @0 L0 value=0 sig=X
[1]: 167 goto @3 L0 branch=3
[2]: 177 return @6 L0
)",
         "", "[0]: 256 iconst @2 L0 value=1 sig=X\n"},
        // goto_w never looks for a conditional expression.
        {"goto_w",
         {26, 153, 0, 9, 4, 200, 0, 0, 0, 6, 3, 60, 177},
         R"([0]: 260 if @1 L0 branch=9 cmp=0
  value: 21 iload @0 L0 index=0
[1]: 167 goto @5 L0 branch=6
[2]: 54 istore @11 L0 index=1
  valueref: 256 iconst @10 L0 value=0 sig=X
[3]: 177 return @12 L0
)",
         "iload @0\nistore @11\n", "[0]: 256 iconst @4 L0 value=1 sig=X\n"},
    });
}

TEST(BuilderCodeTest, ConditionalExpressionTargetPastTheCode)
{
    // The search walks off the code: the build ends, the statements before
    // the goto stay, and the method is marked failed.
    std::unique_ptr<BuiltMethod> built = BuildCode(Bytes{26, 153, 0, 7, 4, 167, 0x10, 0, 177});
    EXPECT_EQ(1, built->method->containsError);
    EXPECT_EQ("[0]: 260 if @1 L0 branch=7 cmp=0\n  value: 21 iload @0 L0 index=0\n", built->Statements());
    EXPECT_EQ("[0]: 256 iconst @4 L0 value=1 sig=X\n", built->Unattached());
}

TEST(BuilderCodeTest, FindLastValueOffsetWalk)
{
    struct Case {
        Bytes code;
        int from;
        int to;
        int expected; // -1: throws
    } cases[] = {
        {{167, 0, 4, 3, 4, 177}, 0, 5, 4},
        {{167, 0, 4, 3, 4, 177}, 0, 4, 3},
        {{167, 0, 4, 3, 4, 177}, 0, 3, 0},
        {{167, 0, 4, 3, 4, 177}, 3, 3, 3},
        {{167, 0, 4, 3, 4, 177}, 3, 1, 3},
        // Stores, pops and returns do not count; operands are stepped over.
        {{167, 0, 4, 17, 0, 3, 60, 87, 177}, 0, 9, 3},
        // The switch's table is stepped over, not read as opcodes.
        {{167, 0, 4, 171, 0, 0, 0, 0, 0, 0, 0, 1, 3, 3, 3, 3, 3, 3, 3, 3, 177}, 0, 21, 0},
        {{167, 0, 4, 171, 0, 0, 0, 0, 0, 0, 0, 1, 3, 3, 3, 3, 3, 3, 3, 3, 4, 177}, 0, 22, 20},
        // wide iinc yields nothing; wide iload does.
        {{167, 0, 4, 196, 132, 0, 1, 0, 1, 196, 21, 0, 1, 177}, 0, 14, 9},
        {{167, 0, 4, 196, 132, 0, 1, 0, 1, 177}, 0, 10, 3},
        // Undefined opcodes cost one byte each.
        {{167, 0, 4, 186, 203, 4, 177}, 0, 7, 5},
        // Walking off the code throws.
        {{167, 0, 4, 3}, 0, 5, -1},
        {{167, 0, 4, 17}, 0, 6, 3},
        {{167, 0, 4, 17}, 0, 7, -1},
        // `to` past the end, but the last instruction's operands reach past it.
        {{167, 0, 4, 17}, 0, 5, 3},
    };
    for (const Case& c : cases) {
        Array<unsigned char> code(static_cast<unsigned int>(c.code.size()));
        for (size_t i = 0; i < c.code.size(); i++)
            code.items[i] = c.code[i];
        SCOPED_TRACE(testing::Message() << "from " << c.from << " to " << c.to);
        int walked = -1;
        Outcome walk = CaptureOutcome([&] { walked = InstructionBuilder::FindLastValueOffset(code, c.from, c.to); });
        EXPECT_TRUE(walk.kind == "none" || walk.kind == "OutOfBoundException") << walk;
        EXPECT_EQ(c.expected, walked);
        // The constant-time answer of the code map agrees.
        CodeMap map(code.size);
        InstructionBuilder::MapValueOffsets(code, map);
        int mapped = -1;
        Outcome mapping = CaptureOutcome([&] { mapped = map.LastValueOffset(c.from, c.to); });
        EXPECT_TRUE(mapping.kind == "none" || mapping.kind == "OutOfBoundException") << mapping;
        EXPECT_EQ(c.expected, mapped);
    }
}

// --- Invokes -----------------------------------------------------------------------

TEST(BuilderCodeTest, Invokes)
{
    ClassFileWriter writer;
    unsigned int cls = writer.Class("T");
    unsigned int f = writer.MethodrefRef(cls, writer.NameAndType("f", "(IJ)V"));
    unsigned int g = writer.MethodrefRef(cls, writer.NameAndType("g", "(I)I"));
    unsigned int h = writer.MethodrefRef(cls, writer.NameAndType("h", "(Ljava/lang/String;)Ljava/lang/Object;"));
    unsigned int k = writer.InterfaceMethodrefRef(writer.Class("I"), writer.NameAndType("k", "()V"));
    unsigned int s = writer.MethodrefRef(cls, writer.NameAndType("<init>", "(D)V"));
    CodeSpec method;
    method.code = Bytes{4, 10, 184, 0, static_cast<unsigned char>(f),      // f(1, 1L)
                      5, 184, 0, static_cast<unsigned char>(g), 87,       // g(2) discarded
                      1, 1, 182, 0, static_cast<unsigned char>(h), 87,    // null.h(null)
                      1, 185, 0, static_cast<unsigned char>(k), 1, 0,     // null.k()
                      42, 15, 183, 0, static_cast<unsigned char>(s),      // this.<init>(1.0)
                      177};
    std::unique_ptr<BuiltMethod> built = BuildFromBytes(MakeClass(writer, method), "m");
    EXPECT_EQ(0, built->method->containsError);
    char expected[2000];
    snprintf(expected, sizeof expected, R"([0]: 184 invokestatic @2 L0 index=%u
  args[0]: 256 iconst @0 L0 value=1 sig=X
  args[1]: 257 lconst @1 L0 value=1
[1]: 87 pop @9 L0
  objectref: 184 invokestatic @6 L0 index=%u
    args[0]: 256 iconst @5 L0 value=2 sig=Y
[2]: 87 pop @15 L0
  objectref: 182 invokevirtual @12 L0 index=%u
    objectref: 1 aconst_null @10 L0
    args[0]: 1 aconst_null @11 L0
[3]: 185 invokeinterface @17 L0 index=%u
  objectref: 1 aconst_null @16 L0
[4]: 183 invokespecial @24 L0 index=%u
  objectref: 25 aload @22 L0 index=0
  args[0]: 259 dconst @23 L0 value=1
[5]: 177 return @27 L0
)",
             f, g, h, k, s);
    EXPECT_EQ(expected, built->Statements());
    EXPECT_EQ("invokestatic @2\ninvokestatic @6\ninvokevirtual @12\ninvokeinterface @17\naload @22\n"
              "invokespecial @24\n",
              built->All());
}

TEST(BuilderCodeTest, InvokeOfSomethingElseThanAMethodEndsTheBuild)
{
    ClassFileWriter writer;
    unsigned int field = writer.FieldrefRef(writer.Class("T"), writer.NameAndType("x", "I"));
    unsigned int text = writer.Utf8("(I)V");
    for (unsigned int index : {field, text, 0u, 0xFFFFu}) {
        SCOPED_TRACE(index);
        ClassFileWriter w = writer;
        CodeSpec method;
        method.code = Bytes{177, 4, 184, static_cast<unsigned char>(index >> 8), static_cast<unsigned char>(index), 177};
        std::unique_ptr<BuiltMethod> built = BuildFromBytes(MakeClass(w, method), "m");
        EXPECT_EQ(1, built->method->containsError);
        EXPECT_EQ("[0]: 177 return @0 L0\n", built->Statements());
        EXPECT_EQ("[0]: 256 iconst @1 L0 value=1 sig=X\n", built->Unattached());
    }
}

// --- wide, arrays ---------------------------------------------------------------------

TEST(BuilderCodeTest, WideInstructions)
{
    RunCases({
        {"wide iload of slot 300, then the instruction four bytes on",
         {196, 21, 1, 44, 87, 177},
         "[0]: 87 pop @4 L0\n  objectref: 21 iload @0 L0 index=300\n[1]: 177 return @5 L0\n", "iload @0\n",
         ""},
        {"wide iinc, then the instruction six bytes on",
         {196, 132, 1, 44, 0xFF, 0x38, 177},
         "[0]: 132 iinc @0 L0 index=300 count=-200\n[1]: 177 return @6 L0\n", "iinc @0\n", ""},
        {"wide lload, dstore, aload, astore, ret",
         {196, 22, 1, 0, 196, 57, 1, 2, 196, 25, 0, 3, 196, 58, 0, 4, 196, 169, 0, 5},
         R"([0]: 269 store @4 L0 index=258 sig=D
  valueref: 268 load @0 L0 index=256 sig=J
[1]: 58 astore @12 L0 index=4
  valueref: 25 aload @8 L0 index=3
[2]: 169 ret @16 L0 index=5
)",
         "load @0\nstore @4\naload @8\nastore @12\n", ""},
        {"a widened instruction without a wide form is skipped",
         {196, 0, 0, 0, 177},
         "[0]: 177 return @4 L0\n", "", ""},
        // A wide iload below slot 256 carries 21 and fuses with an iinc; a wide
        // iload or istore is typed by its variable, as the narrow forms are.
        {"wide iload fuses with a following iinc",
         {3, 196, 21, 0, 1, 132, 1, 1, 96, 87, 177},
         R"([0]: 87 pop @9 L0
  objectref: 267 binaryoperator @8 L0 sig=I op=+ priority=4
    value1: 256 iconst @0 L0 value=0 sig=X
    value2: 278 postincrement @5 L0 count=1
      value: 21 iload @1 L0 index=1
[1]: 177 return @10 L0
)",
         "iload @1\npostincrement @5\nbinaryoperator @8\n", ""},
    });
}

TEST(BuilderCodeTest, ArraysAndObjects)
{
    ClassFileWriter writer;
    unsigned int cls = writer.Class("[[[I");
    unsigned int str = writer.Class("java/lang/String");
    CodeSpec method;
    method.code = Bytes{4, 5, 6, 197, 0, static_cast<unsigned char>(cls), 3, 87,   // new int[1][2][3]
                      4, 188, 10, 190, 87,                                        // new int[1].length
                      4, 189, 0, static_cast<unsigned char>(str), 87,             // new String[1]
                      187, 0, static_cast<unsigned char>(str), 192, 0, static_cast<unsigned char>(str), 87,
                      1, 193, 0, static_cast<unsigned char>(str), 87,             // null instanceof String
                      1, 191};                                                    // throw null
    std::unique_ptr<BuiltMethod> built = BuildFromBytes(MakeClass(writer, method), "m");
    EXPECT_EQ(0, built->method->containsError);
    char expected[2000];
    snprintf(expected, sizeof expected, R"([0]: 87 pop @7 L0
  objectref: 197 multianewarray @3 L0 index=%u
    dimensions[0]: 256 iconst @2 L0 value=3 sig=Y
    dimensions[1]: 256 iconst @1 L0 value=2 sig=Y
    dimensions[2]: 256 iconst @0 L0 value=1 sig=X
[1]: 87 pop @12 L0
  objectref: 190 arraylength @11 L0
    arrayref: 188 newarray @9 L0 atype=10
      dimension: 256 iconst @8 L0 value=1 sig=X
[2]: 87 pop @17 L0
  objectref: 189 anewarray @14 L0 index=%u
    dimension: 256 iconst @13 L0 value=1 sig=X
[3]: 87 pop @24 L0
  objectref: 192 checkcast @21 L0 index=%u
    objectref: 187 new @18 L0 index=%u
[4]: 87 pop @29 L0
  objectref: 193 instanceof @26 L0 index=%u
    objectref: 1 aconst_null @25 L0
[5]: 191 athrow @31 L0
  value: 1 aconst_null @30 L0
)",
             cls, str, str, str, str);
    EXPECT_EQ(expected, built->Statements());
    EXPECT_EQ("multianewarray @3\nanewarray @14\nnew @18\n", built->All());
}

// --- Exception handlers, subroutines, line numbers --------------------------------------

TEST(BuilderCodeTest, OneExceptionLoadPerHandlerOffset)
{
    ClassFileWriter writer;
    unsigned int e = writer.Class("p/E");
    unsigned int f = writer.Class("p/F");
    CodeSpec method;
    method.code.assign(32, 0);
    method.code[20] = 76; // astore_1
    method.code[30] = 77; // astore_2
    method.code[31] = 177;
    // In file order the first entry of handler 20 catches p/E; sorted by
    // handler, end, start and index, the one ending at 5 comes first.
    method.exceptionTable = {{0, 10, 20, e}, {0, 5, 20, 0}, {5, 10, 20, f}, {0, 10, 30, f}};
    std::unique_ptr<BuiltMethod> built = BuildFromBytes(MakeClass(writer, method), "m");
    EXPECT_EQ(0, built->method->containsError);
    PtrList<Instruction>& s = built->method->statements;
    ASSERT_EQ(3u, s.count);
    ExceptionLoad* first = As<ExceptionLoad>(As<StoreInstruction>(s.items[0])->valueref);
    ExceptionLoad* second = As<ExceptionLoad>(As<StoreInstruction>(s.items[1])->valueref);
    EXPECT_EQ(Opcodes::EXCEPTIONLOAD, first->opcode);
    EXPECT_EQ(20, first->offset);
    EXPECT_EQ(0u, first->signatureIndex);
    EXPECT_EQ(30, second->offset);
    EXPECT_EQ(wxString(wxT("Lp/F;")), built->classFile->constants.GetConstantUtf8(second->signatureIndex));
    EXPECT_EQ("exceptionload @20\nastore @20\nexceptionload @30\nastore @30\n", built->All());
    // The table keeps its new order.
    PtrArray<CodeException>& table = *built->method->codeExceptions;
    std::vector<int> order;
    for (unsigned int i = 0; i < table.size; i++)
        order.push_back(table.items[i]->index);
    EXPECT_EQ((std::vector<int>{1, 0, 2, 3}), order);
}

TEST(BuilderCodeTest, HandlerThatIsAlsoASubroutineEntry)
{
    // 0: jsr_w 8, 5: return, 6: nop nop, 8: astore_1 astore_2 return;
    // handler of [0, 5) at 8.
    CodeSpec method;
    method.code = Bytes{201, 0, 0, 0, 8, 177, 0, 0, 76, 77, 177};
    method.exceptionTable = {{0, 5, 8, 0}};
    std::unique_ptr<BuiltMethod> built = BuildCode(method);
    EXPECT_EQ(0, built->method->containsError);
    EXPECT_EQ(R"([0]: 168 jsr @0 L0 branch=8
[1]: 177 return @5 L0
[2]: 58 astore @8 L0 index=1
  valueref: 279 returnaddressload @8 L0
[3]: 58 astore @9 L0 index=2
  valueref: 270 exceptionload @8 L0 index=-1 signatureIndex=0
[4]: 177 return @10 L0
)",
              built->Statements());
}

TEST(BuilderCodeTest, SeveralJumpsToOneSubroutine)
{
    // Three jsr to 9: one return address, pushed once.
    std::unique_ptr<BuiltMethod> built =
        BuildCode(Bytes{168, 0, 9, 168, 0, 6, 168, 0, 3, 76, 169, 1});
    EXPECT_EQ(0, built->method->containsError);
    EXPECT_EQ(R"([0]: 168 jsr @0 L0 branch=9
[1]: 168 jsr @3 L0 branch=6
[2]: 168 jsr @6 L0 branch=3
[3]: 58 astore @9 L0 index=1
  valueref: 279 returnaddressload @9 L0
[4]: 169 ret @10 L0 index=1
)",
              built->Statements());
}

TEST(BuilderCodeTest, LineNumbers)
{
    // 0: iconst_0, 1: istore_1, 2: iconst_1, 3: istore_2, 4: astore_3 (handler), 5: return
    CodeSpec method;
    method.code = Bytes{3, 60, 4, 61, 78, 177};
    method.exceptionTable = {{0, 4, 4, 0}};
    // Two entries start at 0: the second wins. The first entry starting at 2
    // is replaced by the next one with the same start. The handler at 4 gets
    // the line in force before 4; the store there the new one.
    method.lineNumbers = {{0, 10}, {0, 11}, {2, 20}, {2, 21}, {4, 30}, {5, 40}};
    std::unique_ptr<BuiltMethod> built = BuildCode(method);
    EXPECT_EQ(0, built->method->containsError);
    EXPECT_EQ(R"([0]: 54 istore @1 L11 index=1
  valueref: 256 iconst @0 L11 value=0 sig=X
[1]: 54 istore @3 L21 index=2
  valueref: 256 iconst @2 L21 value=1 sig=X
[2]: 58 astore @4 L30 index=3
  valueref: 270 exceptionload @4 L21 index=-1 signatureIndex=0
[3]: 177 return @5 L40
)",
              built->Statements());
}

TEST(BuilderCodeTest, LineTableEdgeCases)
{
    // A first entry after offset 0 gives its line from the start; entries
    // that do not start an instruction are never reached, and stop the cursor.
    CodeSpec method;
    method.code = Bytes{3, 60, 4, 61, 177};
    method.lineNumbers = {{1, 7}, {3, 8}, {2, 9}};
    std::unique_ptr<BuiltMethod> built = BuildCode(method);
    EXPECT_EQ(R"([0]: 54 istore @1 L7 index=1
  valueref: 256 iconst @0 L7 value=0 sig=X
[1]: 54 istore @3 L8 index=2
  valueref: 256 iconst @2 L7 value=1 sig=X
[2]: 177 return @4 L8
)",
              built->Statements());

    // A LineNumberTable without entries is no table: the build goes on.
    CodeSpec empty;
    empty.code = Bytes{3, 60, 177};
    empty.emptyLineNumberTable = true;
    built = BuildCode(empty);
    EXPECT_EQ(0, built->method->containsError);
    EXPECT_EQ("[0]: 54 istore @1 L0 index=1\n  valueref: 256 iconst @0 L0 value=0 sig=X\n[1]: 177 return @2 L0\n",
              built->Statements());
}

// --- End of the walk ---------------------------------------------------------------------

TEST(BuilderCodeTest, ValuesLeftOnTheStackStayWithTheCaller)
{
    // The all-instructions list still points to the loads; they stay alive
    // in the unattached list.
    std::unique_ptr<BuiltMethod> built = BuildCode(Bytes{42, 3, 60, 43, 27});
    EXPECT_EQ(0, built->method->containsError);
    EXPECT_EQ("[0]: 54 istore @2 L0 index=1\n  valueref: 256 iconst @1 L0 value=0 sig=X\n", built->Statements());
    EXPECT_EQ("aload @0\nistore @2\naload @3\niload @4\n", built->All());
    EXPECT_EQ("[0]: 25 aload @0 L0 index=0\n[1]: 25 aload @3 L0 index=1\n[2]: 21 iload @4 L0 index=1\n",
              built->Unattached());
}

TEST(BuilderCodeTest, HandlerTableHasAnEntryForEveryDefinedOpcode)
{
    for (int op = 0; op < 256; op++) {
        bool none = op == 186 || op >= 202;
        EXPECT_EQ(none, InstructionBuilder::OpcodeHandlers[op] == nullptr) << op;
    }
}

} // namespace
