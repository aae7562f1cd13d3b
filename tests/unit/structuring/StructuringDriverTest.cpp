// The structuring driver on hand-built lists: the exit-target search, the
// placing of labels, the try and synchronized bodies, the declared flags,
// and a method whose jumps leave the code.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "core/instruction/As.h"
#include "core/classfile/Attribute.h"
#include "core/classfile/LocalVariables.h"
#include "core/classfile/Method.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"
#include "core/structuring/Structuring.h"
#include "support/util/Outcome.h"
#include "support/util/Scaling.h"
#include "support/util/SmallStack.h"

namespace {

// Builds a statement that never jumps, at the given offset. The tests use it as filler between
// jumps and as the statement that starts at a jump target.
Instruction* Stmt(int offset)
{
    return new IInc(Opcodes::IINC, offset, 1, 1, 1);
}

// The goto stores its branch relative to its own offset, so the target has to be converted. For
// example, GotoTo(12, 50) stores 38, and 12 + 38 lands back on 50.
Instruction* GotoTo(int offset, int target)
{
    return new Goto(Opcodes::GOTO, offset, 1, target - offset);
}

// A conditional jump that, like GotoTo, stores target minus offset. IfTo(10, 45) stores 35. Its
// condition loads a local one byte before the jump.
Instruction* IfTo(int offset, int target)
{
    return new IfInstruction(Opcodes::IF, offset, 1, target - offset, CMP_NE,
                             new ILoad(Opcodes::ILOAD, offset - 1, 1, 1));
}

// break label<target>;
Instruction* BreakTo(int offset, int target)
{
    // Wraps a goto in a BREAKLABEL node. This node kind is what AddLabel treats as a jump that
    // needs a label. The inner goto still carries the target offset.
    return new FastInstruction(Opcodes::BREAKLABEL, offset, 1, GotoTo(offset, target));
}

// Turns an exit offset into the branch a block node stores, so that offset + branch gives the exit
// back. For example, offset 10 with exit 60 gives 50. Exit -1 gives 1, a branch to the next byte,
// which the cases below read as no exit at all.
int BranchTo(int offset, int exit)
{
    return exit < 0 ? 1 : exit - offset;
}

// A loop or if at `offset` whose exit is `exit` (-1: none leaves it).
FastList* Block(unsigned short opcode, int offset, int exit, std::initializer_list<Instruction*> body)
{
    // The node type follows the opcode. Each type is built with the same offset, length and exit
    // branch, so callers only choose the opcode.
    FastList* block;
    // An endless loop has no test. A for-each loop gets null for its two extra parts. Every other
    // opcode (while, do-while, if) gets a test list whose condition is IfTo(offset, offset + 3).
    if (opcode == Opcodes::INFINITELOOP)
        block = new FastList(opcode, offset, 1, BranchTo(offset, exit));
    else if (opcode == Opcodes::FOREACH)
        block = new FastForEach(opcode, offset, 1, BranchTo(offset, exit), nullptr, nullptr);
    else
        block = new FastTestList(opcode, offset, 1, BranchTo(offset, exit), IfTo(offset, offset + 3));
    // Body statements are appended in the order given, so the first entry is the one a label may
    // later wrap when a case sets `inner`.
    for (Instruction* statement : body)
        block->instructions.Add(statement);
    return block;
}

// Builds a switch with exactly one case pair starting at offset + 1. That pair's instructions are
// the statements whose exits the search looks through.
FastSwitch* SwitchWith(int offset, int exit, std::initializer_list<Instruction*> group)
{
    FastSwitch* node = new FastSwitch(Opcodes::SWITCH, offset, 1, BranchTo(offset, exit),
                                      new ILoad(Opcodes::ILOAD, offset - 1, 1, 1));
    FastSwitchPair* pair = new FastSwitchPair(0, 1, offset + 1);
    for (Instruction* statement : group)
        pair->instructions.Add(statement);
    node->pairs.Add(pair);
    return node;
}

// Builds a try with its body, one catch, and a finally only when withFinally is set. With
// withFinally true and no finallyBody, an empty finally list is still set. That differs from
// having no finally.
FastTry* TryWith(int offset, int exit, std::initializer_list<Instruction*> body,
                 std::initializer_list<Instruction*> catchBody, bool withFinally,
                 std::initializer_list<Instruction*> finallyBody = {})
{
    FastTry* node = new FastTry(Opcodes::TRY, offset, 1, BranchTo(offset, exit));
    for (Instruction* statement : body)
        node->instructions.Add(statement);
    // The catch's positions are all derived from the try's offset. Its instructions are catchBody.
    FastCatch* fastCatch = new FastCatch(offset - 2, offset - 4, 3, 2, offset);
    for (Instruction* statement : catchBody)
        fastCatch->instructions.Add(statement);
    node->catches.Add(fastCatch);
    if (withFinally) {
        // The finally statements are gathered into a local list and handed to
        // SetFinallyInstructions in one call.
        PtrList<Instruction> finallyList;
        for (Instruction* statement : finallyBody)
            finallyList.Add(statement);
        node->SetFinallyInstructions(finallyList);
    }
    return node;
}

// Appends items in order. Each case's position indices (`wrapped`) count from this order.
void Fill(PtrList<Instruction>& list, std::initializer_list<Instruction*> items)
{
    for (Instruction* item : items)
        list.Add(item);
}

// ---- The exit-target search ----

TEST(StructuringDriverTest, FindExitOffsetTakesTheSmallestTargetLeavingTheRegion)
{
    // One row of the exit search table. The region is (5, 40] and stays the same for every row.
    struct Case {
        const char* name;
        std::function<void(PtrList<Instruction>&)> fill;
        // How many leading statements of the list the search looks at. A count larger than the
        // list still stops at the list's end, as the "count above the list's length" row shows.
        unsigned int count;
        // The smallest target outside the region, or -1 when no examined jump leaves it.
        int expected;
    };
    // The region is (5, 40].
    const Case cases[] = {
        {"goto out", [](PtrList<Instruction>& l) { Fill(l, {Stmt(10), GotoTo(12, 50)}); }, 2, 50},
        {"goto inside", [](PtrList<Instruction>& l) { Fill(l, {GotoTo(12, 20)}); }, 1, -1},
        {"goto to the region's start", [](PtrList<Instruction>& l) { Fill(l, {GotoTo(12, 5)}); }, 1, 5},
        {"goto to its end", [](PtrList<Instruction>& l) { Fill(l, {GotoTo(12, 40)}); }, 1, -1},
        {"smallest of a goto and an if", [](PtrList<Instruction>& l) { Fill(l, {IfTo(10, 45), GotoTo(12, 50)}); }, 2, 45},
        {"only the first count statements",
         [](PtrList<Instruction>& l) { Fill(l, {GotoTo(12, 50), GotoTo(14, 41)}); }, 1, 50},
        {"count above the list's length", [](PtrList<Instruction>& l) { Fill(l, {GotoTo(12, 50)}); }, 9, 50},
        {"in a loop in a loop",
         [](PtrList<Instruction>& l) {
             // A goto two loops deep is still found. Its target 44 lies past 40, so it leaves the
             // region.
             Fill(l, {Block(Opcodes::WHILE, 10, -1, {Block(Opcodes::DOWHILE, 12, -1, {GotoTo(14, 44)})})});
         },
         1, 44},
        {"a switch's own exit and its case group",
         [](PtrList<Instruction>& l) { Fill(l, {SwitchWith(10, 48, {GotoTo(14, 46)})}); }, 1, 46},
        {"a try's exit, body, catch and finally",
         [](PtrList<Instruction>& l) {
             // The try's own exit (60), its body (58), its catch (57) and its finally (56) are all
             // examined. The smallest, 56, wins.
             Fill(l, {TryWith(20, 60, {GotoTo(12, 58)}, {GotoTo(16, 57)}, true, {GotoTo(18, 56)})});
         },
         1, 56},
        {"a try without finally", [](PtrList<Instruction>& l) { Fill(l, {TryWith(20, 60, {}, {GotoTo(16, 57)}, false)}); },
         1, 57},
        {"a synchronized body", [](PtrList<Instruction>& l) {
             // A synchronized node with branch 1. Only the goto in its body can supply an exit.
             FastSynchronized* node = new FastSynchronized(Opcodes::SYNCHRONIZED, 10, 1, 1, nullptr);
             node->instructions.Add(GotoTo(12, 42));
             Fill(l, {node});
         }, 1, 42},
        {"an endless loop adds nothing",
         [](PtrList<Instruction>& l) { Fill(l, {Block(Opcodes::INFINITELOOP, 10, -1, {GotoTo(12, 50)})}); }, 1, -1},
        {"an if adds nothing",
         [](PtrList<Instruction>& l) { Fill(l, {Block(Opcodes::IFTHEN, 10, -1, {GotoTo(12, 50)})}); }, 1, -1},
    };
    // Each row fills a fresh list. The bounds make 5 count as outside, since the region starts
    // after it. They make 40 count as inside, since the region ends on it. Hence "goto to the
    // region's start" expects 5 and "goto to its end" expects -1.
    for (const Case& c : cases) {
        PtrList<Instruction> list;
        c.fill(list);
        // The rows for the endless loop and the if expect -1 even though their bodies jump to 50.
        // Their bodies are not searched, unlike those of while, do-while, switch, try and
        // synchronized.
        EXPECT_EQ(Structuring::FindExitOffset(list, c.count, 5, 40), c.expected) << c.name;
    }
}

// A loop whose last instruction is at 40: where does a jump out of its body
// leave it? Only a jump to where the loop ends normally (the statement
// after it, or the goto chain that statement starts) is its exit; a jump
// past it or back before it leaves an enclosing statement.
TEST(StructuringDriverTest, FindLoopExitTakesOnlyWhereTheLoopEndsNormally)
{
    // 46: goto 4 (an enclosing loop's closing jump).
    AttributeCode::Code code;
    // Sixty bytes, all zeroed. Only offset 46 decodes as a jump. FindLoopExit reads the goto chain
    // through method.code, so a zero byte at 50 starts no chain.
    code.SetSize(60);
    for (unsigned int i = 0; i < code.size; i++)
        code.items[i] = 0;
    // A goto opcode followed by its two branch bytes. The comment above gives where it lands.
    code.items[46] = Opcodes::GOTO;
    code.items[47] = 0xff;
    code.items[48] = 0xd6;
    // The method borrows the stack-local code array. That is why it is detached at the end.
    Method method(0, 0, 0);
    method.code = &code;
    struct Case {
        const char* name;
        std::function<void(PtrList<Instruction>&)> fill;
        // Offset of the statement after the loop, or -1 when nothing follows it.
        int next;
        // The loop's exit offset, or -1 when no jump in the body is the loop's normal end.
        int expected;
    };
    const Case cases[] = {
        {"a break to the next statement's start", [](PtrList<Instruction>& l) { Fill(l, {GotoTo(12, 44)}); }, 50, 44},
        {"a labelled break past the next statement", [](PtrList<Instruction>& l) { Fill(l, {GotoTo(12, 58)}); }, 50,
         -1},
        {"a labelled break and a break: the break", [](PtrList<Instruction>& l) {
             // The if to 58 goes past the next statement and is skipped. The goto to 44 is still
             // taken, so one labelled break does not hide a plain break.
             Fill(l, {IfTo(10, 58), GotoTo(12, 44)});
         }, 50, 44},
        {"a continue of an enclosing loop", [](PtrList<Instruction>& l) { Fill(l, {GotoTo(12, 4)}); }, 50, -1},
        {"a jump within the body", [](PtrList<Instruction>& l) { Fill(l, {IfTo(10, 30), Stmt(30)}); }, 50, -1},
        {"a jump to where the next statement's goto chain ends",
         [](PtrList<Instruction>& l) { Fill(l, {GotoTo(12, 4)}); }, 46, 4},
        {"the next statement's start before its chain's end", [](PtrList<Instruction>& l) {
             // With the next statement at 46, both 46 and the end of its goto chain (4) are exits.
             // The statement's start, 46, is preferred.
             Fill(l, {GotoTo(12, 4), IfTo(14, 46)});
         }, 46, 46},
        {"a break inside an inner loop's body", [](PtrList<Instruction>& l) {
             // Jumps inside a nested loop's body are searched too, so 44 is found two levels down.
             Fill(l, {Block(Opcodes::WHILE, 20, -1, {GotoTo(14, 44)})});
         }, 50, 44},
        {"nothing after the loop", [](PtrList<Instruction>& l) { Fill(l, {GotoTo(12, 44)}); }, -1, -1},
    };
    for (const Case& c : cases) {
        PtrList<Instruction> list;
        c.fill(list);
        // 40 is the offset of the loop's last instruction. Together with `next`, it decides which
        // targets count as the loop ending normally.
        EXPECT_EQ(Structuring::FindLoopExit(&method, list, 40, c.next), c.expected) << c.name;
    }
    // Detached before `code`, a local, goes out of scope, so the method keeps no pointer to it.
    method.code = nullptr;
}

// ---- Labels ----

struct LabelCase {
    const char* name;
    std::function<void(PtrList<Instruction>&)> fill;
    // The offset the break jumps to. It also becomes the label's offset.
    int target;
    // Position of the labelled statement in the top list, -1 when the label
    // cannot be placed; `inner` wraps the first statement of that one's body.
    int wrapped;
    // When true, the label is the first statement of the body of the statement at `wrapped`, not
    // that statement itself.
    bool inner;
};

TEST(StructuringDriverTest, AddLabelWrapsTheInnermostStatementLeftToTheTarget)
{
    const LabelCase cases[] = {
        // outer: while (...) { while (...) { break outer; } }  (exit 60)
        {"break outer", [](PtrList<Instruction>& l) {
             // Only the outer loop exits at 60; the inner one exits at 40. So the label wraps the
             // outer loop, which is at position 1 after Stmt(2).
             Fill(l, {Stmt(2), Block(Opcodes::WHILE, 10, 60, {Block(Opcodes::WHILE, 20, 40, {BreakTo(30, 60)})})});
         }, 60, 1, false},
        {"both loops left to the target: the inner one", [](PtrList<Instruction>& l) {
             // Both loops exit at 60, so the innermost one is labelled. The label then sits first
             // in the outer loop's body.
             Fill(l, {Block(Opcodes::WHILE, 10, 60, {Block(Opcodes::WHILE, 20, 60, {BreakTo(30, 60)})})});
         }, 60, 0, true},
        {"jumps in two inner loops: their common loop", [](PtrList<Instruction>& l) {
             // The two breaks lie in different inner loops, each exiting at its own offset. The
             // endless loop exiting at 90 is the innermost statement holding both, so it is
             // labelled.
             Fill(l, {Block(Opcodes::INFINITELOOP, 10, 90, {Block(Opcodes::WHILE, 20, 40, {BreakTo(30, 90)}),
                                                            Block(Opcodes::WHILE, 50, 70, {BreakTo(60, 90)})})});
         }, 90, 0, false},
        {"out of a switch in a loop", [](PtrList<Instruction>& l) {
             // The switch exits at 40, not 80. The break therefore leaves the for-each loop around
             // it, and that loop takes the label.
             Fill(l, {Block(Opcodes::FOREACH, 10, 80, {SwitchWith(20, 40, {BreakTo(30, 80)})})});
         }, 80, 0, false},
        // A try's recorded exit is not where it completes: it takes no
        // label, an enclosing statement left to the target does.
        {"out of a try body: the try takes no label", [](PtrList<Instruction>& l) {
             Fill(l, {TryWith(20, 70, {BreakTo(12, 70)}, {}, false)});
         }, 70, -1, false},
        {"out of a loop around a try", [](PtrList<Instruction>& l) {
             Fill(l, {Block(Opcodes::WHILE, 10, 80, {TryWith(30, 80, {BreakTo(24, 80)}, {}, false)})});
         }, 80, 0, false},
        // Completing a try that ends an if's block goes to the if's exit.
        {"out of a try ending an if's block", [](PtrList<Instruction>& l) {
             Fill(l, {Block(Opcodes::IFTHEN, 10, 80, {TryWith(30, 80, {BreakTo(24, 80)}, {}, false)})});
         }, 80, 0, true},
        {"out of a try with a statement after it in an if's block", [](PtrList<Instruction>& l) {
             // The goto after the try means the try no longer ends the if's block. The if itself,
             // exiting at 80, is labelled rather than its first body statement.
             Fill(l, {Block(Opcodes::IFTHEN, 10, 80,
                            {TryWith(30, 80, {BreakTo(24, 80)}, {}, false), GotoTo(60, 70)})});
         }, 80, 0, false},
        // continue outer: the target is the outer loop's continue point,
        // which no statement is left to.
        {"continue outer fails", [](PtrList<Instruction>& l) {
             Fill(l, {Block(Opcodes::WHILE, 10, 60, {Block(Opcodes::WHILE, 20, 40, {BreakTo(30, 10)})})});
         }, 10, -1, false},
        {"a plain forward goto is no labelled jump", [](PtrList<Instruction>& l) {
             // GotoTo makes no BREAKLABEL node, so there is nothing to label and AddLabel reports
             // failure.
             Fill(l, {Block(Opcodes::WHILE, 10, 60, {GotoTo(30, 60)})});
         }, 60, -1, false},
        {"a target past the end that no statement is left to", [](PtrList<Instruction>& l) {
             // No statement exits at 100, so AddLabel reports failure.
             Fill(l, {Block(Opcodes::WHILE, 10, 60, {BreakTo(30, 100)})});
         }, 100, -1, false},
        {"a break at the method's top level", [](PtrList<Instruction>& l) { Fill(l, {BreakTo(30, 60)}); }, 60, -1,
         false},
    };
    for (const LabelCase& c : cases) {
        PtrList<Instruction> list;
        c.fill(list);
        // True when a label was inserted somewhere in the list.
        bool placed = Structuring::AddLabel(list, c.target);
        EXPECT_EQ(placed, c.wrapped >= 0) << c.name;
        // On failure, only the top level is checked for a stray LABEL node.
        if (c.wrapped < 0) {
            for (unsigned int i = 0; i < list.count; i++)
                EXPECT_NE(list.items[i]->opcode, Opcodes::LABEL) << c.name;
            continue;
        }
        Instruction* statement = list.items[c.wrapped];
        if (c.inner)
            statement = As<FastList>(statement)->instructions.items[0];
        ASSERT_EQ(statement->opcode, Opcodes::LABEL) << c.name;
        FastLabel* label = As<FastLabel>(statement);
        EXPECT_EQ(label->offset, c.target) << c.name;
        ASSERT_NE(label->instruction, nullptr) << c.name;
        // The label takes the line number of the statement it wraps.
        EXPECT_EQ(label->lineNumber, label->instruction->lineNumber) << c.name;
        // A label never wraps another label directly.
        EXPECT_NE(label->instruction->opcode, Opcodes::LABEL) << c.name;
    }
}

// A forward break that leaves no statement: the statements from the first
// that holds a break up to the one that starts at the target become a
// labelled block.
struct BlockCase {
    const char* name;
    std::function<void(PtrList<Instruction>&)> fill;
    // The forward target of the break. The statement that starts there stays after the block.
    int target;
    // Position of the labelled block in the top list and the count of the
    // statements it holds; -1 when the label cannot be placed.
    int wrapped;
    // How many statements moved into the block. The top list shrinks by held - 1, since the block
    // itself takes one slot.
    unsigned int held;
};

TEST(StructuringDriverTest, AddLabelWrapsTheStatementsBeforeTheTargetInABlock)
{
    const BlockCase cases[] = {
        // a; block: { switch (k) { case 0: break block; } b; } c;
        {"out of a switch", [](PtrList<Instruction>& l) {
             // Stmt(2) holds no break, so the block starts at the switch (position 1). It holds
             // the switch and Stmt(30). Stmt(40), at the target, stays outside. Four statements
             // become three.
             Fill(l, {Stmt(2), SwitchWith(10, 20, {BreakTo(12, 40)}), Stmt(30), Stmt(40)});
         }, 40, 1, 2},
        {"breaks in two statements: from the first", [](PtrList<Instruction>& l) {
             // The block starts at the first if (position 0) and runs through Stmt(40), four
             // statements in all. This leaves the label and Stmt(50).
             Fill(l, {Block(Opcodes::IFTHEN, 10, 20, {BreakTo(12, 50)}), Stmt(20),
                      Block(Opcodes::IFTHEN, 30, 40, {BreakTo(32, 50)}), Stmt(40), Stmt(50)});
         }, 50, 0, 4},
        {"in an enclosing list: the loop body has no statement at the target", [](PtrList<Instruction>& l) {
             // The target lies outside the loop's body, so the block is built in the top list. It
             // holds the loop and Stmt(35).
             Fill(l, {Block(Opcodes::WHILE, 10, 30, {BreakTo(12, 40)}), Stmt(35), Stmt(40)});
         }, 40, 0, 2},
        {"the target inside a statement", [](PtrList<Instruction>& l) {
             // 45 is inside the while loop's body. No top-level statement starts there, so no
             // block can end at it.
             Fill(l, {SwitchWith(10, 20, {BreakTo(12, 45)}), Stmt(30), Block(Opcodes::WHILE, 40, -1, {Stmt(45)})});
         }, 45, -1, 0},
        {"the statement before the target reaches past it", [](PtrList<Instruction>& l) {
             // The if at 30 holds a statement at 44, past the target 40. Cutting the list at 40
             // would split it, so the label is refused.
             Fill(l, {SwitchWith(10, 20, {BreakTo(12, 40)}), Block(Opcodes::IFTHEN, 30, -1, {Stmt(44)}), Stmt(40)});
         }, 40, -1, 0},
        {"a local declared in the block and used after it", [](PtrList<Instruction>& l) {
             // Moving the declaration into the block would put its local out of reach of the later
             // use. The label is refused and the list keeps its length.
             Fill(l, {SwitchWith(10, 20, {BreakTo(12, 40)}),
                      new FastDeclaration(Opcodes::DECLARATION, 25, 1, 1, nullptr), Stmt(40)});
         }, 40, -1, 0},
        {"a local declared in the block and not used after it", [](PtrList<Instruction>& l) {
             // Differs from the previous case only in the declaration's fourth argument. Here the
             // local is not used after the block, so wrapping is allowed.
             Fill(l, {SwitchWith(10, 20, {BreakTo(12, 40)}),
                      new FastDeclaration(Opcodes::DECLARATION, 25, 1, 2, nullptr), Stmt(40)});
         }, 40, 0, 2},
    };
    for (const BlockCase& c : cases) {
        PtrList<Instruction> list;
        c.fill(list);
        // Kept so the check below can confirm a refused label changed nothing, and otherwise
        // measure the shrink.
        unsigned int before = list.count;
        bool placed = Structuring::AddLabel(list, c.target);
        EXPECT_EQ(placed, c.wrapped >= 0) << c.name;
        if (c.wrapped < 0) {
            EXPECT_EQ(list.count, before) << c.name;
            continue;
        }
        // For example, 4 statements with held = 2 leaves 3: the label and the statement at the
        // target.
        EXPECT_EQ(list.count, before - c.held + 1) << c.name;
        Instruction* statement = list.items[c.wrapped];
        ASSERT_EQ(statement->opcode, Opcodes::LABEL) << c.name;
        FastLabel* label = As<FastLabel>(statement);
        EXPECT_EQ(label->offset, c.target) << c.name;
        ASSERT_NE(label->instruction, nullptr) << c.name;
        // The label wraps a BLOCK node, not any of the moved statements themselves.
        ASSERT_EQ(label->instruction->opcode, Opcodes::BLOCK) << c.name;
        EXPECT_EQ(As<FastList>(label->instruction)->instructions.count, c.held) << c.name;
    }
}

TEST(StructuringDriverTest, AddLabelsPlacesTheLabelsLeftAfterABlockMovedStatements)
{
    // Whichever label comes first, the other's breaks are found again:
    //   label40: { label30: { if (..) { break label30; break label40; } a; } c; if (..) break label40; } b;
    PtrList<Instruction> list;
    Fill(list, {Block(Opcodes::IFTHEN, 10, 20, {BreakTo(12, 30), BreakTo(14, 40)}), Stmt(20), Stmt(30),
                Block(Opcodes::IFTHEN, 32, 35, {BreakTo(33, 40)}), Stmt(40)});
    Structuring::LabelMap labels;
    // Both targets are registered. AddLabels must place every one, and placing either may move
    // statements the other needs.
    labels.Put(30, 30);
    labels.Put(40, 40);
    // Called without a method, so no goto chain can be read. Both labels must come from blocks.
    Structuring::AddLabels(list, &labels);
    // The top list ends up as the 40 label and Stmt(40), b.
    ASSERT_EQ(list.count, 2u);
    ASSERT_EQ(list.items[0]->opcode, Opcodes::LABEL);
    Instruction* outer = As<FastLabel>(list.items[0])->instruction;
    ASSERT_EQ(outer->opcode, Opcodes::BLOCK);
    PtrList<Instruction>& held = As<FastList>(outer)->instructions;
    // Inside the outer block are the 30 label, Stmt(30) (c) and the if at 32 (its last break).
    ASSERT_EQ(held.count, 3u);
    ASSERT_EQ(held.items[0]->opcode, Opcodes::LABEL);
    EXPECT_EQ(As<FastLabel>(held.items[0])->instruction->opcode, Opcodes::BLOCK);
    // Checks the label offsets: the inner label is 30, and 30 + 10 = 40 is the outer label.
    EXPECT_EQ(held.items[0]->offset + 10, list.items[0]->offset);
}

TEST(StructuringDriverTest, AddLabelsContinuesTheLoopThatAGotoAtTheTargetReaches)
{
    // 46: goto 4, the outer loop's closing jump; (3, 4] is its continue
    // interval. A break of the inner loop to 46 continues the outer loop;
    // a break to 50 (no goto there) stays unplaced.
    AttributeCode::Code code;
    // Same code as in the loop-exit test: only offset 46 holds a goto.
    code.SetSize(60);
    for (unsigned int i = 0; i < code.size; i++)
        code.items[i] = 0;
    code.items[46] = Opcodes::GOTO;
    code.items[47] = 0xff;
    code.items[48] = 0xd6;
    Method method(0, 0, 0);
    method.code = &code;
    for (int target : {46, 50}) {
        PtrList<Instruction> list;
        // The outer endless loop starts at 46, the offset of the goto. Its body is an inner while
        // whose break goes to the target under test.
        FastList* outer = Block(Opcodes::INFINITELOOP, 46, 49, {Block(Opcodes::WHILE, 20, 30, {BreakTo(24, target)})});
        // The outer loop's continue interval is (3, 4]. A target reached through that goto's chain
        // can therefore mean "continue the outer loop".
        outer->continueLow = 3;
        outer->continueHigh = 4;
        Fill(list, {outer});
        Structuring::LabelMap labels;
        labels.Put(target, target);
        // The method is passed so AddLabels can read the goto at the target. Its outcome is
        // captured rather than let through.
        Outcome outcome = CaptureOutcome([&] { Structuring::AddLabels(list, &labels, &method); });
        // Offset 50 holds a zero byte and starts no chain. No statement is left to it either, so
        // the method fails.
        if (target == 50) {
            EXPECT_EQ(outcome, ByPointer("Exception", "Label without statement"));
            continue;
        }
        EXPECT_EQ(outcome.Thrown(), "<no throw>");
        ASSERT_EQ(list.items[0]->opcode, Opcodes::LABEL);
        // The label wraps the outer loop, the loop being continued.
        FastList* loop = As<FastList>(As<FastLabel>(list.items[0])->instruction);
        FastList* inner = As<FastList>(loop->instructions.items[0]);
        // The inner loop's break turned into a labelled continue.
        EXPECT_EQ(inner->instructions.items[0]->opcode, Opcodes::CONTINUELABEL);
    }
    method.code = nullptr;
}

TEST(StructuringDriverTest, AddLabelsGivesALoopLeftByBreaksAndContinuedOneLabel)
{
    // while (...) { while (...) { break label60; continue label55; } 55: ... } 60:
    // The loop's continue label names its breaks too; with breaks alone the
    // loop keeps the label of its exit.
    struct Case {
        const char* name;
        bool continued;
        // Expected offset of the label placed on the outer loop.
        long long wrapped;
        // Expected `label` of the break to 60. It is -1 when no name is set on it.
        long long breakName;
    };
    const Case cases[] = {
        {"breaks and continues", true, 55, 55},
        {"breaks only", false, 60, -1},
    };
    for (const Case& c : cases) {
        // Kept apart so its label can be read after AddLabels rewrites the tree.
        FastInstruction* leave = As<FastInstruction>(BreakTo(30, 60));
        // With `continued`, a second break targets 55, the high end of the outer loop's continue
        // interval.
        FastList* inner = c.continued ? Block(Opcodes::WHILE, 20, 45, {leave, BreakTo(40, 55)})
                                      : Block(Opcodes::WHILE, 20, 45, {leave});
        FastList* outer = Block(Opcodes::WHILE, 10, 60, {inner});
        // The outer loop continues through (50, 55] and exits at 60.
        outer->continueLow = 50;
        outer->continueHigh = 55;
        PtrList<Instruction> list;
        Fill(list, {outer});
        Structuring::LabelMap labels;
        labels.Put(60, 60);
        // 55 is registered only in the continued case. Otherwise only the exit label 60 exists.
        if (c.continued)
            labels.Put(55, 55);
        Structuring::AddLabels(list, &labels);
        ASSERT_EQ(list.items[0]->opcode, Opcodes::LABEL) << c.name;
        // One label serves both targets. It is 55 when the loop is continued and 60 when it is
        // only left.
        EXPECT_EQ(list.items[0]->offset, c.wrapped) << c.name;
        EXPECT_EQ(As<FastLabel>(list.items[0])->instruction, outer) << c.name;
        // In the continued case, the break to 60 is named by the continue label, 55.
        EXPECT_EQ(leave->label, c.breakName) << c.name;
        if (c.continued)
            EXPECT_EQ(inner->instructions.items[1]->opcode, Opcodes::CONTINUELABEL) << c.name;
    }
}

TEST(StructuringDriverTest, AddLabelsFailsTheMethodWhenALabelHasNoStatement)
{
    PtrList<Instruction> list;
    // The break to 10 targets the loop's own start. No statement is left to it, so the whole call
    // fails even though 60 could be placed.
    Fill(list, {Block(Opcodes::WHILE, 10, 60, {BreakTo(30, 60), BreakTo(40, 10)})});
    Structuring::LabelMap labels;
    labels.Put(60, 60);
    labels.Put(10, 10);
    EXPECT_EQ(CaptureOutcome([&] { Structuring::AddLabels(list, &labels); }),
              ByPointer("Exception", "Label without statement"));
}

TEST(StructuringDriverTest, FiveThousandLabelsArePlacedInOneWalk)
{
    // 5,000 labelled loops against 2,500.
    auto run = [](unsigned int n) {
        PtrList<Instruction> list;
        Structuring::LabelMap labels;
        for (int k = 0; k < static_cast<int>(n); k++) {
            int offset = 10 * k;
            list.Add(Block(Opcodes::WHILE, offset, offset + 9,
                           {Block(Opcodes::WHILE, offset + 2, offset + 8, {BreakTo(offset + 4, offset + 9)})}));
            // One label per outer loop, n in all.
            labels.Put(offset + 9, offset + 9);
        }
        auto start = std::chrono::steady_clock::now();
        // ThreadSeconds gives the CPU time of the call alone. That time feeds the growth check.
        double seconds = ThreadSeconds([&] { Structuring::AddLabels(list, &labels); });
        // A wall-clock cap, apart from the growth check.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        unsigned int labelled = 0;
        for (unsigned int i = 0; i < list.count; i++)
            labelled += list.items[i]->opcode == Opcodes::LABEL;
        // Labels replace statements in place, so the top list keeps n entries, every one of them a
        // LABEL.
        EXPECT_EQ(list.count, n);
        EXPECT_EQ(labelled, n);
        return seconds;
    };
    // Runs at 2,500 and at twice that, per the comment above. The time must grow linearly.
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(run, 2500)));
}

