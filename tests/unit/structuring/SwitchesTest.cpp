// The switch builders on hand-built lists: how the statements after a
// switch are handed to its groups, where the switch ends, which jumps fail
// the method, and the enum and String forms of int switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/classfile/ClassFile.h"
#include "core/classfile/LocalVariables.h"
#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/Structuring.h"
#include "support/util/Outcome.h"
#include "support/util/Scaling.h"
#include "support/util/SmallStack.h"

namespace {

// A class p/C with one method whose code is `codeLength` bytes long.
struct Model {
    ClassFile classFile;
    Method* method;

    explicit Model(unsigned int codeLength = 1000)
    {
        ConstantPool& pool = classFile.constants;
        pool.Add(nullptr);
        classFile.thisClassIndex = static_cast<unsigned short>(Class(wxT("p/C")));
        classFile.majorVersion = 52;
        method = new Method(0x0008, Utf8(wxT("m")), Utf8(wxT("()V")));
        AttributeCode* code = new AttributeCode(Utf8(wxT("Code")));
        code->code.SetSize(codeLength);
        for (unsigned int i = 0; i < codeLength; i++)
            code->code.items[i] = 0;
        method->attributes.SetSize(1);
        method->attributes.items[0] = code;
        method->Initialize();
        classFile.methods.SetSize(1);
        classFile.methods.items[0] = method;
        classFile.Initialize();
        pool.Initialize();
    }

    ConstantPool& Pool() { return classFile.constants; }
    unsigned int Utf8(const wxString& text) { return Pool().AddConstantUtf8(text); }
    unsigned int Class(const wxString& name) { return Pool().AddConstantClass(Utf8(name)); }
    unsigned int NameAndType(const wxString& name, const wxString& descriptor)
    {
        return Pool().AddConstantNameAndType(Utf8(name), Utf8(descriptor));
    }
    unsigned int Fieldref(const wxString& owner, const wxString& name)
    {
        return Pool().AddConstantFieldref(Class(owner), NameAndType(name, wxT("[I")));
    }
    unsigned int Methodref(const wxString& owner, const wxString& name, const wxString& descriptor,
                           const wxString& returned = wxString())
    {
        unsigned int index = Pool().AddConstantMethodref(Class(owner), NameAndType(name, descriptor));
        Pool().GetConstantMethodref(index)->returnedSignature = returned;
        return index;
    }
    unsigned int String(const wxString& text) { return Pool().Add(new ConstantString(Utf8(text))); }

