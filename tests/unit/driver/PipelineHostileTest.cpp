// Hostile class files through the analysis pipeline: each ends in text in
// bounded time, with only the method concerned failed, and no sanitizer
// report.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/classfile/ClassFile.h"
#include "core/deserializer/ClassFileDeserializer.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/driver/QuietRequest.h"
#include "support/util/Outcome.h"
#include "support/classfile/ReadClass.h"
#include "support/loader/MemoryBaseLoader.h"
#include "support/util/Scaling.h"
#include "support/util/SmallStack.h"

namespace {

// Copies the built class bytes into a std::string, the form MemoryBaseLoader::Add takes them in.
std::string AsString(const Bytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

// The text of the class, or the outcome of the exception that ended it.
typedef RequestResult Result;

// Runs the whole request on the class at path, which the loader must already hold. The result
// carries the text, the outcome of any exception, and the elapsed and CPU times the tests check.
Result DecompileClass(MemoryBaseLoader& loader, const wxString& path)
{
    return DecompileQuietly(loader, path);
}

// The outcome every test expects. Matching it shows that a broken method did not end the whole
// request with an exception.
const Outcome NONE{"none", "", false};

// The index of a Utf8 entry of the text, added when there is none: of two
// equal texts the pool knows only the later, so every use names one entry.
unsigned int Utf8Index(ClassFileWriter& w, const std::string& text)
{
    unsigned int slot = 1;
    for (const Bytes& entry : w.poolEntries) {
        // A Utf8 entry is its tag byte 1 and two length bytes, then the text. A match therefore
        // needs exactly three bytes more than the text, and the same text after them.
        if (entry.size() == text.size() + 3 && entry[0] == 1 && std::string(entry.begin() + 3, entry.end()) == text)
            return slot;
        // Entries tagged 5 or 6 take two pool slots, so the count runs past them by two;
        // AfterALong below relies on that second slot naming nothing.
        slot += (entry[0] == 5 || entry[0] == 6) ? 2 : 1;
    }
    return w.Utf8(text);
}

// The attribute name goes through Utf8Index so that all Code attributes of a class share one
// "Code" entry instead of adding another each time.
Bytes CodeAttribute(ClassFileWriter& w, const Bytes& code, const std::vector<Bytes>& table = {}, unsigned int maxLocals = 2)
{
    return w.Attribute(Utf8Index(w, "Code"), w.CodeBody(4, maxLocals, code, table));
}

// return
Bytes ReturnOnly()
{
    return Bytes{177};
}

// The three static methods fail or succeed on their own. The outcome stays NONE, and only the two
// broken ones come out as error blocks with their byte listing.
TEST(PipelineHostileTest, FailedMethodsAreListedAndTheOthersWritten)
{
    ClassFileWriter w;
    w.SetClass("h/Fail");
    // A pop of an empty stack: the build fails.
    w.methods.push_back(w.Member(0x0008, "broken", "()V", {CodeAttribute(w, Bytes{0, 87, 177})}));
    // A jump past the code: the structuring fails.
    w.methods.push_back(w.Member(0x0008, "lost", "()V", {CodeAttribute(w, Bytes{167, 0, 100, 177})}));
    w.methods.push_back(w.Member(0x0008, "fine", "()V", {CodeAttribute(w, ReturnOnly())}));
    MemoryBaseLoader loader;
    loader.Add(wxT("h/Fail.class"), AsString(w.Build()));
    Result result = DecompileClass(loader, wxT("h/Fail.class"));
    EXPECT_EQ(result.outcome, NONE);
    // The goto at 0 jumps by 100 to offset 100, while the code ends at 4. The fine method's lone
    // return leaves an empty body.
    EXPECT_EQ(result.text, "package h;\n"
                           "\n"
                           "public class Fail\n"
                           "{\n"
                           "  // ERROR //\n"
                           "  static void broken()\n"
                           "  {\n"
                           "    // Byte code:\n"
                           "    //   0: nop\n"
                           "    //   1: pop\n"
                           "    //   2: return\n"
                           "  }\n"
                           "\n"
                           "  // ERROR //\n"
                           "  static void lost()\n"
                           "  {\n"
                           "    // Byte code:\n"
                           "    //   0: goto +100 -> 100\n"
                           "    //   3: return\n"
                           "  }\n"
                           "\n"
                           "  static void fine()\n"
                           "  {\n"
                           "  }\n"
                           "}");
}

TEST(PipelineHostileTest, LongRunsOfDroppedStatementsTakeLinearTime)
{
    for (unsigned char second : {static_cast<unsigned char>(87), static_cast<unsigned char>(195)}) {
        SCOPED_TRACE(int(second));
        // n pairs against 2n, up to 32,000 pairs in 64 KB.
        auto run = [&](unsigned int pairs) {
            ClassFileWriter w;
            w.SetClass("h/Long");
            Bytes code;
            // Each pair is two bytes, so 32,000 pairs plus the return make 64,001 bytes, still
            // within the 65,535-byte limit on a method's code.
            for (unsigned int k = 0; k < pairs; k++)
                code.U1(42).U1(second); // aload_0; pop or aload_0; monitorexit
            code.U1(177);
            w.methods.push_back(w.Member(0x0001, "run", "()V", {CodeAttribute(w, code)}));
            MemoryBaseLoader loader;
            loader.Add(wxT("h/Long.class"), AsString(w.Build()));
            Result result = DecompileClass(loader, wxT("h/Long.class"));
            EXPECT_EQ(result.outcome, NONE);
            EXPECT_LT(result.time, std::chrono::seconds(20));
            // Every one of them is dropped: the pops of a load, and the
            // monitor exits that no synchronized block took.
            EXPECT_NE(result.text.find("  public void run()\n  {\n  }"), std::string::npos)
                << result.text.substr(0, 400);
            // MeasureGrowth compares CPU seconds between the sizes; the wall time is only bounded
            // at 20 seconds.
            return result.cpuSeconds;
        };
        // MeasureGrowth runs the lambda at 16,000 pairs and at the doubled size, and GrowsLinearly
        // judges the CPU times it gets back.
        EXPECT_TRUE(GrowsLinearly(MeasureGrowth(run, 16000)));
    }
}

// A switch-table method whose array store reads the constant through a
// getstatic naming `bad`:
//   int[] a = $SWITCH_TABLE$h$E; if (a != null) return a; a = new int[2];
//   try { a[bad.ordinal()] = 1; } catch (NoSuchFieldError e) {} return a;
Bytes SwitchTableClass(unsigned int (*bad)(ClassFileWriter&), bool ordinalCall = true)
{
    ClassFileWriter w;
    w.SetClass("h/Table");
    unsigned int table = w.FieldrefRef(w.thisClass, w.NameAndType("$SWITCH_TABLE$h$E", "[I"));
    unsigned int ordinal = w.MethodrefRef(w.Class("h/E"), w.NameAndType("ordinal", "()I"));
    unsigned int badIndex = bad(w);
    Bytes code;
    // The getstatic at 0 takes three bytes. The dup at 3 keeps a copy. When the table is null, the
    // ifnull at 4 jumps by 4 to the pop at 8; otherwise the areturn at 7 returns the copy.
    code.U1(178).U2(table).U1(89).U1(198).U2(4).U1(176).U1(87); // 0..8
    code.U1(5).U1(188).U1(10).U1(75);                             // 9..12
    if (ordinalCall)
        code.U1(42).U1(178).U2(badIndex).U1(182).U2(ordinal).U1(4).U1(79); // 13..21
    else
        code.U1(42).U1(3).U1(0).U1(0).U1(0).U1(0).U1(0).U1(4).U1(79); // a[0] = 1
    // The goto at 22 jumps by 4 to the aload_0 at 26, skipping the pop at 25 that drops the caught
    // exception; the array is returned at 27.
    code.U1(167).U2(4).U1(87).U1(42).U1(176);                     // 22..27
    Bytes handler;
    // The protected range runs from 13 up to 22, covering only the store; the handler starts at
    // 25.
    handler.U2(13).U2(22).U2(25).U2(0);
    w.fields.push_back(w.Member(0x100A, "$SWITCH_TABLE$h$E", "[I"));
    w.methods.push_back(w.Member(0x1008, "$SWITCH_TABLE$h$E", "()[I", {CodeAttribute(w, code, {handler})}));
    w.methods.push_back(w.Member(0x0008, "fine", "()V", {CodeAttribute(w, ReturnOnly())}));
    return w.Build();
}

unsigned int AUtf8(ClassFileWriter& w)
{
    return w.Utf8("not a field");
}

unsigned int AfterALong(ClassFileWriter& w)
{
    // A Long fills two pool slots, so one past its index is the unusable second slot.
    return w.Long(5) + 1;
}

unsigned int AGoodField(ClassFileWriter& w)
{
    // A well-formed reference to the constant A of h/E; only with it do the cases expect the table
    // method to succeed.
    return w.FieldrefRef(w.Class("h/E"), w.NameAndType("A", "Lh/E;"));
}

TEST(PipelineHostileTest, SwitchTableMethodsNamingNoField)
{
    const struct {
        const char* name;
        unsigned int (*bad)(ClassFileWriter&);
        const char* map;
        bool ordinal;
    } cases[] = {
        {"a Utf8", AUtf8, nullptr, true},
        {"the slot after a Long", AfterALong, nullptr, true},
        {"a field", AGoodField, "A", true},
        // The prefix matches, the first group does not: an empty map.
        {"no ordinal() call", AGoodField, "", false},
    };
    for (const auto& c : cases) {
        ClassFile classFile;
        ReadClassBytes(SwitchTableClass(c.bad, c.ordinal), &classFile);
        // CaptureOutcome turns any exception out of the pre-analysis into an Outcome, so a failure
        // shows as a value instead of ending the test.
        Outcome outcome = CaptureOutcome([&] { ClassAnalysis::PreAnalyzeMethods(&classFile); });
        EXPECT_EQ(outcome, NONE) << c.name;
        Method* table = classFile.methods.items[0];
        Method* fine = classFile.methods.items[1];
        EXPECT_EQ(fine->containsError, 0) << c.name;
        // The switch map is keyed by the index of the table name's Utf8 entry in the same pool.
        unsigned int key = classFile.constants.AddConstantUtf8(wxT("$SWITCH_TABLE$h$E"));
        auto* entry = classFile.switchMaps.Get(key);
        // A null map marks the cases whose constant names no field: the table method is marked
        // failed, no map is recorded, and fine stays untouched.
        if (c.map == nullptr) {
            EXPECT_EQ(table->containsError, 1) << c.name;
            EXPECT_EQ(entry, nullptr) << c.name;
            continue;
        }
        EXPECT_EQ(table->containsError, 0) << c.name;
        ASSERT_NE(entry, nullptr) << c.name;
        // An empty string expects a map that exists but holds no names.
        if (*c.map == '\0') {
            EXPECT_EQ(entry->value->count, 0u) << c.name;
            continue;
        }
        ASSERT_EQ(entry->value->count, 1u) << c.name;
        EXPECT_EQ(classFile.constants.GetConstantUtf8(entry->value->items[0]), wxString::FromUTF8(c.map)) << c.name;
    }
}

// A switch-map class h/Outer$1:
//   static final int[] $SwitchMap$h$E = new int[2];  (putstatic naming `target`)
//   try { $SwitchMap$h$E[E.A.ordinal()] = 1; } catch (NoSuchFieldError e) {}
// with the constant read through a getstatic naming `constant`.
Bytes SwitchMapClass(unsigned int (*target)(ClassFileWriter&), unsigned int (*constant)(ClassFileWriter&))
{
    ClassFileWriter w;
    w.SetClass("h/Outer$1");
    w.fields.push_back(w.Member(0x1018, "$SwitchMap$h$E", "[I"));
    // The fieldref reuses the Utf8 entries that the field declaration above wrote, so it names the
    // same entries as the field.
    unsigned int map = w.FieldrefRef(
        w.thisClass, w.NameAndTypeRef(Utf8Index(w, "$SwitchMap$h$E"), Utf8Index(w, "[I")));
    unsigned int put = target != nullptr ? target(w) : map;
    unsigned int read = constant(w);
    unsigned int ordinal = w.MethodrefRef(w.Class("h/E"), w.NameAndType("ordinal", "()I"));
    Bytes code;
    // iconst_2, newarray int and the putstatic fill offsets 0 to 5; without a target helper the
    // putstatic names the map field itself.
    code.U1(5).U1(188).U1(10).U1(179).U2(put);                           // 0..5
    // Two getstatics, the ordinal call, iconst_1 and iastore fill 6 to 16, setting the element at
    // E.A.ordinal() to 1.
    code.U1(178).U2(map).U1(178).U2(read).U1(182).U2(ordinal).U1(4).U1(79); // 6..16
    // The goto at 17 jumps by 4 to the return at 21. The handler at 20 stores the exception in
    // local 0 and falls into that return.
    code.U1(167).U2(4).U1(75).U1(177);                                    // 17..21
    Bytes handler;
    handler.U2(6).U2(17).U2(20).U2(0);
    w.methods.push_back(w.Member(0x0008, "<clinit>", "()V", {CodeAttribute(w, code, {handler})}));
    return w.Build();
}

Bytes OuterClassBytes()
{
    ClassFileWriter w;
    w.SetClass("h/Outer");
    return w.Build();
}

TEST(PipelineHostileTest, SwitchMapClassesNamingNoField)
{
    const struct {
        const char* name;
        unsigned int (*target)(ClassFileWriter&);
        unsigned int (*constant)(ClassFileWriter&);
        bool fails;
    } cases[] = {
        {"putstatic naming a Utf8", AUtf8, AGoodField, true},
        {"putstatic naming the slot after a Long", AfterALong, AGoodField, true},
        {"getstatic naming a Utf8", nullptr, AUtf8, true},
        {"getstatic naming the slot after a Long", nullptr, AfterALong, true},
        {"well formed, one field", nullptr, AGoodField, false},
    };
    for (const auto& c : cases) {
        ClassFile outer;
        ReadClassBytes(OuterClassBytes(), &outer);
        ClassFile* inner = new ClassFile();
        // Registered in outer's inner list and linked back by SetOuterClass below, the inner class
        // forms the pair the switch-map analysis works on.
        outer.innerClassFiles.Add(inner);
        ReadClassBytes(SwitchMapClass(c.target, c.constant), inner);
        inner->SetOuterClass(&outer);
        inner->accessFlags = 0x1008;
        Outcome outcome = CaptureOutcome([&] { ClassAnalysis::AnalyzeSwitchMapClass(inner); });
        EXPECT_EQ(outcome, NONE) << c.name;
        EXPECT_EQ(inner->methods.items[0]->containsError, c.fails ? 1 : 0) << c.name;
        // The map is looked for in the outer class's pool and switch maps, where the analysis
        // records it for the inner class.
        unsigned int key = outer.constants.AddConstantUtf8(wxT("$SwitchMap$h$E"));
        auto* entry = outer.switchMaps.Get(key);
        if (c.fails) {
            EXPECT_EQ(entry, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(entry, nullptr) << c.name;
        ASSERT_EQ(entry->value->count, 1u) << c.name;
        EXPECT_EQ(outer.constants.GetConstantUtf8(entry->value->items[0]), wxT("A")) << c.name;
    }
}

// new In() { this.this$0 = outer; } in a non-static inner class whose
// constructor descriptor is malformed.
Bytes InnerWithConstructor(const std::string& descriptor)
{
    ClassFileWriter w;
    w.SetClass("h/Outer$In");
    w.fields.push_back(w.Member(0x1010, "this$0", "Lh/Outer;"));
    unsigned int field = w.FieldrefRef(w.thisClass, w.NameAndTypeRef(Utf8Index(w, "this$0"), Utf8Index(w, "Lh/Outer;")));
    Bytes code;
    // aload_0, aload_1, putfield this$0 and return: the constructor stores its first argument into
    // the outer-this field.
    code.U1(42).U1(43).U1(181).U2(field).U1(177);
    w.methods.push_back(w.Member(0x0000, "<init>", descriptor, {CodeAttribute(w, code)}));
    return w.Build();
}

TEST(PipelineHostileTest, ConstructorDescriptorsReadNothingPastTheirEnd)
{
    const struct {
        const char* descriptor;
        bool found;
    } cases[] = {{"", false}, {"(", false}, {"()V", false}, {"(Lh/Outer;)V", true}};
    std::string analysed;
    for (const auto& c : cases) {
        ClassFile outer;
        ReadClassBytes(OuterClassBytes(), &outer);
        ClassFile* inner = new ClassFile();
        outer.innerClassFiles.Add(inner);
        Outcome read = CaptureOutcome([&] { ReadClassBytes(InnerWithConstructor(c.descriptor), inner); });
        if (!(read == NONE))
            continue; // the reader refused the descriptor: nothing to analyse
        inner->SetOuterClass(&outer);
        inner->accessFlags = 0x0000;
        EXPECT_EQ(CaptureOutcome([&] { ClassAnalysis::PreAnalyzeMethods(inner); }), NONE) << c.descriptor;
        EXPECT_EQ(inner->outerThisField != nullptr, c.found) << c.descriptor;
        analysed += std::string("[") + c.descriptor + "]";
    }
    // Each of the four descriptors must have been both read and analysed, in case order.
    EXPECT_EQ(analysed, "[][(][()V][(Lh/Outer;)V]");
}

// A class whose InnerClasses attribute names the next, as deep as the
// reader reads them.
Bytes ChainLink(const std::string& name, const std::string& inner)
{
    ClassFileWriter w;
    w.SetClass(name);
    if (!inner.empty()) {
        Bytes body;
        // One InnerClasses entry: the next link as the inner class, this class as its outer, a
        // name index of 0, and flags 0x0008.
        body.U2(1).U2(w.Class(inner)).U2(w.thisClass).U2(0).U2(0x0008);
        w.attributes.push_back(w.Attribute("InnerClasses", body));
    }
    w.methods.push_back(w.Member(0x0008, "run", "()V", {CodeAttribute(w, ReturnOnly())}));
    return w.Build();
}

TEST(PipelineHostileTest, AnInnerClassChainAtTheReadersBound)
{
    MemoryBaseLoader loader;
    std::string name = "h/C";
    // The loop runs MAX_INNER_CLASS_DEPTH + 1 times, adding h/C, h/C$x, h/C$x$x and so on. Only
    // the last link names no inner class and so carries no InnerClasses attribute.
    for (unsigned int i = 0; i <= ClassFileDeserializer::MAX_INNER_CLASS_DEPTH; i++) {
        std::string inner = i < ClassFileDeserializer::MAX_INNER_CLASS_DEPTH ? name + "$x" : "";
        loader.Add(wxString::FromUTF8((name + ".class").c_str()), AsString(ChainLink(name, inner)));
        name = name + "$x";
    }
    // The request runs inside RunOnSmallStack, so the whole chain at the reader's bound has to
    // finish within that reduced stack.
    RunOnSmallStack([&] {
        Result result = DecompileClass(loader, wxT("h/C.class"));
        EXPECT_EQ(result.outcome, NONE);
        EXPECT_LT(result.time, std::chrono::seconds(20));
        EXPECT_NE(result.text.find("static void run()"), std::string::npos);
    });
}

} // namespace

// iload_0; tableswitch 1..n with the given targets, padded from offset 1,
// followed by the bytes of the cases.
Bytes TableSwitchCode(int defaultTarget, std::vector<int> targets, const Bytes& cases)
{
    // iload_0 sits at 0 and tableswitch at 1, followed by two zero bytes, so the four-byte
    // operands begin at 4.
    Bytes code{26, 170, 0, 0};
    // Targets are given as absolute offsets and stored relative to the tableswitch at 1: a target
    // of 20 is stored as 19. Low is 1 and high is the number of targets.
    code.U4(static_cast<std::uint32_t>(defaultTarget - 1)).U4(1).U4(static_cast<std::uint32_t>(targets.size()));
    for (int target : targets)
        code.U4(static_cast<std::uint32_t>(target - 1));
    // The table ends at 16 + 4n for n targets, so the cases start at 20 for one target and at 24
    // for two.
    return code.Append(cases);
}

TEST(PipelineHostileTest, SwitchesWhoseCasesNoStatementCanHoldFailTheirMethod)
{
    ClassFileWriter w;
    w.SetClass("h/Cases");
    // Each case is one iinc; the code after the table starts at 20.
    Bytes threeIncs{132, 0, 1, 132, 0, 1, 177};
    // A case at the iload before the switch.
    w.methods.push_back(w.Member(0x0008, "before", "(I)V", {CodeAttribute(w, TableSwitchCode(26, {0}, threeIncs))}));
    // A case at the switch itself.
    w.methods.push_back(w.Member(0x0008, "itself", "(I)V", {CodeAttribute(w, TableSwitchCode(26, {1}, threeIncs))}));
    // Case 1 (at 24) tests and jumps into the middle of case 2 (29 to 35).
    Bytes intoCase{26, 153, 0, 7, 177, 132, 0, 1, 132, 0, 1, 177};
    // In intoCase, the iload_0 at 24 and the ifeq at 25 jump by 7 to 32, the second iinc inside
    // case 2. The return at 28 ends case 1, and 35 is the default.
    w.methods.push_back(
        w.Member(0x0008, "intoCase", "(I)V", {CodeAttribute(w, TableSwitchCode(35, {24, 29}, intoCase))}));
    // fine has its case at 20 and its default at 23, both at instruction starts after the table,
    // so its switch can be rebuilt.
    w.methods.push_back(w.Member(0x0008, "fine", "(I)V", {CodeAttribute(w, TableSwitchCode(23, {20}, threeIncs))}));
    MemoryBaseLoader loader;
    loader.Add(wxT("h/Cases.class"), AsString(w.Build()));
    Result result = DecompileClass(loader, wxT("h/Cases.class"));
    EXPECT_EQ(result.outcome, NONE);
    // Each of the three broken methods must come out as an error block; the "(int" after the name
    // matches their one int parameter.
    for (const char* method : {"before", "itself", "intoCase"})
        EXPECT_NE(result.text.find(std::string("  // ERROR //\n  static void ") + method + "(int"), std::string::npos)
            << method << "\n" << result.text;
    EXPECT_NE(result.text.find("    switch ("), std::string::npos) << result.text;
    // The error marker must not stand above fine, whose switch the check before expects in the
    // text.
    EXPECT_EQ(result.text.find("// ERROR //\n  static void fine("), std::string::npos) << result.text;
}
