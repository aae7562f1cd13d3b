// Hostile methods for the local-variable analysis: malformed tables and
// signatures end in a completed or a failed method, never in undefined
// behaviour, and crafted 64 KB methods are analysed in bounded time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/analysis/LocalVariableInference.h"
#include "core/analysis/VariableNameGenerator.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/InstructionBuilder.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/classfile/ReadClass.h"
#include "support/instruction/InstructionDumper.h"
#include "support/instruction/LocalVariableDumper.h"
#include "support/util/Scaling.h"

namespace {

// One crafted method "m" of class T: its code, descriptor, LocalVariableTable
// rows (start, length, name, descriptor, slot as raw indexes), a Signature
// index, an exception table, and access flags.
struct Crafted {
    Bytes code;
    std::string descriptor = "()V";
    unsigned int flags = 0x0009;
    std::string name = "m";
    unsigned int maxLocals = 100;
    std::vector<std::vector<unsigned int>> table;
    unsigned int signatureIndex = 0;
    std::vector<std::vector<unsigned int>> exceptionTable;
};

enum Result { COMPLETED, FAILED };

struct Analysed {
    std::unique_ptr<ClassFile> classFile;
    Method* method = nullptr;
    PtrList<Instruction> unattached;
    Result result = COMPLETED;
};

// Reads the class, builds the method and analyses it as the class analysis
// does: a thrown program exception marks the method failed.
void Analyse(Analysed& out, ClassFileWriter& writer, const Crafted& crafted,
             const std::function<void(ClassFile*)>& adjust = nullptr)
{
    std::vector<Bytes> codeAttributes;
    if (!crafted.table.empty()) {
        Bytes body;
        body.U2(static_cast<unsigned int>(crafted.table.size()));
        for (const std::vector<unsigned int>& row : crafted.table)
            body.U2(row[0]).U2(row[1]).U2(row[2]).U2(row[3]).U2(row[4]);
        codeAttributes.push_back(writer.Attribute("LocalVariableTable", body));
    }
    std::vector<Bytes> exceptions;
    for (const std::vector<unsigned int>& e : crafted.exceptionTable) {
        Bytes entry;
        entry.U2(e[0]).U2(e[1]).U2(e[2]).U2(e[3]);
        exceptions.push_back(entry);
    }
    std::vector<Bytes> attributes = {
        writer.Attribute("Code", writer.CodeBody(100, crafted.maxLocals, crafted.code, exceptions, codeAttributes))};
    if (crafted.signatureIndex != 0) {
        Bytes body;
        body.U2(crafted.signatureIndex);
        attributes.push_back(writer.Attribute("Signature", body));
    }
    writer.methods.push_back(writer.Member(crafted.flags, crafted.name, crafted.descriptor, attributes));
    out.classFile.reset(new ClassFile());
    ReadClassBytes(writer.Build(), out.classFile.get());
    if (adjust)
        adjust(out.classFile.get());
    ClassAnalysis::CacheMethodReferenceSignatures(out.classFile.get());
    out.method = out.classFile->methods.Get(0);
    DefaultVariableNameGenerator generator(out.classFile.get());
    List<Instruction*> all(10);
    try {
        InstructionBuilder::BuildInstructions(out.classFile.get(), out.method, all, out.unattached);
        LocalVariableInference::AnalyzeLocalVariables(out.classFile.get(), out.method, &generator,
                                                      &out.method->statements, &all);
    } catch (Exception* e) {
        delete e;
        out.result = FAILED;
    }
}

// A completed analysis leaves every entry with a name and a settled type.
void ExpectSettled(const Analysed& analysed)
{
    for (unsigned int i = 0; i < analysed.method->localVariables.entries.count; i++) {
        const LocalVariable* lv = analysed.method->localVariables.entries.items[i];
        EXPECT_NE(-1, lv->nameIndex) << i;
        EXPECT_GE(lv->signatureIndex, 0) << i;
    }
    EXPECT_LE(analysed.method->localVariables.firstLocalIndex, analysed.method->localVariables.entries.count);
}

std::string ManyParameters(unsigned int count, bool closed)
{
    std::string text = "(";
    for (unsigned int i = 0; i < count; i++)
        text += "I";
    return closed ? text + ")V" : text;
}

struct HostileRow {
    const char* name;
    std::function<void(ClassFileWriter&, Crafted&)> make;
    Result expected;
};

// iload_0 ; istore_1 ; aload_2 ; astore_3 ; return, for the table rows.
Bytes SmallCode()
{
    return Bytes{0x1a, 0x3c, 0x2c, 0x4e, 0xb1};
}

const HostileRow hostileRows[] = {
    {"table name index 0",
     [](ClassFileWriter& w, Crafted& c) {
         c.code = SmallCode();
         c.descriptor = "(I)V";
         c.table = {{0, 5, 0, w.Utf8("I"), 0}};
     },
     COMPLETED},
    {"table name past the pool",
     [](ClassFileWriter& w, Crafted& c) {
         c.code = SmallCode();
         c.descriptor = "(I)V";
         c.table = {{0, 5, 60000, w.Utf8("I"), 0}};
     },
     COMPLETED},
    {"table type of another kind",
     [](ClassFileWriter& w, Crafted& c) {
         c.code = SmallCode();
         c.descriptor = "(I)V";
         c.table = {{0, 5, w.Utf8("a"), w.Class("java/lang/String"), 0}};
     },
     FAILED},
    {"table type in the slot after a Long",
     [](ClassFileWriter& w, Crafted& c) {
         c.code = SmallCode();
         c.descriptor = "(I)V";
         unsigned int wide = w.Long(5);
         c.table = {{0, 5, w.Utf8("a"), wide + 1, 0}};
     },
     FAILED},
    {"table type index 0 for a local",
     [](ClassFileWriter& w, Crafted& c) {
         c.code = SmallCode();
         c.descriptor = "(I)V";
         c.table = {{0, 5, w.Utf8("a"), w.Utf8("I"), 0}, {2, 3, w.Utf8("b"), 0, 1}};
     },
     COMPLETED},
    {"table slot 65535",
     [](ClassFileWriter& w, Crafted& c) {
         c.code = SmallCode();
         c.descriptor = "(I)V";
         c.table = {{0, 5, w.Utf8("a"), w.Utf8("I"), 0}, {0, 5, w.Utf8("b"), w.Utf8("I"), 65535}};
     },
     COMPLETED},
    {"table range past the code, and length 0",
     [](ClassFileWriter& w, Crafted& c) {
         c.code = SmallCode();
         c.descriptor = "(I)V";
         c.table = {{0, 5, w.Utf8("a"), w.Utf8("I"), 0},
                    {65535, 65535, w.Utf8("b"), w.Utf8("I"), 1},
                    {3, 0, w.Utf8("c"), w.Utf8("Ljava/lang/Object;"), 3}};
     },
     COMPLETED},
    {"overlapping table entries of one slot",
     [](ClassFileWriter& w, Crafted& c) {
         c.code = SmallCode();
         c.descriptor = "(I)V";
         c.table = {{0, 5, w.Utf8("a"), w.Utf8("I"), 0},
                    {0, 4, w.Utf8("b"), w.Utf8("I"), 1},
                    {1, 4, w.Utf8("c"), w.Utf8("I"), 1}};
     },
     COMPLETED},
    {"Signature of 300 parameters",
     [](ClassFileWriter& w, Crafted& c) {
         c.code = Bytes{0xb1};
         c.signatureIndex = w.Utf8(ManyParameters(300, true));
     },
     FAILED},
    {"Signature of 60000 parameters",
     [](ClassFileWriter& w, Crafted& c) {
         c.code = Bytes{0xb1};
         c.signatureIndex = w.Utf8(ManyParameters(60000, true));
     },
     FAILED},
    {"Signature without ')'",
     [](ClassFileWriter& w, Crafted& c) {
         c.code = Bytes{0xb1};
         c.signatureIndex = w.Utf8(ManyParameters(3, false));
     },
     COMPLETED},
    {"descriptor of 300 parameters",
     [](ClassFileWriter&, Crafted& c) {
         c.code = Bytes{0xb1};
         c.descriptor = ManyParameters(300, true);
     },
     FAILED},
    {"catch type naming a non-Class",
     [](ClassFileWriter& w, Crafted& c) {
         // 0: aconst_null 1: athrow 2: astore_0 3: return
         c.code = Bytes{0x01, 0xbf, 0x4b, 0xb1};
         c.exceptionTable = {{0, 2, 2, w.Utf8("java/lang/Exception")}};
     },
     COMPLETED},
    {"monitorenter without exit",
     [](ClassFileWriter&, Crafted& c) {
         // aload_0 dup astore_1 monitorenter return
         c.code = Bytes{0x2a, 0x59, 0x4c, 0xc2, 0xb1};
         c.descriptor = "(Ljava/lang/Object;)V";
     },
     COMPLETED},
    {"monitorexit before its enter only",
     [](ClassFileWriter&, Crafted& c) {
         // aload_1 monitorexit aload_0 dup astore_1 monitorenter aload_1 monitorexit return
         c.code = Bytes{0x2b, 0xc3, 0x2a, 0x59, 0x4c, 0xc2, 0x2b, 0xc3, 0xb1};
         c.descriptor = "(Ljava/lang/Object;)V";
     },
     COMPLETED},
};

TEST(LocalVariableHostile, MalformedTablesAndSignatures)
{
    for (const HostileRow& row : hostileRows) {
        SCOPED_TRACE(row.name);
        ClassFileWriter writer;
        writer.SetClass("T");
        Crafted crafted;
        row.make(writer, crafted);
        Analysed analysed;
        Analyse(analysed, writer, crafted);
        EXPECT_EQ(row.expected, analysed.result)
            << LocalVariableDumper::Dump(&analysed.classFile->constants, analysed.method->localVariables);
        if (analysed.result == COMPLETED)
            ExpectSettled(analysed);
    }
}

// The constructor of an inner class whose name has no '$': the outer
// instance takes the type of the class recorded as the outer one.
TEST(LocalVariableHostile, InnerClassNameWithoutDollar)
{
    ClassFileWriter writer;
    writer.SetClass("T");
    Crafted crafted;
    crafted.name = "<init>";
    crafted.flags = 0x0001;
    crafted.descriptor = "(LOuter;)V";
    crafted.code = Bytes{0xb1};
    ClassFile outer;
    outer.signature = wxT("LOuter;");
    Analysed analysed;
    Analyse(analysed, writer, crafted, [&outer](ClassFile* c) { c->outerClass = &outer; });
    ASSERT_EQ(COMPLETED, analysed.result);
    EXPECT_EQ("first local: 2\n0 [0,1) this LT;\n1 [0,1) this$1 LOuter;\n",
              LocalVariableDumper::Dump(&analysed.classFile->constants, analysed.method->localVariables));
}

// A catch block whose exception is dropped gets a slot past every slot the
// method uses, so that it never lands among the parameters.
TEST(LocalVariableHostile, DroppedExceptionGetsASlotOfItsOwn)
{
    ClassFileWriter writer;
    writer.SetClass("T");
    Crafted crafted;
    crafted.descriptor = "(JJJ)V";
    crafted.maxLocals = 6;
    // 0: aconst_null 1: athrow 2: pop 3: return
    crafted.code = Bytes{0x01, 0xbf, 0x57, 0xb1};
    crafted.exceptionTable = {{0, 2, 2, writer.Class("java/lang/Exception")}};
    Analysed analysed;
    Analyse(analysed, writer, crafted);
    ASSERT_EQ(COMPLETED, analysed.result);
    EXPECT_EQ("first local: 3\n"
              "0 [0,4) paramLong1 J\n"
              "2 [0,4) paramLong2 J\n"
              "4 [0,4) paramLong3 J\n"
              "6 [2,3) localException Ljava/lang/Exception; exception declared\n",
              LocalVariableDumper::Dump(&analysed.classFile->constants, analysed.method->localVariables));
}

// x = y = z = n: the stores come highest slot first, so each new entry
// sorts before the locals made so far; every one stays a local (a local
// taken for a parameter would never be declared).
TEST(LocalVariableHostile, LocalsMadeHighestSlotFirstStayLocals)
{
    ClassFileWriter writer;
    writer.SetClass("T");
    Crafted crafted;
    crafted.descriptor = "(I)V";
    // iload_0 dup istore_3 dup istore_2 istore_1 return
    crafted.code = Bytes{0x1a, 0x59, 0x3e, 0x59, 0x3d, 0x3c, 0xb1};
    Analysed analysed;
    Analyse(analysed, writer, crafted);
    ASSERT_EQ(COMPLETED, analysed.result);
    EXPECT_EQ("first local: 1\n"
              "0 [0,7) paramInt I\n"
              "1 [5,6) i I\n"
              "2 [4,5) j I\n"
              "3 [2,3) k I\n",
              LocalVariableDumper::Dump(&analysed.classFile->constants, analysed.method->localVariables));
}

// ---------------------------------------------------------------------------
// Crafted 64 KB methods: each is analysed within a processor-time bound
// that a quadratic scan, lookup, fixpoint or search would far exceed, and
// the rows of a size are analysed at half of it too: the cost must grow
// linearly.

const double MAX_SECONDS = 8.0;

Bytes Wide(unsigned int opcode, unsigned int slot)
{
    return Bytes{0xc4, static_cast<unsigned char>(opcode), static_cast<unsigned char>(slot >> 8),
                 static_cast<unsigned char>(slot & 0xFF)};
}

struct TimedRow {
    const char* name;
    // The method at a size.
    std::function<void(ClassFileWriter&, Crafted&, unsigned int)> make;
    std::function<void(const Analysed&, unsigned int)> check;
    // The largest size; 0 for a row of one size, whose cost is not
    // compared (one fixpoint pass per step of a chain is expected there).
    unsigned int size;
};

const TimedRow timedRows[] = {
    {"12,000 int locals",
     [](ClassFileWriter&, Crafted& c, unsigned int n) {
         c.maxLocals = n;
         for (unsigned int k = 0; k < n; k++)
             c.code.U1(0x03).Append(Wide(0x36, k)); // iconst_0 ; istore k
         c.code.U1(0xb1);
     },
     [](const Analysed& a, unsigned int n) {
         EXPECT_EQ(n, a.method->localVariables.entries.count);
         EXPECT_EQ("n", std::string(a.classFile->constants.GetConstantUtf8(a.method->localVariables.entries.items[4]->nameIndex).utf8_str()));
     },
     12000},
    {"one slot alternating int and reference stores",
     [](ClassFileWriter&, Crafted& c, unsigned int n) {
         for (unsigned int k = 0; k < n; k++)
             c.code.U1(0x03).U1(0x3c).U1(0x01).U1(0x4c); // iconst_0 istore_1 aconst_null astore_1
         c.code.U1(0xb1);
     },
     [](const Analysed& a, unsigned int n) { EXPECT_EQ(2 * n, a.method->localVariables.entries.count); },
     16000},
    {"6,000-step chain of int copies against the list order",
     [](ClassFileWriter& w, Crafted& c, unsigned int n) {
         c.maxLocals = n + 2;
         unsigned int takesBoolean = w.MethodrefRef(w.Class("T"), w.NameAndType("z", "(Z)V"));
         // iconst_0 istore_0 iload_0 invokestatic z(Z)V
         c.code.U1(0x03).U1(0x3b).U1(0x1a).U1(0xb8).U2(takesBoolean);
         for (unsigned int k = n; k-- > 0;)
             c.code.Append(Wide(0x15, k + 1)).Append(Wide(0x36, k)); // slot k := slot k + 1
         c.code.U1(0xb1);
     },
     nullptr,
     6000},
    {"250-step chain of int copies against the list order",
     [](ClassFileWriter& w, Crafted& c, unsigned int) {
         unsigned int takesBoolean = w.MethodrefRef(w.Class("T"), w.NameAndType("z", "(Z)V"));
         c.code.U1(0x03).U1(0x3b).U1(0x1a).U1(0xb8).U2(takesBoolean);
         for (unsigned int k = 250; k-- > 0;)
             c.code.U1(0x15).U1(k + 1).U1(0x36).U1(k); // iload k + 1 ; istore k
         // The last copy into slot 0 is another variable of the slot: it
         // too is passed as a boolean.
         c.code.U1(0x1a).U1(0xb8).U2(takesBoolean).U1(0xb1); // iload_0 invokestatic z(Z)V ; return
     },
     [](const Analysed& a, unsigned int) {
         // The boolean use of slot 0 reaches the end of the chain, one
         // fixpoint pass per step.
         const LocalVariables& lv = a.method->localVariables;
         const LocalVariable* last = lv.entries.items[lv.entries.count - 1];
         EXPECT_EQ(250, last->slot);
         EXPECT_EQ("Z", std::string(a.classFile->constants.GetConstantUtf8(last->signatureIndex).utf8_str()));
     },
     0},
    {"2,500 slots of two reference types",
     [](ClassFileWriter& w, Crafted& c, unsigned int n) {
         // Each slot gets a String on one path and an Integer on the other,
         // and both reach its load: one variable of two types per slot.
         c.descriptor = "(I)V";
         c.maxLocals = n + 1;
         unsigned int text = w.String("s");
         unsigned int field = w.FieldrefRef(w.Class("T"), w.NameAndType("n", "Ljava/lang/Integer;"));
         for (unsigned int k = 1; k <= n; k++) {
             c.code.U1(0x1a).U1(0x99).U2(12);                     // +0 iload_0 ; ifeq +13
             c.code.U1(0x12).U1(text).Append(Wide(0x3a, k));      // +4 ldc "s" ; astore k
             c.code.U1(0xa7).U2(10);                              // +10 goto +20
             c.code.U1(0xb2).U2(field).Append(Wide(0x3a, k));     // +13 getstatic n ; astore k
             c.code.Append(Wide(0x19, k)).U1(0x57);               // +20 aload k ; pop
         }
         c.code.U1(0xb1);
     },
     [](const Analysed& a, unsigned int n) {
         const LocalVariables& lv = a.method->localVariables;
         ASSERT_EQ(n + 1, lv.entries.count);
         EXPECT_EQ("Ljava/lang/Object;",
                   std::string(a.classFile->constants.GetConstantUtf8(lv.entries.items[n]->signatureIndex).utf8_str()));
     },
     2500},
    {"5,000 synchronized blocks",
     [](ClassFileWriter&, Crafted& c, unsigned int n) {
         c.descriptor = "(Ljava/lang/Object;)V";
         for (unsigned int k = 0; k < n; k++)
             c.code.U1(0x2a).U1(0x59).U1(0x4c).U1(0xc2).U1(0x2b).U1(0xc3); // aload_0 dup astore_1 enter aload_1 exit
         c.code.U1(0xb1);
     },
     nullptr,
     5000},
    {"16,000 conditionals missing their second value",
     [](ClassFileWriter&, Crafted& c, unsigned int n) {
         for (unsigned int k = 0; k < n; k++)
             c.code.U1(0x04).U1(0xa7).U2(3); // iconst_1 ; goto +3
         c.code.U1(0xb1);
     },
     nullptr,
     16000},
};

// The row's method at a size, analysed and checked; the processor time of
// the analysis.
double AnalyseTimed(const TimedRow& row, unsigned int size)
{
    ClassFileWriter writer;
    writer.SetClass("T");
    Crafted crafted;
    row.make(writer, crafted, size);
    EXPECT_LE(crafted.code.size(), 65535u);
    Analysed analysed;
    double seconds = ThreadSeconds([&] { Analyse(analysed, writer, crafted); });
    EXPECT_LT(seconds, MAX_SECONDS) << size;
    EXPECT_EQ(0, analysed.method->containsError) << size;
    EXPECT_EQ(COMPLETED, analysed.result) << size;
    if (analysed.result == COMPLETED) {
        ExpectSettled(analysed);
        if (row.check)
            row.check(analysed, size);
    }
    return seconds;
}

TEST(LocalVariableHostile, CraftedMethodsInBoundedTime)
{
    for (const TimedRow& row : timedRows) {
        SCOPED_TRACE(row.name);
        if (row.size == 0) {
            AnalyseTimed(row, 0);
            continue;
        }
        Growth growth = MeasureGrowth([&](unsigned int n) { return AnalyseTimed(row, n); }, row.size / 2);
        EXPECT_TRUE(GrowsLinearly(growth));
    }
}

} // namespace