    // The switch steps of the list analysis on the list, in the context
    // given.
    Outcome Analyze(PtrList<Instruction>& list, int continueLow = -1, int continueHigh = -1, int afterOffset = -1)
    {
        Structuring::LabelMap labels(128);
        return CaptureOutcome([&] {
            Structuring::AnalyzeSwitches({&classFile, method, &method->localVariables, &labels}, list,
                                         ListContext{continueLow, continueHigh, -1, -1, afterOffset, -1, -1});
        });
    }
};

Instruction* Stmt(int offset)
{
    return new IInc(Opcodes::IINC, offset, 1, 1, 1);
}

Instruction* GotoTo(int offset, int target)
{
    return new Goto(Opcodes::GOTO, offset, 1, target - offset);
}

Instruction* IfTo(int offset, int target)
{
    return new IfInstruction(Opcodes::IF, offset, 1, target - offset, CMP_NE, new ILoad(Opcodes::ILOAD, offset - 1, 1, 2));
}

// tableswitch on iload 1 at `offset`: case low + i jumps to targets[i].
Instruction* Table(int offset, int low, std::vector<int> targets, int defaultTarget, Instruction* key = nullptr)
{
    if (key == nullptr)
        key = new ILoad(Opcodes::ILOAD, offset - 1, 1, 1);
    TableSwitch* node = new TableSwitch(Opcodes::TABLESWITCH, offset, 1, key, defaultTarget - offset, low,
                                        low + static_cast<int>(targets.size()) - 1,
                                        static_cast<unsigned int>(targets.size()));
    for (unsigned int i = 0; i < targets.size(); i++)
        node->offsets.items[i] = targets[i] - offset;
    return node;
}

// lookupswitch on the key at `offset`, one {key, target} per case.
Instruction* Lookup(int offset, std::vector<std::pair<int, int>> cases, int defaultTarget, Instruction* key = nullptr)
{
    if (key == nullptr)
        key = new ILoad(Opcodes::ILOAD, offset - 1, 1, 1);
    LookupSwitch* node = new LookupSwitch(Opcodes::LOOKUPSWITCH, offset, 1, key, defaultTarget - offset,
                                          static_cast<unsigned int>(cases.size()));
    for (unsigned int i = 0; i < cases.size(); i++) {
        node->keys.items[i] = cases[i].first;
        node->offsets.items[i] = cases[i].second - offset;
    }
    return node;
}

void Fill(PtrList<Instruction>& list, std::initializer_list<Instruction*> items)
{
    for (Instruction* item : items)
        list.Add(item);
}

// A list as text: each statement by its offset, "break" for a BREAK, and a
// switch as kind@offset+branch{key@start: statements; ...}, the default's
// key shown as "default".
std::string Shape(const PtrList<Instruction>& list);

std::string ShapeOf(Instruction* statement)
{
    switch (statement->opcode) {
    case Opcodes::BREAK:
        return "break@" + std::to_string(statement->offset);
    case Opcodes::BREAKLABEL: {
        Instruction* jump = As<FastInstruction>(statement)->instruction;
        return "breaklabel->" + std::to_string(jump != nullptr ? As<BranchInstruction>(jump)->GetTarget() : -1);
    }
    case Opcodes::SWITCH:
    case Opcodes::ENUMSWITCH:
    case Opcodes::STRINGSWITCH: {
        FastSwitch* node = As<FastSwitch>(statement);
        std::string kind = statement->opcode == Opcodes::SWITCH       ? "switch"
                           : statement->opcode == Opcodes::ENUMSWITCH ? "enumswitch"
                                                                      : "stringswitch";
        // ">" marks a switch whose exit lies past the statements after it.
        std::string text = kind + (node->leavesPastElse ? ">" : "") + "@" + std::to_string(node->offset) + "+" +
                           std::to_string(node->branch) + "{";
        for (unsigned int i = 0; i < node->pairs.count; i++) {
            FastSwitchPair* pair = node->pairs.items[i];
            text += (i ? "; " : "") + (pair->isDefault ? std::string("default") : std::to_string(pair->key)) + "@" +
                    std::to_string(pair->offset) + ":" + Shape(pair->instructions);
        }
        return text + "}";
    }
    case Opcodes::IFTHENELSE: {
        FastTest2Lists* node = As<FastTest2Lists>(statement);
        return "if@" + std::to_string(node->offset) + "+" + std::to_string(node->branch) + "{" +
               Shape(node->instructions) + "}else{" + Shape(node->elseInstructions) + "}";
    }
    default:
        return std::to_string(statement->offset);
    }
}

std::string Shape(const PtrList<Instruction>& list)
{
    std::string text;
    for (unsigned int i = 0; i < list.count; i++)
        text += (i ? " " : "") + ShapeOf(list.items[i]);
    return text;
}

// ---- The order of the pairs ----

TEST(SwitchesTest, ComparePairsOrdersByOffsetThenCaseBeforeDefaultThenKey)
{
    struct Case {
        const char* name;
        FastSwitchPair a;
        FastSwitchPair b;
        int expected;
    };
    const Case cases[] = {
        {"smaller offset first", {0, 9, 10}, {0, 1, 20}, -1},
        {"larger offset last", {1, 0, 30}, {0, 5, 20}, 1},
        {"a case before the default at one offset", {0, 7, 20}, {1, 0, 20}, -1},
        {"the default after a case", {1, 0, 20}, {0, -7, 20}, 1},
        {"keys at one offset", {0, 3, 20}, {0, 2, 20}, 1},
        {"extreme keys do not wrap", {0, -2147483647 - 1, 20}, {0, 2147483647, 20}, -1},
        {"extreme keys, the other way", {0, 2147483647, 20}, {0, -2147483647 - 1, 20}, 1},
        {"extreme offsets", {0, 0, 2147483647}, {0, 0, -2147483647 - 1}, 1},
        {"equal", {0, 4, 20}, {0, 4, 20}, 0},
    };
    for (const Case& c : cases) {
        const FastSwitchPair* a = &c.a;
        const FastSwitchPair* b = &c.b;
        EXPECT_EQ(Structuring::ComparePairs(&a, &b), c.expected) << c.name;
    }
}

// ---- Groups, exit and breaks ----

TEST(SwitchesTest, StatementsAreHandedToTheGroupsUpToTheExit)
{
    struct Case {
        const char* name;
        std::function<void(PtrList<Instruction>&)> fill;
        int continueLow;
        int continueHigh;
        int afterOffset;
        const char* expected;
    };
    const Case cases[] = {
        // switch (x) { case 1: a; break; case 2: b; break; default: c; } d;
        {"breaks and a default",
         [](PtrList<Instruction>& l) {
             Fill(l, {Table(10, 1, {30, 40}, 50), Stmt(32), GotoTo(35, 60), Stmt(42), GotoTo(45, 60), Stmt(52),
                      Stmt(62)});
         },
         -1, -1, -1, "switch@52+8{1@30:32 break@35; 2@40:42 break@45; default@50:52} 62"},
        // Gaps: case 2 and 3 share the default's target and sort before it.
        {"gaps in the case values",
         [](PtrList<Instruction>& l) {
             Fill(l, {Table(10, 1, {30, 50, 50, 40}, 50), Stmt(32), GotoTo(35, 60), Stmt(42), GotoTo(45, 60),
                      Stmt(52), Stmt(62)});
         },
         -1, -1, -1, "switch@52+8{1@30:32 break@35; 4@40:42 break@45; 2@50:; 3@50:; default@50:52} 62"},
        // No default: its target is the exit, its group empty.
        {"no default",
         [](PtrList<Instruction>& l) {
             Fill(l, {Lookup(10, {{-5, 30}, {1000, 40}}, 50), Stmt(32), GotoTo(35, 50), Stmt(42), Stmt(52)});
         },
         -1, -1, -1, "switch@42+8{-5@30:32 break@35; 1000@40:42; default@50:} 52"},
        // Every group returns: no exit, the last group stays empty and what
        // follows stays after the switch.
        {"no exit",
         [](PtrList<Instruction>& l) {
             Fill(l, {Table(10, 1, {30, 40}, 50), new Return(Opcodes::RETURN, 32, 1),
                      new Return(Opcodes::RETURN, 42, 1), Stmt(52), Stmt(55)});
         },
         -1, -1, -1, "switch@42+1{1@30:32; 2@40:42; default@50:} 52 55"},
        // while (c) { switch (x) { case 1: a(); continue; case 2: b(); break;
        // case 3: e(); } d(); }: the continue is no exit and no break.
        {"a continue is neither exit nor break",
         [](PtrList<Instruction>& l) {
             Fill(l, {Table(10, 1, {30, 40, 50}, 60), Stmt(32), GotoTo(35, 70), Stmt(42), GotoTo(45, 60), Stmt(52),
                      Stmt(62)});
         },
         65, 70, 70, "switch@52+8{1@30:32 35; 2@40:42 break@45; 3@50:52; default@60:} 62"},
        // case 1: if (c) break; a(); case 2: b(); -- the fall-through stays.
        {"a conditional break keeps the fall-through",
         [](PtrList<Instruction>& l) {
             Fill(l, {Table(10, 1, {30, 40}, 50), IfTo(32, 50), Stmt(35), Stmt(42), Stmt(52)});
         },
         -1, -1, -1, "switch@42+8{1@30:32 35; 2@40:42; default@50:} 52"},
        // default first; case 1: if (c) a(); case 2: b(); -- the jump to the
        // next group's start is its fall-through, not the exit.
        {"a jump to the next group is no exit",
         [](PtrList<Instruction>& l) {
             Fill(l, {Lookup(10, {{1, 40}, {2, 50}}, 30), Stmt(32), GotoTo(35, 60), IfTo(42, 50), Stmt(45), Stmt(52),
                      Stmt(62)});
         },
         -1, -1, -1, "switch@52+8{default@30:32 break@35; 1@40:45; 2@50:52} 62"},
        // switch (x) { case 1: a(); break; } -- the one break jumps to the
        // missing default, which is the switch's end.
        {"a break to the missing default",
         [](PtrList<Instruction>& l) { Fill(l, {Table(10, 1, {30}, 40), Stmt(32), GotoTo(35, 40), Stmt(42)}); },
         -1, -1, -1, "switch@35+5{1@30:32 break@35; default@40:} 42"},
        // A target beyond the enclosing region leaves more than the switch.
        {"a target beyond the region is no exit",
         [](PtrList<Instruction>& l) {
             Fill(l, {Table(10, 1, {30}, 40), Stmt(32), GotoTo(35, 90), Stmt(42)});
         },
         -1, -1, 60, "switch@35+1{1@30:32 breaklabel->90; default@40:} 42"},
        // A jump from before the switch into what would be the last group
        // ends that group there. The groups' jumps to the exit pass over
        // the statement entered (ecj's if (c) { switch ... } else { d; }
        // sends the breaks straight past the else): the last group's goto
        // there stays after the switch as its exit, and they land on it.
        {"a jump from before ends the last group",
         [](PtrList<Instruction>& l) {
             Fill(l, {IfTo(5, 55), Table(10, 1, {30}, 40), Stmt(32), GotoTo(35, 60), Stmt(42), GotoTo(45, 60),
                      Stmt(57), Stmt(62)});
         },
         -1, -1, -1, "5 switch@42+3{1@30:32 break@35; default@40:42} 45 57 62"},
        // Without a default the goto is the missing default's whole group.
        {"the goto over an else is the missing default",
         [](PtrList<Instruction>& l) {
             Fill(l, {IfTo(5, 55), Table(10, 1, {30, 40}, 50), Stmt(32), GotoTo(35, 60), Stmt(42), GotoTo(50, 60),
                      Stmt(57), Stmt(62)});
         },
         -1, -1, -1, "5 switch@42+8{1@30:32 break@35; 2@40:42; default@50:} 50 57 62"},
        // javac's if (c) { switch (x) { case 1: a; break; default: return; } }
        // else { d; }: no goto over the else follows the last group, which
        // cannot complete; the switch keeps the far exit, marked.
        {"a last group that returns keeps the exit past the else",
         [](PtrList<Instruction>& l) {
             Fill(l, {IfTo(5, 55), Table(10, 1, {30}, 40), Stmt(32), GotoTo(35, 60), new Return(Opcodes::RETURN, 42, 1),
                      Stmt(57), Stmt(62)});
         },
         -1, -1, -1, "5 switch>@42+18{1@30:32 break@35; default@40:42} 57 62"},
        // ... default: continue; (a jump away from the switch and the else).
        {"a last group that jumps beyond the exit keeps it",
         [](PtrList<Instruction>& l) {
             Fill(l, {IfTo(5, 55), Table(10, 1, {30}, 40), Stmt(32), GotoTo(35, 60), Stmt(42), GotoTo(45, 70),
                      Stmt(57), Stmt(62), Stmt(72)});
         },
         -1, -1, 75, "5 switch>@45+15{1@30:32 break@35; default@40:42 breaklabel->70} 57 62 72"},
        {"nothing follows",
         [](PtrList<Instruction>& l) { Fill(l, {Stmt(5), Lookup(10, {}, 20)}); }, -1, -1, 20,
         "5 switch@10+1{default@20:}"},
        // while (true) { switch (x) { case 1: return; case 2: continue;
        // default: <after the loop's closing goto> } }: the default leaves
        // the loop's body; the empty case before it gets the break that its
        // falling out stood for, so that it does not fall into the default.
        {"a default beyond the region leaves the list",
         [](PtrList<Instruction>& l) { Fill(l, {Table(10, 1, {30, 40}, 80), new Return(Opcodes::RETURN, 32, 1)}); },
         5, 10, 50, "switch@32+1{1@30:32; 2@40:break@40; default@80:breaklabel->80}"},
        {"the last case running on gets a break",
         [](PtrList<Instruction>& l) { Fill(l, {Table(10, 1, {30}, 80), Stmt(32)}); }, 5, 10, 50,
         "switch@32+1{1@30:32 break@30; default@80:breaklabel->80}"},
        // Cases that share a target beyond the region share one group.
        {"cases beyond the region share their group",
         [](PtrList<Instruction>& l) { Fill(l, {Table(10, 1, {30, 80}, 80), Stmt(32)}); }, 5, 10, 50,
         "switch@32+1{1@30:32 break@30; 2@80:; default@80:breaklabel->80}"},
        // A last case that ends in a built statement may or may not run on:
        // the cases that leave come first.
        {"the cases that leave come first after a built statement",
         [](PtrList<Instruction>& l) {
             Fill(l, {Table(10, 1, {30}, 80), new FastList(Opcodes::INFINITELOOP, 35, 1, 0)});
         },
         5, 10, 50, "switch@35+1{default@80:breaklabel->80; 1@30:35}"},
        // The last case that stays runs up to the cases that leave: it takes
        // the rest of the list (its jump to the next statement goes).
        {"the cases that leave take nothing of the list",
         [](PtrList<Instruction>& l) {
             Fill(l, {Table(10, 1, {30}, 80), Stmt(32), GotoTo(35, 40), Stmt(42)});
         },
         5, 10, 50, "switch@42+1{1@30:32 42 break@30; default@80:breaklabel->80}"},
    };
    for (const Case& c : cases) {
        Model model;
        PtrList<Instruction> list;
        c.fill(list);
        EXPECT_EQ(model.Analyze(list, c.continueLow, c.continueHigh, c.afterOffset).Thrown(), "<no throw>") << c.name;
        EXPECT_EQ(Shape(list), c.expected) << c.name;
    }
}

// A switch whose breaks go past the else of the if whose then-branch it
// ends: the if-else that ends where they go takes it; any other if leaves
// it before statements its breaks would run, and the method fails.
TEST(SwitchesTest, ASwitchLeavingPastTheElseOnlyEndsAnIfElseEndingAtItsExit)
{
    struct Case {
        const char* name;
        std::function<void(PtrList<Instruction>&)> fill;
        const char* thrown;
        const char* expected;
    };
    const Case cases[] = {
        {"the if-else ends at the breaks' target",
         [](PtrList<Instruction>& l) {
             Fill(l, {IfTo(5, 55), Table(10, 1, {30}, 40), Stmt(32), GotoTo(35, 60), new Return(Opcodes::RETURN, 42, 1),
                      Stmt(57), Stmt(62)});
         },
         "<no throw>", "if@57+3{switch@42+18{1@30:32 break@35; default@40:42}}else{57} 62"},
        {"a group that throws, the else two statements long",
         [](PtrList<Instruction>& l) {
             Fill(l, {IfTo(5, 55), Table(10, 1, {30}, 40), Stmt(32), GotoTo(35, 60),
                      new AThrow(Opcodes::ATHROW, 42, 1, new AConstNull(Opcodes::ACONST_NULL, 41, 1)), Stmt(56),
                      Stmt(58), Stmt(62)});
         },
         "<no throw>", "if@58+2{switch@42+18{1@30:32 break@35; default@40:42}}else{56 58} 62"},
        // The last group's goto leads past the breaks' target: a break out
        // of a block around the if-else.
        {"the last group leaving past the breaks' target",
         [](PtrList<Instruction>& l) {
             Fill(l, {IfTo(5, 55), Table(10, 1, {30}, 40), Stmt(32), GotoTo(35, 60), Stmt(42), GotoTo(45, 62),
                      Stmt(57), Stmt(60), Stmt(64)});
         },
         "<no throw>", "if@57+3{switch@45+15{1@30:32 break@35; default@40:42 breaklabel->62}}else{57} 60 64"},
        // A jump from before the switch into the else makes the if-else end
        // there: the breaks would run the else's rest.
        {"an if-else that ends before the breaks' target",
         [](PtrList<Instruction>& l) {
             Fill(l, {IfTo(5, 55), IfTo(7, 57), Table(10, 1, {30}, 40), Stmt(32), GotoTo(35, 60),
                      new Return(Opcodes::RETURN, 42, 1), Stmt(55), Stmt(57), Stmt(62)});
         },
         "Switch break past a statement entered from around it", ""},
    };
    for (const Case& c : cases) {
        Model model;
        PtrList<Instruction> list;
        c.fill(list);
        Structuring::LabelMap labels(128);
        Outcome outcome = CaptureOutcome([&] {
            Structuring::AnalyzeList({&model.classFile, model.method, &model.method->localVariables, &labels}, list,
                                     ListContext{-1, -1, -1, -1, 70, -1, -1});
        });
        EXPECT_EQ(outcome.Thrown(), c.thrown) << c.name;
        if (outcome.Thrown() == "<no throw>")
            EXPECT_EQ(Shape(list), c.expected) << c.name;
    }
}

TEST(SwitchesTest, NestedSwitchesAreBuiltInTheirGroups)
{
    // switch (a) { case 1: switch (b) { case 1: x; break; } y; break; default: z; } w;
    Model model;
    PtrList<Instruction> list;
    Fill(list, {Table(10, 1, {30}, 80), Table(32, 1, {50}, 60), Stmt(52), GotoTo(55, 60), Stmt(62), GotoTo(65, 90),
                Stmt(82), Stmt(92)});
    EXPECT_EQ(model.Analyze(list).Thrown(), "<no throw>");
    EXPECT_EQ(Shape(list),
              "switch@82+8{1@30:switch@55+5{1@50:52 break@55; default@60:} 62 break@65; default@80:82} 92");
}

// ---- Locals of one name in several groups ----

// switch (x) { case 1: { int k = 7; break; } case 2: { int k = 8; break; } }
// with a range of its own for each k: the groups share the switch's scope,
// so the later k takes a name of its own, also where it is declared inside
// an if of its group; an earlier group's k inside an if is out of scope.
TEST(SwitchesTest, ALaterGroupsLocalOfAnEarlierGroupsNameIsRenamed)
{
    struct Case {
        const char* name;
        const char* firstName;
        const char* secondName;
        bool firstNested;
        bool secondNested;
        const char* expectedFirst;
        const char* expectedSecond;
    };
    const Case cases[] = {
        {"both at the groups' top", "k", "k", false, false, "k", "k2"},
        {"different names", "k", "j", false, false, "k", "j"},
        {"the later one inside an if", "k", "k", false, true, "k", "k2"},
        {"the earlier one inside an if", "k", "k", true, false, "k", "k"},
    };
    for (const Case& c : cases) {
        Model model;
        int type = static_cast<int>(model.Utf8(wxT("I")));
        int first = c.firstNested ? 35 : 32;
        int second = c.secondNested ? 45 : 42;
        LocalVariable* a = new LocalVariable(first, 1, static_cast<int>(model.Utf8(c.firstName)), type, 2);
        LocalVariable* b = new LocalVariable(second, 1, static_cast<int>(model.Utf8(c.secondName)), type, 3);
        model.method->localVariables.Add(a);
        model.method->localVariables.Add(b);
        auto store = [](int offset, unsigned int slot) {
            return new IStore(Opcodes::ISTORE, offset, 1, slot, new IConst(Opcodes::ICONST, offset - 1, 1, 7));
        };
        PtrList<Instruction> list;
        list.Add(Table(10, 1, {30, 40}, 50));
        if (c.firstNested)
            Fill(list, {IfTo(32, 40), store(35, 2)});
        else
            Fill(list, {store(32, 2), GotoTo(35, 60)});
        if (c.secondNested)
            Fill(list, {IfTo(42, 50), store(45, 3)});
        else
            Fill(list, {store(42, 3), GotoTo(45, 60)});
        Fill(list, {Stmt(52), Stmt(62)});
        EXPECT_EQ(model.Analyze(list).Thrown(), "<no throw>") << c.name;
        EXPECT_EQ(c.expectedFirst,
                  std::string(model.Pool().GetConstantUtf8(static_cast<unsigned int>(a->nameIndex)).utf8_str()))
            << c.name;
        EXPECT_EQ(c.expectedSecond,
                  std::string(model.Pool().GetConstantUtf8(static_cast<unsigned int>(b->nameIndex)).utf8_str()))
            << c.name;
    }
}

// ---- Hostile input ----

TEST(SwitchesTest, SwitchesThatNoStatementCanStandForFailTheMethod)
{
    struct Case {
        const char* name;
        std::function<void(PtrList<Instruction>&)> fill;
        unsigned int codeLength;
        const char* message;
    };
    const Case cases[] = {
        {"a case before the switch", [](PtrList<Instruction>& l) { Fill(l, {Stmt(2), Table(10, 1, {2}, 20), Stmt(22)}); },
         100, "Switch target outside its switch"},
        {"a case at the switch itself", [](PtrList<Instruction>& l) { Fill(l, {Table(10, 1, {10}, 20), Stmt(22)}); },
         100, "Switch target outside its switch"},
        {"a default past the code", [](PtrList<Instruction>& l) { Fill(l, {Table(10, 1, {20}, 100), Stmt(22)}); },
         100, "Switch target outside its switch"},
        {"a case far past the code",
         [](PtrList<Instruction>& l) { Fill(l, {Lookup(10, {{1, 2147483000}}, 20), Stmt(22)}); }, 100,
         "Switch target outside its switch"},
        // case 1: if (c) goto <inside case 3>; ...
        {"a jump into another group",
         [](PtrList<Instruction>& l) {
             Fill(l, {Table(10, 1, {30, 40, 50}, 60), IfTo(32, 55), GotoTo(35, 60), Stmt(42), GotoTo(45, 60),
                      Stmt(52), Stmt(55), Stmt(62)});
         },
         100, "Jump into another case group"},
        {"a jump between the switch and its first case",
         [](PtrList<Instruction>& l) {
             Fill(l, {Table(10, 1, {30}, 40), IfTo(32, 20), Stmt(35), Stmt(42)});
         },
         100, "Jump into another case group"},
        {"a jump from after the switch into a group",
         [](PtrList<Instruction>& l) {
             Fill(l, {Table(10, 1, {30}, 40), Stmt(32), GotoTo(35, 50), Stmt(42), Stmt(52), GotoTo(55, 32)});
         },
         100, "Jump into a case group"},
        // A jump from before enters the list at 55, before the exit at 60
        // that the break leaves for: a break there would run 57.
        {"a break past a statement entered from before",
         [](PtrList<Instruction>& l) {
             Fill(l, {IfTo(5, 55), Table(10, 1, {30}, 40), Stmt(32), GotoTo(35, 60), Stmt(42), Stmt(57), Stmt(62)});
         },
         100, "Switch break past a statement entered from around it"},
        // The last group's goto leads into the statements entered.
        {"a break past an entered statement, the last goto into them",
         [](PtrList<Instruction>& l) {
             Fill(l, {IfTo(5, 55), Table(10, 1, {30}, 40), Stmt(32), GotoTo(35, 60), Stmt(42), GotoTo(45, 57),
                      Stmt(57), Stmt(60), Stmt(64)});
         },
         100, "Switch break past a statement entered from around it"},
        {"a statement before the first case",
         [](PtrList<Instruction>& l) { Fill(l, {Table(10, 1, {30}, 40), Stmt(20), Stmt(32), Stmt(42)}); }, 100,
         "Statement between a switch and its cases"},
        {"cases elsewhere while nothing follows",
         [](PtrList<Instruction>& l) { Fill(l, {Table(10, 1, {30}, 40)}); }, 100, "Switch target outside its list"},
    };
    for (const Case& c : cases) {
        Model model(c.codeLength);
        PtrList<Instruction> list;
        c.fill(list);
        EXPECT_EQ(model.Analyze(list).Thrown(), c.message) << c.name;
    }
}

TEST(SwitchesTest, ASwitchAllOfWhoseCasesLeaveItsListFailsTheMethod)
{
    Model model;
    PtrList<Instruction> list;
    Fill(list, {Stmt(5), Table(10, 1, {80}, 90)});
    EXPECT_EQ(model.Analyze(list, 2, 5, 50).Thrown(), "Every case of the switch leaves its list");
}

TEST(SwitchesTest, DeeplyNestedSwitchesFailWithinTheNestingBoundOnASmallStack)
{
    // Each switch's only case holds the next switch; every case group is
    // one level of the list analysis.
    RunOnSmallStack([] {
        Model model(65535);
        PtrList<Instruction> list;
        const int depth = 300;
        for (int i = 0; i < depth; i++)
            list.Add(Table(10 + 10 * i, 1, {20 + 10 * i}, 60000 - i));
        list.Add(Stmt(20 + 10 * depth));
        for (int i = depth; i-- > 0;)
            list.Add(Stmt(60000 - i));
        EXPECT_EQ(model.Analyze(list).Thrown(), "Instruction tree too deep");
    });
}

TEST(SwitchesTest, ManySwitchesInOneListStayFast)
{
    // 4,000 switches one after the other, each with one case and a break:
    // no jump of the list reaches into another switch, so no switch scans
    // the whole list around it. The growth is not compared: from 500 to
    // 1,000, 2,000 and 4,000 switches the cost grows by some 2.2, 2.4 and
    // 2.6 times (a part that grows with the square of their number, half of
    // the 0.1 s at 4,000 under the sanitizers).
    auto run = [](unsigned int n) {
        Model model(65535);
        PtrList<Instruction> list;
        for (int i = 0; i < static_cast<int>(n); i++) {
            int at = 10 + 16 * i;
            Fill(list, {Table(at, 1, {at + 4}, at + 10), Stmt(at + 5), GotoTo(at + 7, at + 10)});
        }
        auto start = std::chrono::steady_clock::now();
        std::string thrown;
        double seconds = ThreadSeconds([&] { thrown = model.Analyze(list).Thrown(); });
        EXPECT_EQ(thrown, "<no throw>");
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
        EXPECT_EQ(list.count, n);
        if (list.count == n) {
            int at = 10 + 16 * static_cast<int>(n - 1);
            auto o = [&](int d) { return std::to_string(at + d); };
            EXPECT_EQ(ShapeOf(list.items[n - 1]),
                      "switch@" + o(7) + "+3{1@" + o(4) + ":" + o(5) + " break@" + o(7) + "; default@" + o(10) + ":}");
        }
        return seconds;
    };
    run(4000);
}

// ---- Enum switches ----

struct EnumModel : Model {
    unsigned int ordinal = Methodref(wxT("p/E"), wxT("ordinal"), wxT("()I"));