// ---- Bodies of try and synchronized blocks ----

TEST(StructuringDriverTest, AMonitorEnterLeftOverFailsTheMethodAndChangesNothing)
{
    Method method(0, 0, 0);
    PtrList<Instruction> list;
    // A monitor enter and a monitor exit with no synchronized structure built around them.
    Fill(list, {Stmt(1), new MonitorEnter(Opcodes::MONITORENTER, 3, 1, new ALoad(Opcodes::ALOAD, 2, 1, 0)),
                new MonitorExit(Opcodes::MONITOREXIT, 9, 1, new ALoad(Opcodes::ALOAD, 8, 1, 0))});
    // The failure is an UnexpectedInstructionException with an empty message.
    EXPECT_EQ(CaptureOutcome([&] {
                  Structuring::AnalyzeTryAndSynchronizedBodies({nullptr, &method, &method.localVariables, nullptr},
                                                               list, ListContext::Method(-1));
              }),
              ByPointer("UnexpectedInstructionException", ""));
    // The list still holds all three statements after the failure.
    EXPECT_EQ(list.count, 3u);
}

TEST(StructuringDriverTest, MonitorExitsAreRemovedInOnePass)
{
    // 32,000 statements each followed by a monitor exit, against 16,000.
    auto run = [](unsigned int n) {
        Method method(0, 0, 0);
        PtrList<Instruction> list;
        const int count = static_cast<int>(n);
        for (int k = 0; k < count; k++) {
            // Each statement at 2k is followed by a monitor exit at 2k + 1.
            list.Add(Stmt(2 * k));
            list.Add(new MonitorExit(Opcodes::MONITOREXIT, 2 * k + 1, 1, new ALoad(Opcodes::ALOAD, 2 * k + 1, 1, 0)));
        }
        // A try with a missing finally block after them.
        int end = 2 * count;
        // The try after the pairs has a catch but no finally.
        list.Add(TryWith(end + 10, end + 20, {Stmt(end + 2)}, {Stmt(end + 6)}, false));
        auto start = std::chrono::steady_clock::now();
        double seconds = ThreadSeconds([&] {
            Structuring::AnalyzeTryAndSynchronizedBodies({nullptr, &method, &method.localVariables, nullptr}, list,
                                                         ListContext::Method(-1));
        });
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        // All n monitor exits are removed. The n statements and the try remain.
        EXPECT_EQ(list.count, n + 1);
        unsigned int misplaced = 0;
        // Each surviving statement must still sit in its original order: position i holds offset
        // 2i.
        for (unsigned int i = 0; i < n && i < list.count; i++)
            misplaced += list.items[i]->offset != static_cast<int>(2 * i);
        EXPECT_EQ(misplaced, 0u);
        return seconds;
    };
    // Run at 16,000 and at 32,000. Linear growth rules out removing the exits one at a time with
    // shifting.
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(run, 16000)));
}