namespace {

// A local given a String on one path and an Integer on the other is an
// Object; its loads get casts where the type matters: a String argument,
// a receiver, an element of a String array, the returned value and a thrown
// value; an Object argument stays bare.
TEST(LocalVariableCasts, ObjectLocalAtTypedUses)
{
    ClassFileWriter w;
    w.SetClass("T");
    unsigned int text = w.String("s");
    unsigned int number = w.FieldrefRef(w.Class("T"), w.NameAndType("n", "Ljava/lang/Integer;"));
    unsigned int takesString = w.MethodrefRef(w.Class("T"), w.NameAndType("s", "(Ljava/lang/String;)V"));
    unsigned int takesObject = w.MethodrefRef(w.Class("T"), w.NameAndType("o", "(Ljava/lang/Object;)V"));
    unsigned int stringClass = w.Class("java/lang/String");
    unsigned int length = w.MethodrefRef(stringClass, w.NameAndType("length", "()I"));
    Crafted crafted;
    crafted.descriptor = "(Z)Ljava/lang/String;";
    crafted.code = Bytes{0x1a, 0x99, 0x00, 0x09,              // 0 iload_0 ; 1 ifeq 10
                         0x12, static_cast<unsigned char>(text), // 4 ldc "s"
                         0x4c, 0xa7, 0x00, 0x07};              // 6 astore_1 ; 7 goto 14
    crafted.code.U1(0xb2).U2(number).U1(0x4c);                 // 10 getstatic n ; 13 astore_1
    crafted.code.U1(0x2b).U1(0xb8).U2(takesString);            // 14 aload_1 ; invokestatic s
    crafted.code.U1(0x2b).U1(0xb8).U2(takesObject);            // 18 aload_1 ; invokestatic o
    crafted.code.U1(0x04).U1(0xbd).U2(stringClass).U1(0x4d);   // 22 iconst_1 ; anewarray ; astore_2
    crafted.code.U1(0x2c).U1(0x03).U1(0x2b).U1(0x53);          // 27 aload_2 iconst_0 aload_1 aastore
    crafted.code.U1(0x2b).U1(0xb6).U2(length).U1(0x57);        // 31 aload_1 ; invokevirtual length ; pop
    crafted.code.U1(0x2b).U1(0xb0);                            // 36 aload_1 ; areturn
    crafted.code.U1(0x2b).U1(0xbf);                            // 38 aload_1 ; athrow
    Analysed analysed;
    Analyse(analysed, w, crafted);
    ASSERT_EQ(COMPLETED, analysed.result);
    std::string dump = InstructionDumper::Dump(analysed.method->statements);
    EXPECT_EQ(R"([0]: 260 if @1 L0 branch=9 cmp=0
  value: 21 iload @0 L0 index=0
[1]: 58 astore @6 L0 index=1
  valueref: 18 ldc @4 L0 index=6
[2]: 167 goto @7 L0 branch=7
[3]: 58 astore @13 L0 index=1
  valueref: 178 getstatic @10 L0 index=12
[4]: 184 invokestatic @15 L0 index=18
  args[0]: 192 checkcast @14 L0 index=26
    objectref: 25 aload @14 L0 index=1
[5]: 184 invokestatic @19 L0 index=24
  args[0]: 25 aload @18 L0 index=1
[6]: 58 astore @26 L0 index=2
  valueref: 189 anewarray @23 L0 index=26
    dimension: 256 iconst @22 L0 value=1 sig=I
[7]: 83 aastore @30 L0
  arrayref: 25 aload @27 L0 index=2
  indexref: 256 iconst @28 L0 value=0 sig=X
  valueref: 192 checkcast @29 L0 index=26
    objectref: 25 aload @29 L0 index=1
[8]: 87 pop @35 L0
  objectref: 182 invokevirtual @32 L0 index=30
    objectref: 192 checkcast @31 L0 index=26
      objectref: 25 aload @31 L0 index=1
[9]: 273 valuereturn @37 L0
  valueref: 192 checkcast @36 L0 index=26
    objectref: 25 aload @36 L0 index=1
[10]: 191 athrow @39 L0
  value: 192 checkcast @38 L0 index=66
    objectref: 25 aload @38 L0 index=1
)",
              dump);
}

} // namespace