    // map[e.ordinal()], the map read by `array`.
    Instruction* Key(Instruction* array)
    {
        return new ArrayLoadInstruction(Opcodes::ARRAYLOAD, 8, 1, array,
                                        new Invokevirtual(Opcodes::INVOKEVIRTUAL, 7, 1, ordinal,
                                                          new ALoad(Opcodes::ALOAD, 6, 1, 1)),
                                        wxT("I"));
    }

    Instruction* MapField(const wxString& name)
    {
        return new GetStatic(Opcodes::GETSTATIC, 5, 1, Fieldref(wxT("p/C$1"), name));
    }

    Instruction* TableCall(const wxString& owner, const wxString& name)
    {
        return new Invokestatic(Opcodes::INVOKESTATIC, 5, 1, Methodref(owner, name, wxT("()[I")));
    }

    void PutMap(ClassFile* holder, const wxString& name, std::initializer_list<const wchar_t*> names)
    {
        List<unsigned int>* list = new List<unsigned int>(4);
        for (const wchar_t* constant : names)
            list->Add(holder->constants.AddConstantUtf8(constant));
        holder->switchMaps.Put(holder->constants.AddConstantUtf8(name), list);
    }

    std::string Kind(Instruction* key, bool table)
    {
        PtrList<Instruction> list;
        if (table)
            Fill(list, {Table(10, 1, {30}, 40, key), Stmt(32), Stmt(42)});
        else
            Fill(list, {Lookup(10, {{1, 30}}, 40, key), Stmt(32), Stmt(42)});
        Outcome outcome = Analyze(list);
        if (outcome.kind != "none")
            return outcome.Thrown();
        return list.items[0]->opcode == Opcodes::ENUMSWITCH ? "enum" : "int";
    }
};

TEST(SwitchesTest, EnumSwitchesAreKnownByTheirSwitchMap)
{
    for (bool table : {true, false}) {
        SCOPED_TRACE(table ? "tableswitch" : "lookupswitch");
        {
            EnumModel model;
            model.PutMap(&model.classFile, wxT("$SwitchMap$p$E"), {L"RED"});
            EXPECT_EQ(model.Kind(model.Key(model.MapField(wxT("$SwitchMap$p$E"))), table), "enum") << "javac";
            EXPECT_EQ(model.Kind(model.Key(model.TableCall(wxT("p/C"), wxT("$SWITCH_TABLE$p$E"))), table),
                      "Switch map not found")
                << "an ecj call without its method's table";
        }
        {
            EnumModel model;
            model.PutMap(&model.classFile, wxT("$SWITCH_TABLE$p$E"), {L"RED"});
            EXPECT_EQ(model.Kind(model.Key(model.TableCall(wxT("p/C"), wxT("$SWITCH_TABLE$p$E"))), table), "enum")
                << "ecj";
            EXPECT_EQ(model.Kind(model.Key(model.TableCall(wxT("p/D"), wxT("$SWITCH_TABLE$p$E"))), table),
                      "Switch map not found")
                << "another class's table method";
        }
        {
            EnumModel model;
            EXPECT_EQ(model.Kind(model.Key(model.MapField(wxT("$SwitchMap$p$E"))), table), "Switch map not found")
                << "no map anywhere";
            EXPECT_EQ(model.Kind(model.Key(model.MapField(wxT("table"))), table), "int") << "a plain int array";
            // ordinal() of another name: no enum switch.
            Instruction* key = model.Key(model.MapField(wxT("$SwitchMap$p$E")));
            As<Invokevirtual>(As<ArrayLoadInstruction>(key)->indexref)->index =
                model.Methodref(wxT("p/E"), wxT("hashCode"), wxT("()I"));
            EXPECT_EQ(model.Kind(key, table), "int") << "not ordinal()";
        }
    }
}

TEST(SwitchesTest, AnEnumMapOfAnOuterClassIsCopiedIntoTheClass)
{
    // javac keeps the map in the top-level class's table; a nested class
    // finds it there by its name and takes a copy in its own pool.
    std::unique_ptr<ClassFile> top(new ClassFile());
    top->constants.Add(nullptr);
    top->constants.AddConstantUtf8(wxT("padding"));
    EnumModel model;
    model.classFile.outerClass = top.get();
    model.PutMap(top.get(), wxT("$SwitchMap$p$E"), {L"GREEN", L"RED"});
    PtrList<Instruction> list;
    Fill(list, {Table(10, 1, {30, 40}, 50, model.Key(model.MapField(wxT("$SwitchMap$p$E")))), Stmt(32), Stmt(42),
                Stmt(52)});
    ASSERT_EQ(model.Analyze(list).Thrown(), "<no throw>");
    ASSERT_EQ(list.items[0]->opcode, Opcodes::ENUMSWITCH);
    ConstantPool& pool = model.Pool();
    auto* entry = model.classFile.switchMaps.Get(pool.AddConstantUtf8(wxT("$SwitchMap$p$E")));
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->value->count, 2u);
    EXPECT_EQ(pool.GetConstantUtf8(entry->value->items[0]), wxT("GREEN"));
    EXPECT_EQ(pool.GetConstantUtf8(entry->value->items[1]), wxT("RED"));
}