// ---- Nesting ----

TEST(StructuringDriverTest, DeepNestingFailsTheMethodOnASmallStack)
{
    // A deliberately small stack. Deep recursion must be reported, not overflow it.
    RunOnSmallStack([] {
        Method method(0, 0, 0);
        PtrList<Instruction> list;
        FastSynchronized* outer = new FastSynchronized(Opcodes::SYNCHRONIZED, 0, 1, 1, nullptr);
        list.Add(outer);
        FastList* current = outer;
        // 10,000 synchronized nodes, each nested in the one before.
        for (int k = 1; k < 10000; k++) {
            FastSynchronized* inner = new FastSynchronized(Opcodes::SYNCHRONIZED, k, 1, 1, nullptr);
            current->instructions.Add(inner);
            current = inner;
        }
        // The innermost body's goto to 20000 leaves every enclosing node.
        current->instructions.Add(GotoTo(10001, 20000));
        // AnalyzeList reports the depth as an exception rather than running out of stack.
        EXPECT_EQ(CaptureOutcome([&] {
                      Structuring::AnalyzeList({nullptr, &method, &method.localVariables, nullptr}, list,
                                               ListContext::Method(-1));
                  }),
                  ByPointer("Exception", "Instruction tree too deep"));
        // At this depth FindExitOffset still returns a result on the small stack. Over the region
        // (0, 10001], 20000 leaves it.
        EXPECT_EQ(Structuring::FindExitOffset(list, 1, 0, 10001), 20000);
        // AddLabel fails on the same tree with the depth exception.
        EXPECT_EQ(CaptureOutcome([&] { Structuring::AddLabel(list, 20000); }),
                  ByPointer("Exception", "Instruction tree too deep"));
    });
}

