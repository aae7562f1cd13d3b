// The builder over malformed and hostile bytecode: every case ends in its
// specified result (a partial statement list and a failed method, or a
// complete build), in bounded time and without a sanitizer report.
#include "core/instruction/As.h"
#include "BuilderHarness.h"
#include "support/util/Scaling.h"

#include <ctime>

namespace {

// Every node of the all-instructions list must still be alive: reading each
// one is what the local-variable inference will do.
void TouchAll(const BuiltMethod& built)
{
    unsigned long sum = 0;
    for (unsigned int i = 0; i < built.allInstructions.count; i++)
        sum += built.allInstructions.items[i]->opcode + built.allInstructions.items[i]->offset;
    (void)sum;
}

Bytes Repeat(const Bytes& piece, unsigned int times)
{
    Bytes out;
    for (unsigned int i = 0; i < times; i++)
        out.insert(out.end(), piece.begin(), piece.end());
    return out;
}

Bytes Zeros(size_t n)
{
    Bytes out;
    out.assign(n, 0);
    return out;
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct MalformedCase {
    const char* name;
    Bytes code;
    bool failed;
    unsigned int statements;
};

TEST(BuilderMalformedTest, MalformedCode)
{
    const MalformedCase cases[] = {
        // Operands that run past the code: the pre-scan ends the build before
        // any statement exists.
        {"truncated goto", {177, 167, 0}, true, 0},
        {"truncated conditional branch", {177, 3, 153, 0}, true, 0},
        {"truncated goto_w", {177, 200, 0, 0, 0}, true, 0},
        {"truncated jsr", {177, 168}, true, 0},
        {"truncated jsr_w", {177, 201, 0, 0}, true, 0},
        {"truncated tableswitch header", {3, 170, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, 0},
        {"tableswitch without its offsets", {3, 170, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, true, 0},
        {"tableswitch high < low", Cat({{3, 170, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0}, Zeros(40)}), true, 0},
        {"tableswitch high - low = -5",
         Cat({{3, 170, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFB}, Zeros(40)}), true, 0},
        {"tableswitch over the whole int range",
         Cat({{3, 170, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF}, Zeros(64)}), true, 0},
        {"lookupswitch count -1", Cat({{3, 171, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, Zeros(64)}), true, 0},
        {"lookupswitch count 0x7fffffff", Cat({{3, 171, 0, 0, 0, 0, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF}, Zeros(64)}), true,
         0},
        {"lookupswitch with pairs missing", {3, 171, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1}, true, 0},
        {"truncated wide", {177, 196, 21, 1}, true, 0},
        {"truncated wide iinc", {177, 196, 132, 0, 1, 0}, true, 0},
        {"wide as the last byte", {177, 196}, true, 0},
        // Operands that the pre-scan does not read end the build at the
        // instruction: the statements before it stay.
        {"truncated sipush", {177, 17, 1}, true, 1},
        {"truncated iinc", {177, 132, 1}, true, 1},
        {"truncated invoke", {177, 184, 0}, true, 1},
        {"truncated multianewarray", {177, 3, 197, 0, 1}, true, 1},
        // Stack underflow.
        {"pop on an empty stack", {177, 87, 177}, true, 1},
        {"iadd with one value", {177, 3, 96, 177}, true, 1},
        {"putfield with one value", {177, 42, 181, 0, 1, 177}, true, 1},
        {"array store with two values", {177, 42, 3, 79, 177}, true, 1},
        {"dup2_x2 with three values", {177, 3, 3, 3, 94, 177}, true, 1},
        {"dup_x1 with one value", {177, 3, 90, 177}, true, 1},
        {"swap with one value", {177, 3, 95, 177}, true, 1},
        {"multianewarray with more dimensions than values", {177, 3, 197, 0, 1, 5, 177}, true, 1},
        {"switch without a key", {177, 171, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 177}, true, 1},
        // Undefined opcodes cost one byte each, in the pre-scan and the walk;
        // the bytes after them are read as opcodes.
        {"undefined opcodes", {186, 202, 203, 230, 253, 254, 255, 177}, false, 1},
        {"operand-looking bytes after an undefined opcode", {186, 3, 87, 177}, false, 2},
        // Jump targets outside the code are not marked.
        {"goto far forward", {167, 0x7F, 0xFF}, false, 1},
        {"goto far backward", {167, 0x80, 0x00}, false, 1},
        {"goto_w to the int limit", {200, 0x7F, 0xFF, 0xFF, 0xFF}, false, 1},
        {"goto_w backward to the int limit", {0, 200, 0x80, 0, 0, 0}, false, 1},
        {"jsr outside the code", {168, 0x7F, 0xFF, 177}, false, 2},
        {"jsr_w backward outside the code", {0, 201, 0x80, 0, 0, 0, 177}, false, 2},
        {"empty code", {}, false, 0},
    };
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::clock_t begin = std::clock();
        std::unique_ptr<BuiltMethod> built = BuildCode(c.code);
        double seconds = static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC;
        EXPECT_LT(seconds, 2.0);
        EXPECT_EQ(c.failed ? 1 : 0, built->method->containsError);
        EXPECT_EQ(c.statements, built->method->statements.count) << built->Statements();
        TouchAll(*built);
    }
}

TEST(BuilderMalformedTest, OperandsOfAFailedHandlerStayAlive)
{
    // aload_0 enters the all-instructions list; the putfield that would take
    // it fails for want of a second value. The load must not be freed.
    std::unique_ptr<BuiltMethod> built = BuildCode(Bytes{42, 181, 0, 1});
    EXPECT_EQ(1, built->method->containsError);
    EXPECT_EQ("aload @0\n", built->All());
    EXPECT_EQ("[0]: 25 aload @0 L0 index=0\n", built->Unattached());
    TouchAll(*built);

    // An invoke with too few arguments leaves them all on the stack.
    ClassFileWriter writer;
    unsigned int m = writer.MethodrefRef(writer.Class("T"), writer.NameAndType("f", "(II)V"));
    CodeSpec method;
    method.code = Bytes{27, 184, 0, static_cast<unsigned char>(m)};
    built = BuildFromBytes(MakeClass(writer, method), "m");
    EXPECT_EQ(1, built->method->containsError);
    EXPECT_EQ("iload @0\n", built->All());
    EXPECT_EQ("[0]: 21 iload @0 L0 index=1\n", built->Unattached());
}

TEST(BuilderMalformedTest, BadCatchTypeEndsTheBuildAtTheHandler)
{
    ClassFileWriter writer;
    unsigned int text = writer.Utf8("not a class");
    CodeSpec method;
    method.code = Bytes{177, 76, 177};
    method.exceptionTable = {{0, 1, 1, text}};
    std::unique_ptr<BuiltMethod> built = BuildFromBytes(MakeClass(writer, method), "m");
    EXPECT_EQ(1, built->method->containsError);
    EXPECT_EQ("[0]: 177 return @0 L0\n", built->Statements());

    // Handler offsets that the walk never lands on are simply not used.
    ClassFileWriter other;
    method.exceptionTable = {{0, 1, 0xFFFF, 0}, {0, 1, 1, 0}};
    built = BuildFromBytes(MakeClass(other, method), "m");
    EXPECT_EQ(0, built->method->containsError);
    EXPECT_EQ(3u, built->method->statements.count);
}

TEST(BuilderMalformedTest, SubroutineTargetsAreSortedBeforeTheWalk)
{
    // jsr to 12 comes before jsr to 9 in the code; both entries get their
    // return address. 0: jsr 12, 3: jsr 9 (3 + 6), 6: return, 7-8: nop,
    // 9: astore_1, 10: ret 1, 12: astore_2, 13: ret 2
    std::unique_ptr<BuiltMethod> built = BuildCode(Bytes{168, 0, 12, 168, 0, 6, 177, 0, 0, 76, 169, 1, 77, 169, 2});
    EXPECT_EQ(0, built->method->containsError);
    EXPECT_EQ(R"([0]: 168 jsr @0 L0 branch=12
[1]: 168 jsr @3 L0 branch=6
[2]: 177 return @6 L0
[3]: 58 astore @9 L0 index=1
  valueref: 279 returnaddressload @9 L0
[4]: 169 ret @10 L0 index=1
[5]: 58 astore @12 L0 index=2
  valueref: 279 returnaddressload @12 L0
[6]: 169 ret @13 L0 index=2
)",
              built->Statements());
}

TEST(BuilderMalformedTest, DeepExpressionChainIsRefused)
{
    // A 60 KB method whose one expression is 30,000 additions deep: the
    // build stops at the depth bound instead of making a tree that later
    // walks could not descend.
    Bytes code = Cat({{3}, Repeat({4, 96}, 30000), {172}});
    std::clock_t begin = std::clock();
    std::unique_ptr<BuiltMethod> built = BuildCode(code);
    double seconds = static_cast<double>(std::clock() - begin) / CLOCKS_PER_SEC;
    EXPECT_LT(seconds, 5.0);
    EXPECT_EQ(1, built->method->containsError);
    EXPECT_EQ(0u, built->method->statements.count);
    // The partial chain is kept for the caller, as deep as the bound allows.
    ASSERT_EQ(2u, built->unattached.count);
    unsigned int depth = 0;
    for (Instruction* node = built->unattached.items[0]; node != nullptr; depth++) {
        node = node->opcode == Opcodes::BINARYOPERATOR ? As<BinaryOperatorInstruction>(node)->value1
                                                       : nullptr;
    }
    EXPECT_EQ(OperandStack::MAX_DEPTH, depth);

    // Just below the bound, the same shape builds.
    code = Cat({{3}, Repeat({4, 96}, OperandStack::MAX_DEPTH - 2), {87, 177}});
    built = BuildCode(code);
    EXPECT_EQ(0, built->method->containsError);
    EXPECT_EQ(2u, built->method->statements.count);
}

TEST(BuilderMalformedTest, DepthCountsThroughDuplicatedValues)
{
    // dup, iand repeated: every tree is shallow, but each duplicated value
    // stands for the one before it, and its type is found by walking back
    // through all of them. The bound applies to that chain as well.
    Bytes code = Cat({{4}, Repeat({89, 126}, 30000), {92, 87, 87, 87, 177}});
    std::unique_ptr<BuiltMethod> built = BuildCode(code);
    EXPECT_EQ(1, built->method->containsError);
    EXPECT_LE(built->method->statements.count, OperandStack::MAX_DEPTH);

    // Below the bound, dup_x2 asks the type of the whole chain (the value
    // under the top) and builds.
    code = Cat({{3, 4}, Repeat({89, 126}, OperandStack::MAX_DEPTH / 2 - 2), {3, 91, 87, 87, 87, 87, 177}});
    built = BuildCode(code);
    EXPECT_EQ(0, built->method->containsError);
}

TEST(BuilderMalformedTest, ArrayInitializerCopiesKeepTheirDepth)
{
    // new int[n]; then n times dup; sipush i; <element>; iastore; pop: every
    // dup copies the copy left by the one before. The copies stand for one
    // flat initialiser, so the chain builds whatever its length; an element
    // counts one level below the copies that follow it.
    auto initializer = [](unsigned int n, const Bytes& element) {
        Bytes code = Cat({{17, static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n), 188, 10}});
        for (unsigned int i = 0; i < n; i++)
            code = Cat({code, {89, 17, static_cast<unsigned char>(i >> 8), static_cast<unsigned char>(i)}, element,
                        {79}});
        return Cat({code, {87, 177}});
    };
    // iconst_0 then k times iconst_1; iadd: an element of depth k + 1.
    auto deep = [](unsigned int k) { return Cat({{3}, Repeat({4, 96}, k)}); };
    struct Row {
        const char* name;
        Bytes code;
        bool failed;
    };
    const unsigned int bound = OperandStack::MAX_DEPTH;
    const Row rows[] = {
        {"8,000 constant elements", initializer(8000, {4}), false},
        // The pop over the whole counts one more level, as a store would.
        {"elements two below the bound", initializer(3, deep(bound - 3)), false},
        {"an element one below the bound", initializer(1, deep(bound - 2)), true},
        {"an element one below the bound, then another", initializer(2, deep(bound - 2)), true},
        {"an element at the bound", initializer(1, deep(bound - 1)), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<BuiltMethod> built;
        double seconds = ThreadSeconds([&] { built = BuildCode(row.code); });
        EXPECT_LT(seconds, 2.0);
        EXPECT_EQ(row.failed ? 1 : 0, built->method->containsError);
        TouchAll(*built);
    }

    // Any other copy of a copy still counts one level deeper: dup; putstatic
    // repeated (a = b = c = ... = 0) stops at the bound.
    ClassFileWriter writer;
    unsigned int f = writer.FieldrefRef(writer.Class("T"), writer.NameAndType("f", "I"));
    Bytes put{179, static_cast<unsigned char>(f >> 8), static_cast<unsigned char>(f)};
    CodeSpec method;
    method.code = Cat({{3}, Repeat(Cat({{89}, put}), bound), put, {177}});
    std::unique_ptr<BuiltMethod> built = BuildFromBytes(MakeClass(writer, method), "m");
    EXPECT_EQ(1, built->method->containsError);
    // So does a copy of an array's copy with no element store between.
    method.code = Cat({{3, 188, 10}, Repeat({89}, bound), {177}});
    built = BuildCode(method);
    EXPECT_EQ(1, built->method->containsError);
    method.code = Cat({{3, 188, 10}, Repeat({89}, bound - 2), {177}});
    built = BuildCode(method);
    EXPECT_EQ(0, built->method->containsError);
}

TEST(BuilderMalformedTest, ManyGotosAfterAConditionStayFast)
{
    // One conditional jump, then 15,000 values each followed by a goto to the
    // end of the code (as far as a goto reaches): every goto searches the
    // range to the end.
    auto afterACondition = [](unsigned int n) {
        Bytes body;
        for (unsigned int i = 0; i < n; i++) {
            unsigned int here = 4 + i * 4 + 1; // offset of the goto
            unsigned int end = 4 + n * 4;
            int branch = static_cast<int>(end) - static_cast<int>(here);
            if (branch > 32767)
                branch = 32767;
            body.insert(body.end(), {3, 167, static_cast<unsigned char>((branch >> 8) & 0xFF),
                                     static_cast<unsigned char>(branch & 0xFF)});
        }
        Bytes code = Cat({{26, 153, 0, 4}, body, {177}});
        std::unique_ptr<BuiltMethod> built;
        double seconds = ThreadSeconds([&] { built = BuildCode(code); });
        EXPECT_LT(seconds, 3.0);
        EXPECT_EQ(0, built->method->containsError);
        EXPECT_EQ(1 + 2 * n + 1, built->method->statements.count);
        return seconds;
    };
    afterACondition(15000);
    // The growth is compared below 8,192 gotos, where every goto still
    // reaches the end: past that, the later ones stop halfway and the shape
    // is another one.
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(afterACondition, 4000)));

    // Many gotos without any conditional jump: the search for one is not
    // repeated over the whole list each time. 12,000 against 6,000.
    auto withoutACondition = [](unsigned int n) {
        Bytes code = Cat({Repeat({3, 87, 167, 0, 3}, n), {177}});
        std::unique_ptr<BuiltMethod> built;
        double seconds = ThreadSeconds([&] { built = BuildCode(code); });
        EXPECT_LT(seconds, 3.0);
        EXPECT_EQ(0, built->method->containsError);
        return seconds;
    };
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(withoutACondition, 6000)));
}