TEST(SwitchesTest, AnEnumMapNameOfTheWrongPoolKindFailsTheMethod)
{
    EnumModel model;
    // A NameAndType whose name is an Integer entry.
    unsigned int notUtf8 = model.Pool().Add(new ConstantInteger(5));
    unsigned int nameAndType = model.Pool().AddConstantNameAndType(notUtf8, model.Utf8(wxT("[I")));
    unsigned int fieldref = model.Pool().AddConstantFieldref(model.Class(wxT("p/C$1")), nameAndType);
    Instruction* key = model.Key(new GetStatic(Opcodes::GETSTATIC, 5, 1, fieldref));
    EXPECT_EQ(model.Kind(key, true), "Index out of bounds");
}

// ---- String switches ----

// javac's two switches for switch (s), built as the list analysis leaves
// them when it reaches the second one: the copy, the index, the hash switch
// (already built, its groups holding the equals tests) and the raw index
// switch.
struct StringModel : Model {
    unsigned int hashCode = Methodref(wxT("java/lang/String"), wxT("hashCode"), wxT("()I"), wxT("I"));
    unsigned int equals = Methodref(wxT("java/lang/String"), wxT("equals"), wxT("(Ljava/lang/Object;)Z"), wxT("Z"));

    // if (copy.equals("text")) index = n;
    FastTestList* Case(const wxString& text, int n, Instruction* (*value)(int) = nullptr)
    {
        Invokevirtual* call = new Invokevirtual(Opcodes::INVOKEVIRTUAL, 20, 1, equals, new ALoad(Opcodes::ALOAD, 18, 1, 2));
        call->args.Add(new Ldc(Opcodes::LDC, 19, 1, String(text)));
        FastTestList* node = new FastTestList(Opcodes::IFTHEN, 24, 1, 2,
                                              new IfInstruction(Opcodes::IF, 21, 1, 4, CMP_NE, call));
        Instruction* constant = value != nullptr ? value(n) : new IConst(Opcodes::ICONST, 22, 1, n);
        node->instructions.Add(new IStore(Opcodes::ISTORE, 23, 1, 3, constant));
        return node;
    }