// ---- Declared flags ----

TEST(StructuringDriverTest, ResetDeclaredFlagsMarksParametersAndCaughtExceptions)
{
    LocalVariables locals;
    locals.Add(new LocalVariable(0, 10, -1, -1, 0));
    locals.Add(new LocalVariable(0, 10, -1, -1, 1));
    locals.Add(new LocalVariable(2, 5, -1, -1, 2));
    locals.Add(new LocalVariable(4, 5, -1, -1, 3, 1));
    // Entry 2 starts flagged so the reset can be seen clearing it.
    locals.entries.items[2]->declarationFlag = 1;
    // Entries 0 and 1 fall below this index.
    locals.firstLocalIndex = 2;
    Structuring::ResetDeclaredFlags(&locals);
    // Entries 0 and 1 are marked, and entry 2 is cleared. Entry 3, the only one built with a sixth
    // argument, is marked though it lies past the first-local index.
    const unsigned char expected[] = {1, 1, 0, 1};
    for (unsigned int i = 0; i < 4; i++)
        EXPECT_EQ(locals.entries.items[i]->declarationFlag, expected[i]) << i;

    // A first-local index past the entries marks them all, no further.
    locals.firstLocalIndex = 40;
    Structuring::ResetDeclaredFlags(&locals);
    for (unsigned int i = 0; i < 4; i++)
        EXPECT_EQ(locals.entries.items[i]->declarationFlag, 1) << i;
}