TEST(BuilderMalformedTest, LargeStackLeftOver)
{
    // 60,000 values never consumed: all handed to the caller.
    std::unique_ptr<BuiltMethod> built = BuildCode(Repeat({42}, 60000));
    EXPECT_EQ(0, built->method->containsError);
    EXPECT_EQ(60000u, built->unattached.count);
    EXPECT_EQ(60000u, built->allInstructions.count);
    TouchAll(*built);
}

TEST(BuilderMalformedTest, MapAndWalkAgreeOnEveryRange)
{
    // The constant-time search of the code map against the plain walk, over
    // every start offset of arbitrary code and every end up to past it.
    const Bytes samples[] = {
        {3, 167, 0, 3, 4, 196, 21, 0, 1, 196, 132, 0, 1, 0, 1, 186, 4, 171, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 3,
         3, 3, 3, 3, 3, 3, 5, 17, 0, 1, 177},
        {26, 153, 0, 7, 4, 167, 0, 4, 3, 60, 177, 255, 254, 18, 1, 187, 0, 1, 89, 183, 0, 2, 176},
        {170, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 4, 5, 6, 17},
    };
    for (const Bytes& sample : samples) {
        Array<unsigned char> code(static_cast<unsigned int>(sample.size()));
        for (size_t i = 0; i < sample.size(); i++)
            code.items[i] = sample[i];
        CodeMap map(code.size);
        InstructionBuilder::MapValueOffsets(code, map);
        // Instruction starts of the walk.
        std::vector<int> starts;
        for (long long p = 0; p < static_cast<long long>(code.size);) {
            starts.push_back(static_cast<int>(p));
            int op = code.items[p];
            short n = OpcodeUtil::OperandLengths[op];
            if (op == 170)
                p = OpcodeUtil::NextTableSwitchOffset(code, static_cast<int>(p)) + 1;
            else if (op == 171)
                p = OpcodeUtil::NextLookupSwitchOffset(code, static_cast<int>(p)) + 1;
            else if (op == 196)
                p = OpcodeUtil::NextWideOffset(code, static_cast<int>(p)) + 1;
            else
                p += (n < 0 ? 0 : n) + 1;
        }
        for (int from : starts) {
            for (int to = -2; to <= static_cast<int>(code.size) + 4; to++) {
                int walked = -1;
                int mapped = -1;
                Outcome walk
                    = CaptureOutcome([&] { walked = InstructionBuilder::FindLastValueOffset(code, from, to); });
                Outcome mapping = CaptureOutcome([&] { mapped = map.LastValueOffset(from, to); });
                EXPECT_TRUE(walk.kind == "none" || walk.kind == "OutOfBoundException") << walk;
                EXPECT_TRUE(mapping.kind == "none" || mapping.kind == "OutOfBoundException") << mapping;
                EXPECT_EQ(walked, mapped) << "from " << from << " to " << to;
            }
        }
    }
}

} // namespace