    // copy.equals("text") compared with zero by `cmp`.
    IfInstruction* Test(const wxString& text, unsigned char cmp, int offset = 21, int target = 25)
    {
        Invokevirtual* call =
            new Invokevirtual(Opcodes::INVOKEVIRTUAL, offset - 1, 1, equals, new ALoad(Opcodes::ALOAD, offset - 3, 1, 2));
        call->args.Add(new Ldc(Opcodes::LDC, offset - 2, 1, String(text)));
        return new IfInstruction(Opcodes::IF, offset, 1, target - offset, cmp, call);
    }

    // if (!copy.equals("text")) break; index = n;
    std::vector<Instruction*> BreakCase(const wxString& text, int n)
    {
        return {new FastInstruction(Opcodes::IFBREAK, 21, 1, Test(text, CMP_EQ)),
                new IStore(Opcodes::ISTORE, 23, 1, 3, new IConst(Opcodes::ICONST, 22, 1, n))};
    }

    // if (first) ... else if (second) ...
    FastTestList* Chain(FastTestList* first, FastTestList* second)
    {
        FastTest2Lists* node = new FastTest2Lists(Opcodes::IFTHENELSE, 30, 1, 2, first->test);
        first->test = nullptr;
        first->instructions.MoveAllTo(node->instructions);
        delete first;
        node->elseInstructions.Add(second);
        return node;
    }