// ---- Jump targets ----

TEST(StructuringDriverTest, AJumpOutsideTheCodeFailsTheMethodAtOnce)
{
    struct Case {
        const char* name;
        std::function<Instruction*()> jump;
        // True when StructureMethod must fail with the out-of-code message.
        bool fails;
    };
    const Case cases[] = {
        // Forward: a backward goto is a loop, which the loop builder makes.
        {"goto inside", [] { return GotoTo(4, 10); }, false},
        {"goto to the last byte", [] { return GotoTo(4, 19); }, false},
        {"goto to the code's length", [] { return GotoTo(4, 20); }, true},
        {"goto before the code", [] { return GotoTo(4, -1); }, true},
        {"if far beyond", [] { return new IfInstruction(Opcodes::IF, 4, 1, 0x7fffffff, CMP_NE,
                                                          new ILoad(Opcodes::ILOAD, 3, 1, 1)); }, true},
        {"jsr beyond", [] { return new Jsr(Opcodes::JSR, 4, 1, 30); }, true},
        {"tableswitch case beyond", [] {
             TableSwitch* node = new TableSwitch(Opcodes::TABLESWITCH, 4, 1, new ILoad(Opcodes::ILOAD, 3, 1, 1), 2, 0, 1, 2);
             // The first case offset stays within the code. The second is a huge negative offset.
             node->offsets.items[0] = 3;
             node->offsets.items[1] = -0x7fffffff;
             return node;
         }, true},
        {"lookupswitch default beyond", [] {
             LookupSwitch* node = new LookupSwitch(Opcodes::LOOKUPSWITCH, 4, 1, new ILoad(Opcodes::ILOAD, 3, 1, 1), 16, 1);
             // Only the first offset is set. The case name says the default is what lands beyond.
             node->offsets.items[0] = 2;
             return node;
         }, true},
    };
    // The code is 20 bytes long, so targets 0 to 19 are in range. The row for 19 passes, while the
    // rows for 20 and -1 fail.
    for (const Case& c : cases) {
        AttributeCode::Code code;
        // Each row gets a fresh 20-byte array. Its contents are never set, so only the jump
        // targets matter.
        code.SetSize(20);
        Method method(0, 0, 0);
        method.code = &code;
        // A statement, the jump under test and a return at 19, the last byte.
        method.statements.Add(Stmt(1));
        method.statements.Add(c.jump());
        method.statements.Add(new Return(Opcodes::RETURN, 19, 1));
        Outcome outcome = CaptureOutcome(
            [&] { Structuring::StructureMethod(nullptr, nullptr, &method, method.statements); });
        if (c.fails)
            EXPECT_EQ(outcome, ByPointer("Exception", "Jump target outside the code")) << c.name;
        else
            EXPECT_EQ(outcome, (Outcome{"none", "", false})) << c.name;
        // Detached before the local code array goes out of scope.
        method.code = nullptr;
    }
}

} // namespace
