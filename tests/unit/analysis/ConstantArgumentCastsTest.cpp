// The constant-argument walks of the class analysis on compiled code: casts
// of int constants passed to byte, short and char parameters, the char
// constant of String.indexOf, the collapse of a cast of a cast, and the
// searches by offset that must pass through an added cast.
#include "LocalsFixture.h"

#include "core/instruction/InstructionUtil.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/OffsetReplacingVisitor.h"

namespace {

struct Walked {
    locals::AnalysedClass loaded;
    Method* method = nullptr;
};

// Analyses the program (javac without debug information) and runs both
// walks over the method's statements, from the last.
void Walk(Walked& walked, const char* program, const char* method)
{
    locals::Load(walked.loaded, program, "nog");
    walked.method = locals::FindMethod(walked.loaded.top.get(), method);
    ASSERT_NE(nullptr, walked.method);
    ConstantPool* pool = &walked.loaded.top->constants;
    ClassAnalysis::AddCastsToConstantArgumentsInList(pool, walked.method->statements);
    for (unsigned int i = walked.method->statements.count; i-- > 0;)
        ClassAnalysis::RetypeIndexOfCharArguments(pool, walked.method->statements.items[i]);
}

// put((byte) 1), put((short) 300), put('a') get a cast one offset below
// their constant; put(7) of an int parameter keeps its bare constant.
TEST(ConstantArgumentCasts, ConstantsPassedToNarrowParameters)
{
    Walked walked;
    Walk(walked, "Casts", "constants");
    EXPECT_EQ(R"([0]: 264 dupstore @3 L22
  objectref: 187 new @0 L22 index=7
[1]: 183 invokespecial @4 L22 index=9
  objectref: 263 dupload @3 L22 store=@3
[2]: 273 valuereturn @57 L22
  valueref: 182 invokevirtual @54 L22 index=19
    objectref: 182 invokevirtual @51 L22 index=12
      objectref: 182 invokevirtual @43 L22 index=12
        objectref: 182 invokevirtual @38 L22 index=12
          objectref: 182 invokevirtual @30 L22 index=12
            objectref: 182 invokevirtual @25 L22 index=12
              objectref: 182 invokevirtual @16 L22 index=12
                objectref: 182 invokevirtual @11 L22 index=12
                  objectref: 263 dupload @3 L22 store=@3
                  args[0]: 184 invokestatic @8 L22 index=32
                    args[0]: 275 convert @6 L22 sig=B
                      value: 256 iconst @7 L22 value=1 sig=B
                args[0]: 18 ldc @14 L22 index=38
              args[0]: 184 invokestatic @22 L22 index=40
                args[0]: 275 convert @18 L22 sig=S
                  value: 17 sipush @19 L22 value=300 sig=S
            args[0]: 18 ldc @28 L22 index=38
          args[0]: 184 invokestatic @35 L22 index=43
            args[0]: 275 convert @32 L22 sig=C
              value: 16 bipush @33 L22 value=97 sig=C
        args[0]: 18 ldc @41 L22 index=38
      args[0]: 184 invokestatic @48 L22 index=46
        args[0]: 16 bipush @46 L22 value=7 sig=I
)", InstructionDumper::Dump(walked.method->statements));
}

// f('\uffff') is an int constant of the pool (ldc): passed to a char
// parameter it gets its cast too, so that f(char) is still the overload
// chosen; f(65535) of f(int) stays bare.
TEST(ConstantArgumentCasts, PoolConstantPassedToACharParameter)
{
    Walked walked;
    Walk(walked, "CharConstants", "main");
    std::string dump = InstructionDumper::Dump(walked.method->statements);
    EXPECT_NE(std::string::npos, dump.find("args[0]: 275 convert @2 L17 sig=C\n      value: 18 ldc @3 L17")) << dump;
    EXPECT_NE(std::string::npos, dump.find("args[0]: 184 invokestatic @16 L18 index=46\n    args[0]: 18 ldc @14 L18"))
        << dump;
    // An array's size is an int, also when its value would fit a char.
    EXPECT_NE(std::string::npos, dump.find("dimension: 17 sipush @56 L22 value=128 sig=I")) << dump;
}

// Byte[] a = {1, 2}; Short[] b = {3, 4}: the boxing calls sit in the values
// of array stores, which the walk enters, so their constants get casts too.
TEST(ConstantArgumentCasts, ConstantsInArrayStoreValues)
{
    Walked walked;
    Walk(walked, "Casts", "boxed");
    std::string dump = InstructionDumper::Dump(walked.method->statements);
    for (const char* cast : {"args[0]: 275 convert @5 L26 sig=B\n      value: 256 iconst @6 L26 value=1 sig=B",
                             "args[0]: 275 convert @12 L26 sig=B\n      value: 256 iconst @13 L26 value=2 sig=B",
                             "args[0]: 275 convert @24 L27 sig=S\n      value: 256 iconst @25 L27 value=3 sig=S",
                             "args[0]: 275 convert @31 L27 sig=S\n      value: 256 iconst @32 L27 value=4 sig=S"})
        EXPECT_NE(std::string::npos, dump.find(cast)) << cast << "\n" << dump;
}

// indexOf('a'), indexOf('a', 3) and lastIndexOf('a') search chars;
// indexOf(-5) keeps its number (no char is negative).
TEST(ConstantArgumentCasts, IndexOfSearchesChars)
{
    Walked walked;
    Walk(walked, "IntLocals", "search");
    EXPECT_EQ(R"([0]: 182 invokevirtual @9 L73 index=63
  objectref: 178 getstatic @0 L73 index=33
  args[0]: 182 invokevirtual @6 L73 index=59
    objectref: 25 aload @3 L73 index=0
    args[0]: 16 bipush @4 L73 value=97 sig=C
[1]: 182 invokevirtual @22 L74 index=63
  objectref: 178 getstatic @12 L74 index=33
  args[0]: 182 invokevirtual @19 L74 index=66
    objectref: 25 aload @15 L74 index=0
    args[0]: 16 bipush @16 L74 value=97 sig=C
    args[1]: 256 iconst @18 L74 value=3 sig=I
[2]: 182 invokevirtual @34 L75 index=63
  objectref: 178 getstatic @25 L75 index=33
  args[0]: 182 invokevirtual @31 L75 index=69
    objectref: 25 aload @28 L75 index=0
    args[0]: 16 bipush @29 L75 value=97 sig=C
[3]: 182 invokevirtual @46 L76 index=63
  objectref: 178 getstatic @37 L76 index=33
  args[0]: 182 invokevirtual @43 L76 index=59
    objectref: 25 aload @40 L76 index=0
    args[0]: 16 bipush @41 L76 value=-5 sig=I
[4]: 177 return @49 L77
)", InstructionDumper::Dump(walked.method->statements));
}

// (String) (CharSequence) o keeps the outer cast only.
TEST(ConstantArgumentCasts, CastOfACastKeepsTheOuter)
{
    Walked walked;
    Walk(walked, "Casts", "collapse");
    EXPECT_EQ(R"([0]: 273 valuereturn @10 L47
  valueref: 182 invokevirtual @7 L47 index=87
    objectref: 192 checkcast @4 L47 index=68
      objectref: 25 aload @0 L47 index=0
)", InstructionDumper::Dump(walked.method->statements));
}

// t.replace(f ? c1 : c2, 'x'): the cast of 'x' sits at the offset of c2's
// load (one below its constant). The search for the second value of the
// conditional finds the load, not the cast; and in put(f ? b : (byte) 2)
// the constant inside the cast is what the conditional replaces, so the
// cast stays around the whole conditional.
TEST(ConstantArgumentCasts, OffsetSearchesPassThroughAddedCasts)
{
    Walked walked;
    Walk(walked, "Casts", "ternaries");
    PtrList<Instruction>& statements = walked.method->statements;
    ASSERT_EQ(10u, statements.count);
    Instruction* result = statements.items[9];
    Instruction* found = FindInstructionAtOffset(result, 21);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(Opcodes::ILOAD, found->opcode);

    Instruction* replacement = new IConst(Opcodes::ICONST, 43, 33, 9);
    OffsetReplacingVisitor replacing(43, replacement);
    replacing.Visit(result);
    ASSERT_NE(nullptr, replacing.oldInstruction);
    EXPECT_EQ(Opcodes::ICONST, replacing.oldInstruction->opcode);
    delete replacing.oldInstruction;
    std::string dump = InstructionDumper::Dump(result);
    EXPECT_NE(std::string::npos, dump.find("275 convert @42 L33 sig=B\n          value: 256 iconst @43 L33 value=9")) << dump;
}

} // namespace