    // The list: copy = s; index = -1; switch (copy.hashCode()) {...}
    // switch (index) { cases }, each case a statement of its own.
    void Fill(PtrList<Instruction>& list, std::vector<std::pair<int, std::vector<Instruction*>>> hashGroups,
              std::vector<int> indexes, int firstIndexValue = -1, std::vector<int> givenTargets = {})
    {
        list.Add(new AStore(Opcodes::ASTORE, 3, 1, 2, new ALoad(Opcodes::ALOAD, 2, 1, 1)));
        list.Add(new IStore(Opcodes::ISTORE, 5, 1, 3, new IConst(Opcodes::ICONST, 4, 1, firstIndexValue)));
        FastSwitch* hash = new FastSwitch(Opcodes::SWITCH, 40, 1, 1,
                                          new Invokevirtual(Opcodes::INVOKEVIRTUAL, 7, 1, hashCode,
                                                            new ALoad(Opcodes::ALOAD, 6, 1, 2)));
        for (auto& group : hashGroups) {
            FastSwitchPair* pair = new FastSwitchPair(0, group.first, 20);
            for (Instruction* statement : group.second)
                pair->instructions.Add(statement);
            hash->pairs.Add(pair);
        }
        hash->pairs.Add(new FastSwitchPair(1, 0, 50));
        list.Add(hash);
        std::vector<int> targets = givenTargets;
        for (unsigned int i = static_cast<unsigned int>(targets.size()); i < indexes.size(); i++)
            targets.push_back(70 + 5 * static_cast<int>(i));
        std::vector<std::pair<int, int>> cases;
        for (unsigned int i = 0; i < indexes.size(); i++)
            cases.push_back({indexes[i], targets[i]});
        int defaultTarget = 70 + 5 * static_cast<int>(indexes.size());
        list.Add(Lookup(60, cases, defaultTarget, new ILoad(Opcodes::ILOAD, 51, 1, 3)));
        // One statement at each distinct target, the default's last.
        targets.push_back(defaultTarget);
        std::sort(targets.begin(), targets.end());
        targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
        for (int target : targets)
            list.Add(Stmt(target + 2));
    }

    // The keys of the built switch as texts, or its kind when it is none.
    std::string Keys(PtrList<Instruction>& list)
    {
        Outcome outcome = Analyze(list);
        if (outcome.kind != "none")
            return outcome.Thrown();
        if (list.count == 0 || list.items[list.count - 1] == nullptr)
            return "?";
        Instruction* last = nullptr;
        for (unsigned int i = 0; i < list.count; i++) {
            if (list.items[i]->opcode == Opcodes::STRINGSWITCH)
                last = list.items[i];
        }
        if (last == nullptr)
            return "int switches, " + std::to_string(list.count) + " statements";
        FastSwitch* node = As<FastSwitch>(last);
        std::string text = "key slot " + std::to_string(As<LoadInstruction>(node->test)->index) + ":";
        for (unsigned int i = 0; i < node->pairs.count; i++) {
            FastSwitchPair* pair = node->pairs.items[i];
            text += " ";
            text += pair->isDefault ? std::string("default")
                                    : std::string(Pool().GetConstantUtf8(Pool().GetConstantString(
                                          static_cast<unsigned int>(pair->key))->stringIndex).utf8_str());
        }
        return text;
    }
};

Instruction* BreakStatement()
{
    return new FastInstruction(Opcodes::BREAK, 26, 1, nullptr);
}

