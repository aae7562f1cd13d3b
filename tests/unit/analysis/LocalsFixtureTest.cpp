// The local variables of the round-trip programs, compiled by javac with
// and without debug information and by ecj: slots, ranges, types and names
// after the analysis, compared with the entry dump. The rows were checked
// against the sources; the comments name what each group pins.
#include "LocalsFixture.h"

namespace {

struct Row {
    const char* variant;
    const char* className;
    const char* method;
    const char* entries;
};

// IntLocals: an int read and compared with a char parameter stays int, as
// does a sum with a byte parameter added; a char stored into a char[] is a
// char; a boolean returned or stored into a boolean[] is a boolean, one only
// tested stays int (its 0 and 1 mean the same as an int); a byte constant
// compared with an int and passed to a byte parameter is a byte.
// RefLocals: a slot whose String and Integer both reach one load is one
// Object entry, one whose two sibling blocks hold them is two entries; a
// reference never typed is an Object; a long, then an int and a String in
// the same slots; an int slot reused by a reference.
// Params: names from the parameter types, numbered when a type repeats, and
// never the field i; constructors of inner and local classes take their
// slots from the descriptor; an enum constructor keeps its hidden name and
// ordinal among the parameters; anonymous classes name their parameters
// paramAnonymous, and paramAnonymous2 one level deeper; a local of an
// anonymous class whose calls name its interface is of that interface.
// BoolArrays: the element of a boolean[] read by a for-each is a boolean.
// BoolOperators: locals combined by &, | and ^ into a boolean are booleans.
// WiderLocals: a local given a String and cast to Integer is an Object.
// CatchSync: catch variables (an unused one, popped by ecj, gets a slot past
// every parameter); the lock temporary of a synchronized block; for-each
// and string-switch temporaries never reuse a name of the method's table,
// and the hidden copies and counters of successive for-each loops, which
// share slots, are variables of their own.
const Row rows[] = {
    {"nog", "IntLocals", "readUntil(Ljava/io/Reader;C)I",
     R"(first local: 2
0 [0,28) paramReader Ljava/io/Reader;
1 [0,28) paramChar C
2 [1,27) i I
3 [7,15) j I
)"},
    {"ecj", "IntLocals", "readUntil(Ljava/io/Reader;C)I",
     R"(first local: 2
0 [0,28) paramReader Ljava/io/Reader;
1 [0,28) paramChar C
2 [1,27) i I
3 [5,22) j I
)"},
    {"nog", "IntLocals", "sum([IB)I",
     R"(first local: 2
0 [0,28) paramArrayOfInt [I
1 [0,28) paramByte B
2 [1,27) i I
3 [3,21) j I
)"},
    {"nog", "IntLocals", "chars(Ljava/lang/String;)Ljava/lang/String;",
     R"(first local: 1
0 [0,44) paramString Ljava/lang/String;
1 [3,35) arrayOfChar [C
2 [9,29) c C
3 [26,40) localStringBuilder Ljava/lang/StringBuilder;
)"},
    {"nog", "IntLocals", "returned(I)Z",
     R"(first local: 1
0 [0,13) paramInt I
1 [10,12) bool Z
)"},
    {"nog", "IntLocals", "tested(I)I",
     R"(first local: 1
0 [0,19) paramInt I
1 [10,12) i I
)"},
    {"nog", "IntLocals", "stored(I)[Z",
     R"(first local: 1
0 [0,20) paramInt I
1 [3,19) arrayOfBoolean [Z
2 [13,17) bool Z
)"},
    {"nog", "IntLocals", "bytes(I)V",
     R"(first local: 1
0 [0,13) paramInt I
1 [2,9) b B
)"},
    {"nog", "BoolOperators", "mix(I)Ljava/lang/String;",
     R"(first local: 1
0 [0,90) paramInt I
1 [11,83) bool1 Z
2 [24,83) bool2 Z
3 [48,62) bool3 Z
4 [52,71) bool4 Z
)"},
    {"nog", "WiderLocals", "cast(I)Ljava/lang/String;",
     R"(first local: 1
0 [0,69) paramInt I
1 [19,59) localObject Ljava/lang/Object;
2 [24,38) localInteger Ljava/lang/Integer;
2 [45,46) localClassCastException Ljava/lang/ClassCastException; exception declared
)"},
    {"g", "WiderLocals", "cast(I)Ljava/lang/String;",
     R"(first local: 1
0 [0,69) n I
1 [19,59) o Ljava/lang/Object;
2 [24,38) i Ljava/lang/Integer;
2 [45,47) e Ljava/lang/ClassCastException; exception
)"},
    {"nog", "BoolArrays", "countTrue([Z)I",
     R"(first local: 1
0 [0,38) paramArrayOfBoolean [Z
1 [1,37) i I
2 [3,17) arrayOfBoolean [Z
3 [6,14) j I
4 [8,31) k I
5 [20,23) bool Z
)"},
    {"ecj", "BoolArrays", "countTrue([Z)I",
     R"(first local: 1
0 [0,37) paramArrayOfBoolean [Z
1 [1,36) i I
2 [18,20) bool Z
3 [10,33) j I
4 [7,33) k I
5 [4,15) arrayOfBoolean [Z
)"},
    {"nog", "RefLocals", "pick(Z)Ljava/lang/Object;",
     R"(first local: 1
0 [0,44) paramBoolean Z
1 [18,43) localObject Ljava/lang/Object;
2 [6,18) str Ljava/lang/String;
2 [27,41) localInteger Ljava/lang/Integer;
)"},
    {"nog", "RefLocals", "returnsString(Z)Ljava/lang/String;",
     R"(first local: 1
0 [0,19) paramBoolean Z
1 [6,8) str Ljava/lang/String;
1 [13,15) localInteger Ljava/lang/Integer;
)"},
    {"nog", "RefLocals", "nullOrString(Z)I",
     R"(first local: 1
0 [0,24) paramBoolean Z
1 [10,20) str Ljava/lang/String;
)"},
    {"nog", "RefLocals", "reuse(I)Ljava/lang/String;",
     R"(first local: 1
0 [0,54) paramInt I
1 [8,53) str1 Ljava/lang/String;
2 [3,5) l J
2 [12,26) i I
3 [32,45) str2 Ljava/lang/String;
)"},
    {"nog", "RefLocals", "intThenReference(I)Ljava/lang/String;",
     R"(first local: 1
0 [0,32) paramInt I
1 [7,28) localStringBuilder Ljava/lang/StringBuilder;
2 [11,14) i I
2 [20,23) str Ljava/lang/String;
)"},
    {"g", "RefLocals", "reuse(I)Ljava/lang/String;",
     R"(first local: 1
0 [0,54) x I
1 [8,53) out Ljava/lang/String;
2 [3,5) big J
2 [12,26) small I
3 [32,45) word Ljava/lang/String;
)"},
    {"nog", "Params", "two(II)I",
     R"(first local: 2
0 [0,4) paramInt1 I
1 [0,4) paramInt2 I
)"},
    {"nog", "Params", "three(JDI)I",
     R"(first local: 4
0 [0,14) this LParams;
1 [0,14) paramLong J
3 [0,14) paramDouble D
5 [0,14) paramInt I
)"},
    {"nog", "Params", "arrays([[B)I",
     R"(first local: 1
0 [0,3) paramArrayOfByte [[B
)"},
    {"nog", "Params", "locals(Ljava/lang/String;Ljava/lang/String;)I",
     R"(first local: 3
0 [0,103) this LParams;
1 [0,103) paramString1 Ljava/lang/String;
2 [0,103) paramString2 Ljava/lang/String;
3 [4,87) j I
4 [9,90) k I
5 [15,93) m I
6 [21,96) n I
7 [27,99) i1 I
8 [36,102) i2 I
9 [56,66) str1 Ljava/lang/String;
10 [78,81) str2 Ljava/lang/String;
)"},
    {"g", "Params$Inner", "<init>(LParams;Ljava/util/List;I)V",
     R"(first local: 4
0 [0,20) this LParams$Inner;
1 [0,20) this$0 LParams;
2 [0,20) list Ljava/util/List;
3 [0,20) x I
)"},
    {"nog", "Params$Inner", "<init>(LParams;Ljava/util/List;I)V",
     R"(first local: 4
0 [0,20) this LParams$Inner;
1 [0,20) this$1 LParams;
2 [0,20) paramList Ljava/util/List;
3 [0,20) paramInt I
)"},
    {"g", "Params$1Local", "<init>(LParams;Ljava/util/List;II)V",
     R"(first local: 5
0 [0,26) this LParams$1Local;
1 [0,26) this$0 LParams;
2 [0,26) names Ljava/util/List;
3 [0,26) extra I
4 [0,26) paramAnonymousInt1 I
)"},
    {"nog", "Params$1Local", "<init>(LParams;Ljava/util/List;II)V",
     R"(first local: 5
0 [0,26) this LParams$1Local;
1 [0,26) this$1 LParams;
2 [0,26) paramAnonymousList Ljava/util/List;
3 [0,26) paramAnonymousInt1 I
4 [0,26) paramAnonymousInt2 I
)"},
    {"g", "Params$Color", "<init>(Ljava/lang/String;ILjava/lang/String;I)V",
     R"(first local: 5
0 [0,18) this LParams$Color;
1 [1,2) str1 Ljava/lang/String;
2 [2,3) i I
3 [0,18) code Ljava/lang/String;
4 [0,18) weight I
)"},
    {"nog", "Params$Color", "<init>(Ljava/lang/String;ILjava/lang/String;I)V",
     R"(first local: 5
0 [0,18) this LParams$Color;
1 [1,2) str1 Ljava/lang/String;
2 [2,3) i I
3 [0,18) paramString Ljava/lang/String;
4 [0,18) paramInt I
)"},
    {"nog", "Params$1", "area(II)I",
     R"(first local: 3
0 [0,23) this LParams$1;
1 [0,23) paramAnonymousInt1 I
2 [0,23) paramAnonymousInt2 I
3 [8,10) localShape LParams$Shape;
)"},
    {"nog", "Params$1$1", "area(II)I",
     R"(first local: 3
0 [0,4) this LParams$1$1;
1 [0,4) paramAnonymous2Int1 I
2 [0,4) paramAnonymous2Int2 I
)"},
    {"nog", "Params$Shape", "area(II)I",
     R"(first local: 3
0 [0,0) this LParams$Shape;
1 [0,0) paramInt1 I
2 [0,0) paramInt2 I
)"},
    {"g", "CatchSync", "parse(Ljava/lang/String;)I",
     R"(first local: 1
0 [0,36) s Ljava/lang/String;
1 [5,22) e Ljava/lang/NumberFormatException; exception
)"},
    {"nog", "CatchSync", "parse(Ljava/lang/String;)I",
     R"(first local: 1
0 [0,36) paramString Ljava/lang/String;
1 [5,22) localNumberFormatException Ljava/lang/NumberFormatException; exception declared
)"},
    {"ecj", "CatchSync", "unused(Ljava/lang/String;)I",
     R"(first local: 1
0 [0,8) paramString Ljava/lang/String;
1 [5,6) localNumberFormatException Ljava/lang/NumberFormatException; exception declared
)"},
    {"ecj", "CatchSync", "wide(JJJ)J",
     R"(first local: 3
0 [0,8) paramLong1 J
2 [0,8) paramLong2 J
4 [0,8) paramLong3 J
6 [4,5) localArithmeticException Ljava/lang/ArithmeticException; exception declared
)"},
    {"nog", "CatchSync", "wide(JJJ)J",
     R"(first local: 3
0 [0,9) paramLong1 J
2 [0,9) paramLong2 J
4 [0,9) paramLong3 J
6 [4,5) localArithmeticException Ljava/lang/ArithmeticException; exception declared
)"},
    {"nog", "CatchSync", "locked(I)I",
     R"(first local: 1
0 [0,17) paramInt I
1 [4,14) localObject1 Ljava/lang/Object;
2 [12,16) localObject2 Ljava/lang/Object; exception declared
)"},
    {"g", "CatchSync", "loops([I[Ljava/lang/String;Ljava/util/List;)I",
     R"(first local: 3
0 [0,138) ints [I
1 [0,138) strings [Ljava/lang/String;
2 [0,138) list Ljava/util/List;
3 [1,137) total I
4 [3,21) arrayOfInt [I
4 [39,57) arrayOfString [Ljava/lang/String;
4 [78,131) i I
5 [8,18) j I
5 [44,54) k I
5 [92,105) localIterator Ljava/util/Iterator;
6 [11,33) m I
6 [47,72) n I
6 [114,118) s Ljava/lang/String;
7 [25,29) v I
7 [61,65) s Ljava/lang/String;
)"},
    {"g", "CatchSync", "choose(Ljava/lang/String;)I",
     R"(first local: 1
0 [0,102) key Ljava/lang/String;
1 [4,101) i I
2 [6,55) str Ljava/lang/String;
3 [8,66) j I
)"},
    {"nog", "Casts", "boxed()Ljava/lang/String;",
     R"(first local: 0
0 [18,46) arrayOfByte [Ljava/lang/Byte;
1 [37,57) arrayOfShort [Ljava/lang/Short;
)"},
    {"nog", "Casts", "widening(III)Ljava/lang/String;",
     R"(first local: 3
0 [0,96) paramInt1 I
1 [0,96) paramInt2 I
2 [0,96) paramInt3 I
3 [5,49) d D
5 [11,58) l1 J
7 [20,68) localStringBuilder Ljava/lang/StringBuilder;
8 [35,78) l2 J
10 [39,88) l3 J
)"},
};

TEST(LocalVariableFixtures, EntriesOfEachCompiler)
{
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.variant) + " " + row.className + "." + row.method);
        std::string top(row.className);
        locals::AnalysedClass loaded;
        locals::Load(loaded, top.substr(0, top.find('$')), row.variant);
        ClassFile* c = locals::FindClass(loaded.top.get(), row.className);
        ASSERT_NE(nullptr, c);
        Method* m = locals::FindMethod(c, row.method);
        ASSERT_NE(nullptr, m);
        EXPECT_EQ(0, m->containsError);
        EXPECT_EQ(row.entries, LocalVariableDumper::Dump(&c->constants, m->localVariables));
    }
}

// Every method of every program and compiler is analysed without failing,
// every entry ends with a name and a settled type, and the first local index
// lies within the entries.
TEST(LocalVariableFixtures, EveryMethodCompletes)
{
    for (const char* variant : {"g", "nog", "ecj"}) {
        for (const char* program : {"IntLocals", "RefLocals", "Params", "CatchSync", "Casts"}) {
            SCOPED_TRACE(std::string(variant) + " " + program);
            locals::AnalysedClass loaded;
            locals::Load(loaded, program, variant);
            std::string all = locals::DumpAll(loaded.top.get());
            EXPECT_EQ(std::string::npos, all.find("FAILED"));
            EXPECT_EQ(std::string::npos, all.find(" - ")) << all;
            EXPECT_EQ(std::string::npos, all.find(" -1")) << all;
            EXPECT_EQ(std::string::npos, all.find(" -2/")) << all;
            EXPECT_EQ(std::string::npos, all.find(" -3")) << all;
        }
    }
}

std::string Statements(const char* variant, const char* className, const char* method)
{
    locals::AnalysedClass loaded;
    locals::Load(loaded, className, variant);
    Method* m = locals::FindMethod(loaded.top.get(), method);
    return m == nullptr ? std::string("no method") : InstructionDumper::Dump(m->statements);
}

// A String and an Integer in sibling blocks of one slot are two variables,
// each of its own type: their uses need no cast. (A slot whose two types
// reach one load is one Object variable, as `pick` shows above.)
TEST(LocalVariableFixtures, SiblingLocalsOfOneSlotKeepTheirTypes)
{
    EXPECT_EQ(R"([0]: 260 if @1 L22 branch=8 cmp=0
  value: 21 iload @0 L22 index=0
[1]: 58 astore @6 L23 index=1
  valueref: 18 ldc @4 L23 index=36
[2]: 273 valuereturn @8 L24
  valueref: 25 aload @7 L24 index=1
[3]: 58 astore @13 L26 index=1
  valueref: 184 invokestatic @10 L26 index=27
    args[0]: 256 iconst @9 L26 value=3 sig=I
[4]: 273 valuereturn @18 L27
  valueref: 182 invokevirtual @15 L27 index=38
    objectref: 25 aload @14 L27 index=1
)",
              Statements("nog", "RefLocals", "returnsString"));
}

// return x > 0 & (x & x - 1) == 0: both conditionals are operands of an &
// returned as a boolean, so their 0 and 1 are false and true.
TEST(LocalVariableFixtures, OperandsOfABooleanAndAreBooleans)
{
    std::string dump = Statements("nog", "BoolOperators", "pow2");
    EXPECT_EQ(std::string::npos, dump.find("sig=X")) << dump;
    EXPECT_NE(std::string::npos, dump.find("value=1 sig=Z")) << dump;
    EXPECT_NE(std::string::npos, dump.find("value=0 sig=Z")) << dump;
}

// Int constants take the types they meet: 'z' compared with a char, the
// boolean results of a conditional returned as boolean (the first value
// from the second), a byte local's initial value.
TEST(LocalVariableFixtures, ConstantsTakeTheTypesTheyMeet)
{
    EXPECT_EQ(R"([0]: 261 ifcmp @3 L69 branch=7 cmp=7
  value1: 21 iload @0 L69 index=0
  value2: 16 bipush @1 L69 value=122 sig=C
[1]: 280 ternaryopstore @6 L69 secondValueOffset=10
  objectref: 256 iconst @6 L69 value=1 sig=Z
[2]: 167 goto @7 L69 branch=4
[3]: 273 valuereturn @11 L69
  valueref: 256 iconst @10 L69 value=0 sig=Z
)",
              Statements("nog", "IntLocals", "isZ"));
    EXPECT_NE(std::string::npos, Statements("nog", "IntLocals", "bytes").find("bipush @0 L63 value=10 sig=B"));
}

// Locals stepped only inside calls through a conversion (javac's and ecj's
// c++ and c += 2 as arguments of append(char), a byte's b++ as the argument
// of append(int)): each takes its narrow type. The byte does too, although
// it is passed where an int is expected: its b++ is written without the
// conversion, so as an int it would no longer wrap at 127 (a call that
// would pick another overload for it gets a cast instead).
TEST(LocalVariableFixtures, NarrowSteppedLocalsTakeTheirType)
{
    for (const char* variant : {"nog", "ecj"}) {
        SCOPED_TRACE(variant);
        locals::AnalysedClass loaded;
        locals::Load(loaded, "CharLocalCalls", variant);
        Method* m = locals::FindMethod(loaded.top.get(), "steps(Ljava/lang/String;)Ljava/lang/String;");
        ASSERT_NE(nullptr, m);
        std::string types;
        for (unsigned int i = m->localVariables.firstLocalIndex; i < m->localVariables.entries.count; i++) {
            LocalVariable* entry = m->localVariables.entries.items[i];
            types += locals::Utf8(loaded.top->constants.GetConstantUtf8(static_cast<unsigned int>(entry->signatureIndex)));
        }
        // sb, c, i, d, b, i: the two chars, the byte, and the counters as
        // ints.
        EXPECT_EQ("Ljava/lang/StringBuilder;CICBI", types);
    }
}

} // namespace