TEST(SwitchesTest, StringSwitchesAreFoldedFromTheHashSwitchWhenEveryPartMatches)
{
    // "Aa", "BB" and "C#" share the hash 2112; "x" is 120.
    struct Case {
        const char* name;
        std::function<void(StringModel&, PtrList<Instruction>&)> fill;
        unsigned short major;
        const char* expected;
    };
    const Case cases[] = {
        {"one case a group",
         [](StringModel& m, PtrList<Instruction>& l) {
             m.Fill(l, {{120, {m.Case(wxT("x"), 0), BreakStatement()}}, {2112, {m.Case(wxT("Aa"), 1)}}}, {0, 1});
         },
         52, "key slot 1: x Aa default"},
        {"an else-if chain of colliding hashes",
         [](StringModel& m, PtrList<Instruction>& l) {
             m.Fill(l, {{2112, {m.Chain(m.Case(wxT("C#"), 2), m.Chain(m.Case(wxT("BB"), 1), m.Case(wxT("Aa"), 0)))}}},
                    {0, 1, 2});
         },
         52, "key slot 1: Aa BB C# default"},
        {"an else-if chain followed by a break",
         [](StringModel& m, PtrList<Instruction>& l) {
             m.Fill(l, {{2112, {m.Chain(m.Case(wxT("BB"), 1), m.Case(wxT("Aa"), 0)), BreakStatement()}}}, {0, 1});
         },
         52, "key slot 1: Aa BB default"},
        {"an index stored by sipush",
         [](StringModel& m, PtrList<Instruction>& l) {
             m.Fill(l,
                    {{120, {m.Case(wxT("x"), 300, [](int n) -> Instruction* {
                          return new SIPush(Opcodes::SIPUSH, 22, 1, n);
                      })}}},
                    {300});
         },
         52, "key slot 1: x default"},
        {"version 50 keeps both switches",
         [](StringModel& m, PtrList<Instruction>& l) { m.Fill(l, {{120, {m.Case(wxT("x"), 0)}}}, {0}); }, 50,
         "int switches, 5 statements"},
        {"a case whose index no test stores",
         [](StringModel& m, PtrList<Instruction>& l) { m.Fill(l, {{120, {m.Case(wxT("x"), 0)}}}, {0, 1}); }, 52,
         "int switches, 5 statements"},
        {"one index stored for two strings",
         [](StringModel& m, PtrList<Instruction>& l) {
             m.Fill(l, {{2112, {m.Chain(m.Case(wxT("BB"), 0), m.Case(wxT("Aa"), 0))}}}, {0});
         },
         52, "int switches, 5 statements"},
        {"a string in the wrong hash group",
         [](StringModel& m, PtrList<Instruction>& l) { m.Fill(l, {{121, {m.Case(wxT("x"), 0)}}}, {0}); }, 52,
         "int switches, 5 statements"},
        {"an index that does not start at -1",
         [](StringModel& m, PtrList<Instruction>& l) { m.Fill(l, {{120, {m.Case(wxT("x"), 0)}}}, {0}, 0); }, 52,
         "int switches, 5 statements"},
        {"a group with another statement",
         [](StringModel& m, PtrList<Instruction>& l) {
             m.Fill(l, {{120, {m.Case(wxT("x"), 0), Stmt(25)}}}, {0});
         },
         52, "int switches, 5 statements"},
        // javac's group whose test breaks out of the hash switch when the
        // copy differs, then stores: if (!copy.equals("x")) break; index = 0;
        {"a test that breaks out before the store",
         [](StringModel& m, PtrList<Instruction>& l) {
             std::vector<Instruction*> group = m.BreakCase(wxT("x"), 0);
             group.push_back(BreakStatement());
             m.Fill(l, {{120, group}, {2112, {m.Case(wxT("Aa"), 1)}}}, {0, 1});
         },
         52, "key slot 1: x Aa default"},
        {"a store after a test that breaks out must end the group",
         [](StringModel& m, PtrList<Instruction>& l) {
             std::vector<Instruction*> group = m.BreakCase(wxT("BB"), 0);
             group.push_back(m.Case(wxT("Aa"), 1));
             m.Fill(l, {{2112, group}}, {0, 1});
         },
         52, "int switches, 5 statements"},
        {"colliding tests one after the other",
         [](StringModel& m, PtrList<Instruction>& l) {
             m.Fill(l, {{2112, {m.Case(wxT("BB"), 1), m.Case(wxT("Aa"), 0)}}}, {0, 1});
         },
         52, "key slot 1: Aa BB default"},
        // A tableswitch's gap (index 1, stored by no test) sent where the
        // default goes: never taken, it goes.
        {"a case no String reaches at the default's target",
         [](StringModel& m, PtrList<Instruction>& l) {
             m.Fill(l, {{120, {m.Case(wxT("x"), 0)}}, {121, {m.Case(wxT("y"), 2)}}}, {0, 1, 2}, -1, {70, 85, 80});
         },
         52, "key slot 1: x y default"},
    };
    for (const Case& c : cases) {
        StringModel model;
        model.classFile.majorVersion = c.major;
        PtrList<Instruction> list;
        c.fill(model, list);
        EXPECT_EQ(model.Keys(list), c.expected) << c.name;
    }
}

// ecj's form of switch (s): copy = s (or (copy = s) inside the call);
// switch (s.hashCode()) whose cases jump to equals chains that jump on to the
// bodies:
//   10 copy; 20 lookupswitch {120 -> 30, 2112 -> 40} default 60
//   30 if (copy.equals("x")) goto 52; goto 60
//   40 if (copy.equals("Aa")) goto 55; if (copy.equals("BB")) goto 55;
//      goto 60
//   52 body x; 55 body Aa/BB; 62 default body; 70 after
struct EcjStringModel : StringModel {
    enum Copy { STATEMENT, ASSIGNMENT };

    void Fill(PtrList<Instruction>& list, Copy copy, std::vector<std::pair<int, std::vector<Instruction*>>> chains,
              std::vector<std::pair<int, int>> hashCases)
    {
        Instruction* receiver;
        if (copy == STATEMENT) {
            list.Add(new AStore(Opcodes::ASTORE, 10, 1, 2, new ALoad(Opcodes::ALOAD, 9, 1, 1)));
            receiver = new ALoad(Opcodes::ALOAD, 11, 1, 1);
        } else {
            receiver = new AssignmentInstruction(Opcodes::ASSIGNMENT, 11, 1, 14, wxT("="),
                                                 new AStore(Opcodes::ASTORE, 11, 1, 2, nullptr),
                                                 new ALoad(Opcodes::ALOAD, 9, 1, 1));
        }
        list.Add(Lookup(20, hashCases, 60, new Invokevirtual(Opcodes::INVOKEVIRTUAL, 19, 1, hashCode, receiver)));
        for (auto& chain : chains)
            for (Instruction* statement : chain.second)
                list.Add(statement);
        ::Fill(list, {Stmt(52), Stmt(55), Stmt(62), Stmt(70)});
    }

    // A goto from `at` to `target` in the method's code.
    void Goto(int at, int target)
    {
        Array<unsigned char>& code = *method->code;
        code.items[at] = Opcodes::GOTO;
        code.items[at + 1] = static_cast<unsigned char>(((target - at) >> 8) & 0xff);
        code.items[at + 2] = static_cast<unsigned char>((target - at) & 0xff);
    }

    // The standard chains of the picture above; `leave` is where a chain
    // goes when no String matches.
    std::vector<std::pair<int, std::vector<Instruction*>>> Chains(int xTarget = 52, int leave = 60)
    {
        return {{30, {Test(wxT("x"), CMP_NE, 33, xTarget), GotoTo(35, leave)}},
                {40, {Test(wxT("Aa"), CMP_NE, 43, 55), Test(wxT("BB"), CMP_NE, 46, 55), GotoTo(48, leave)}}};
    }

    using StringModel::Fill;
};

TEST(SwitchesTest, EcjStringSwitchesAreFoldedFromTheEqualsChains)
{
    struct Case {
        const char* name;
        std::function<void(EcjStringModel&, PtrList<Instruction>&)> fill;
        int continueLow;
        int continueHigh;
        const char* expected;
        int afterOffset = -1;
    };
    const std::vector<std::pair<int, int>> hashes = {{120, 30}, {2112, 40}};
    // The chains with x's test sent to `xTarget` and its body at 52 gone.
    auto withoutBodyX = [&](EcjStringModel& m, PtrList<Instruction>& l, int xTarget) {
        m.Fill(l, EcjStringModel::STATEMENT, m.Chains(xTarget), hashes);
        for (unsigned int i = 0; i < l.count; i++)
            if (l.items[i]->offset == 52)
                Instruction::DeleteTree(l.Remove(i));
    };
    const Case cases[] = {
        {"the copy a statement of its own",
         [&](EcjStringModel& m, PtrList<Instruction>& l) { m.Fill(l, EcjStringModel::STATEMENT, m.Chains(), hashes); },
         -1, -1, "key slot 1: x Aa BB default"},
        {"the copy assigned inside the call",
         [&](EcjStringModel& m, PtrList<Instruction>& l) { m.Fill(l, EcjStringModel::ASSIGNMENT, m.Chains(), hashes); },
         -1, -1, "key slot 1: x Aa BB default"},
        {"the last chain falling into the default",
         [&](EcjStringModel& m, PtrList<Instruction>& l) {
             auto chains = m.Chains();
             Instruction::DeleteTree(chains[1].second.back());
             chains[1].second.pop_back();
             m.Fill(l, EcjStringModel::STATEMENT, chains, {{120, 30}, {2112, 40}});
             // The default now starts right after the chains.
             As<Switch>(l.items[1])->defaultOffset = 50 - 20;
             for (unsigned int i = 0; i < l.count; i++)
                 if (l.items[i]->opcode == Opcodes::GOTO)
                     As<Goto>(l.items[i])->branch = 50 - l.items[i]->offset;
         },
         -1, -1, "key slot 1: default x Aa BB"},
        {"a String of another hash",
         [&](EcjStringModel& m, PtrList<Instruction>& l) { m.Fill(l, EcjStringModel::STATEMENT, m.Chains(), {{121, 30}, {2112, 40}}); },
         -1, -1, "Jump into another case group"},
        {"a chain jumping on to the enclosing loop's continue",
         [&](EcjStringModel& m, PtrList<Instruction>& l) { m.Fill(l, EcjStringModel::STATEMENT, m.Chains(68), hashes); },
         66, 70, "int switch"},
        // The switch ends the loop body: an empty case's test goes straight
        // on to the loop's next round, where the list runs on to. The case
        // stands there, after every statement of the list.
        {"a chain jumping on to where the list runs on to",
         [&](EcjStringModel& m, PtrList<Instruction>& l) { withoutBodyX(m, l, 75); },
         72, 78, "key slot 1: Aa BB default x", 75},
        {"the same target without a loop",
         [&](EcjStringModel& m, PtrList<Instruction>& l) { withoutBodyX(m, l, 75); },
         -1, -1, "key slot 1: Aa BB default x", 75},
        {"a chain jumping into the loop's continue that the list runs on into",
         [&](EcjStringModel& m, PtrList<Instruction>& l) { withoutBodyX(m, l, 73); },
         72, 78, "key slot 1: Aa BB default x", 75},
        {"a chain jumping past where the list runs on to",
         [&](EcjStringModel& m, PtrList<Instruction>& l) { withoutBodyX(m, l, 78); },
         -1, -1, "int switch", 75},
        // No default: its target holds the goto that ends an if's branch
        // over the else (60: goto 75), and the chains go straight to 75.
        {"chains leaving for where the default's goto leads",
         [&](EcjStringModel& m, PtrList<Instruction>& l) {
             m.Fill(l, EcjStringModel::STATEMENT, m.Chains(52, 75), hashes);
             m.Goto(60, 75);
         },
         -1, -1, "key slot 1: x Aa BB default", 75},
        {"chains leaving past the default's start without a goto there",
         [&](EcjStringModel& m, PtrList<Instruction>& l) {
             m.Fill(l, EcjStringModel::STATEMENT, m.Chains(52, 75), hashes);
         },
         -1, -1, "Jump into another case group", 75},
        {"a chain continuing the loop while the list runs on to a statement before",
         [&](EcjStringModel& m, PtrList<Instruction>& l) { withoutBodyX(m, l, 78); },
         76, 80, "int switch", 75},
    };
    for (const Case& c : cases) {
        EcjStringModel model;
        model.classFile.majorVersion = 52;
        PtrList<Instruction> list;
        c.fill(model, list);
        std::string keys;
        Outcome outcome = model.Analyze(list, c.continueLow, c.continueHigh, c.afterOffset);
        if (outcome.kind != "none") {
            keys = outcome.Thrown();
        } else {
            keys = "int switch";
            for (unsigned int i = 0; i < list.count; i++) {
                if (list.items[i]->opcode != Opcodes::STRINGSWITCH)
                    continue;
                FastSwitch* node = As<FastSwitch>(list.items[i]);
                keys = "key slot " + std::to_string(As<LoadInstruction>(node->test)->index) + ":";
                for (unsigned int k = 0; k < node->pairs.count; k++) {
                    FastSwitchPair* pair = node->pairs.items[k];
                    keys += " ";
                    keys += pair->isDefault ? std::string("default")
                                            : std::string(model.Pool()
                                                              .GetConstantUtf8(model.Pool()
                                                                                   .GetConstantString(static_cast<unsigned int>(pair->key))
                                                                                   ->stringIndex)
                                                              .utf8_str());
                }
            }
        }
        EXPECT_EQ(keys, c.expected) << c.name;
    }
}

TEST(SwitchesTest, AFoldedStringSwitchSwitchesOnTheCopiedString)
{
    StringModel model;
    PtrList<Instruction> list;
    model.Fill(list, {{120, {model.Case(wxT("x"), 0)}}}, {0});
    ASSERT_EQ(model.Keys(list), "key slot 1: x default");
    // The copy, the index and the hash switch are gone; the default's
    // statement follows the switch.
    ASSERT_EQ(list.count, 2u);
    EXPECT_EQ(list.items[0]->opcode, Opcodes::STRINGSWITCH);
}

} // namespace
