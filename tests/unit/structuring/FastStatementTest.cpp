// Structured statements: what each holds and owns, the finally block of a
// try, and the text form later tests compare trees against.

#include <gtest/gtest.h>

#include <functional>

#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"
#include "support/instruction/InstructionDumper.h"
#include "support/util/SmallStack.h"

namespace {

Instruction* Load(int offset, unsigned int slot)
{
    return new ILoad(Opcodes::ILOAD, offset, 1, slot);
}

Instruction* Statement(int offset)
{
    return new IInc(Opcodes::IINC, offset, 2, 1, 1);
}

// The test branches by 8 on CMP_NE. It reads slot 1 through a load placed one byte before it, so
// Condition(9) holds a load at 8.
Instruction* Condition(int offset)
{
    return new IfInstruction(Opcodes::IF, offset, 1, 8, CMP_NE, Load(offset - 1, 1));
}

FastTry* FullTry()
{
    FastTry* fastTry = new FastTry(Opcodes::TRY, 40, 3, 12);
    fastTry->instructions.Add(Statement(2));
    // The arguments appear in the dump as "catch @20 exceptionOffset=14 type=7 ... slot=2 to=22".
    // The two extra type indexes print as others=[9,11].
    FastCatch* first = new FastCatch(20, 14, 7, 2, 22);
    first->otherExceptionTypeIndexes.Add(9);
    first->otherExceptionTypeIndexes.Add(11);
    // The catch's first statement stores the caught exception, which is loaded from slot 2, back
    // into slot 2.
    first->instructions.Add(
        new AStore(Opcodes::ASTORE, 15, 4, 2, new ExceptionLoad(Opcodes::EXCEPTIONLOAD, 14, 4, 2, 30)));
    first->instructions.Add(Statement(20));
    fastTry->catches.Add(first);
    // The second catch has type 0, no extra types and no statements. It checks that an empty
    // handler still dumps as "others=[]" with no children.
    fastTry->catches.Add(new FastCatch(26, 23, 0, 3, 30));
    PtrList<Instruction> finallyBlock;
    finallyBlock.Add(Statement(32));
    // SetFinallyInstructions moves the statements out of finallyBlock and leaves it empty. The
    // local list then frees nothing the try owns when it goes out of scope.
    fastTry->SetFinallyInstructions(finallyBlock);
    return fastTry;
}

// One statement of every class, every part filled.
std::vector<Instruction*> OneOfEach()
{
    std::vector<Instruction*> nodes;
    // The endless loop has no test, so only its two body statements are filled.
    FastList* loop = new FastList(Opcodes::INFINITELOOP, 10, 0, 1);
    loop->instructions.Add(Statement(4));
    loop->instructions.Add(Statement(8));
    nodes.push_back(loop);
    // These three opcodes share FastTestList (a test plus one body), so one constructor call
    // covers them all.
    for (unsigned short opcode : {Opcodes::WHILE, Opcodes::DOWHILE, Opcodes::IFTHEN}) {
        FastTestList* statement = new FastTestList(opcode, 10, 1, 3, Condition(9));
        statement->instructions.Add(Statement(4));
        nodes.push_back(statement);
    }
    FastTest2Lists* ifElse = new FastTest2Lists(Opcodes::IFTHENELSE, 20, 1, 2, Condition(3));
    ifElse->instructions.Add(Statement(6));
    ifElse->elseInstructions.Add(Statement(12));
    ifElse->elseInstructions.Add(Statement(20));
    nodes.push_back(ifElse);
    // The for has every part filled: a test, an init storing slot 2's load into slot 1, an
    // increment and a body.
    FastFor* forLoop = new FastFor(
        Opcodes::FOR, 30, 2, 4, Condition(28), new IStore(Opcodes::ISTORE, 1, 2, 1, Load(0, 2)), Statement(26));
    forLoop->instructions.Add(Statement(10));
    nodes.push_back(forLoop);
    // The for with all three parts null checks that deleting and querying a for tolerates missing
    // parts.
    nodes.push_back(new FastFor(Opcodes::FOR, 30, 2, 4, nullptr, nullptr, nullptr));
    // The for-each holds a declaration with no instruction of its own, plus the load of the
    // iterated value.
    FastForEach* forEach = new FastForEach(Opcodes::FOREACH, 40, 5, 1,
        new FastDeclaration(Opcodes::DECLARATION, 12, 5, 4, nullptr), new ALoad(Opcodes::ALOAD, 2, 5, 1));
    forEach->instructions.Add(Statement(20));
    nodes.push_back(forEach);
    FastSynchronized* synchronizedBlock
        = new FastSynchronized(Opcodes::SYNCHRONIZED, 18, 6, 1, new ALoad(Opcodes::ALOAD, 3, 6, 0));
    synchronizedBlock->instructions.Add(Statement(8));
    nodes.push_back(synchronizedBlock);
    nodes.push_back(FullTry());
    // This try has a finally but no catches and no body.
    FastTry* finallyOnly = new FastTry(Opcodes::TRY, 8, 0, 1);
    PtrList<Instruction> block;
    block.Add(Statement(6));
    finallyOnly->SetFinallyInstructions(block);
    nodes.push_back(finallyOnly);
    // All three switch opcodes use FastSwitch, so each gets the same case and default pair.
    for (unsigned short opcode : {Opcodes::SWITCH, Opcodes::ENUMSWITCH, Opcodes::STRINGSWITCH}) {
        FastSwitch* fastSwitch = new FastSwitch(opcode, 50, 7, 1, Load(1, 3));
        // A first argument of 0 makes a case pair, here for key 3 at 20. In the dumper test, (0,
        // 3, 64) prints "case key=3 @64" and (1, 0, 70) prints "default @70".
        FastSwitchPair* first = new FastSwitchPair(0, 3, 20);
        first->instructions.Add(Statement(20));
        fastSwitch->pairs.Add(first);
        FastSwitchPair* otherwise = new FastSwitchPair(1, 0, 30);
        otherwise->instructions.Add(Statement(30));
        // The break inside the default pair checks that pair bodies own nested jump statements
        // too.
        otherwise->instructions.Add(new FastInstruction(Opcodes::BREAK, 33, 0, nullptr));
        fastSwitch->pairs.Add(otherwise);
        nodes.push_back(fastSwitch);
    }
    nodes.push_back(
        new FastDeclaration(Opcodes::DECLARATION, 5, 2, 1, new IStore(Opcodes::ISTORE, 5, 2, 1, Load(4, 2))));
    nodes.push_back(new FastInstruction(Opcodes::IFCONTINUE, 9, 1, Condition(9)));
    nodes.push_back(new FastInstruction(Opcodes::IFBREAK, 9, 1, Condition(9)));
    nodes.push_back(new FastInstruction(Opcodes::IFBREAKLABEL, 9, 1, Condition(9)));
    nodes.push_back(new FastInstruction(Opcodes::CONTINUE, 9, 1, nullptr));
    // BREAKLABEL appears once wrapping a goto and once with nothing, so both the present and the
    // null instruction paths are deleted.
    nodes.push_back(new FastInstruction(Opcodes::BREAKLABEL, 9, 1, new Goto(Opcodes::GOTO, 9, 1, 30)));
    nodes.push_back(new FastInstruction(Opcodes::BREAKLABEL, 9, 1, nullptr));
    FastTestList* labelled = new FastTestList(Opcodes::WHILE, 30, 1, 5, Condition(29));
    labelled->instructions.Add(Statement(20));
    // The label owns the whole while, including its test and body.
    nodes.push_back(new FastLabel(Opcodes::LABEL, 14, 1, labelled));
    return nodes;
}

// The children built by OneOfEach are never deleted on their own. Freeing them therefore rests
// entirely on each node's destructor.
TEST(FastStatements, EveryClassDeletesWhatItHolds)
{
    for (Instruction* node : OneOfEach()) {
        EXPECT_EQ(0, node->GetPriority()) << node->opcode;
        // A label takes its signature from the statement it wraps (see
        // LabelIsTypedLikeTheLabelledStatement), so it is not held to the empty rule.
        if (node->opcode != Opcodes::LABEL) {
            // Null arguments are passed because a statement's signature needs no class or method
            // context here.
            EXPECT_EQ("", std::string(node->GetReturnedSignature(nullptr, nullptr).utf8_str())) << node->opcode;
        }
        delete node;
    }
}

TEST(FastStatements, EmptyStatementsAreValid)
{
    // Every node is built with all of its parts null or empty. Deleting them must cope with that.
    std::vector<Instruction*> nodes = {
        new FastList(Opcodes::INFINITELOOP, 3, 0, 0),
        new FastTestList(Opcodes::IFTHEN, 3, 0, 1, nullptr),
        new FastTest2Lists(Opcodes::IFTHENELSE, 3, 0, 1, nullptr),
        new FastFor(Opcodes::FOR, 3, 0, 1, nullptr, nullptr, nullptr),
        new FastForEach(Opcodes::FOREACH, 3, 0, 1, nullptr, nullptr),
        new FastSynchronized(Opcodes::SYNCHRONIZED, 3, 0, 1, nullptr),
        new FastTry(Opcodes::TRY, 3, 0, 1),
        new FastSwitch(Opcodes::SWITCH, 3, 0, 1, nullptr),
        new FastDeclaration(Opcodes::DECLARATION, 3, 0, 1, nullptr),
        new FastInstruction(Opcodes::BREAK, 3, 0, nullptr),
        new FastLabel(Opcodes::LABEL, 3, 0, nullptr),
    };
    FastTry* fastTry = As<FastTry>(nodes[6]);
    // A try without SetFinallyInstructions has no finally list at all. This differs from an empty
    // finally, which SetFinallyInstructionsMovesTheStatements shows still allocates a list.
    EXPECT_EQ(nullptr, fastTry->finallyInstructions);
    EXPECT_EQ(0u, fastTry->catches.count);
    for (Instruction* node : nodes)
        delete node;
}

TEST(FastStatements, LabelIsTypedLikeTheLabelledStatement)
{
    FastLabel label(Opcodes::LABEL, 4, 1, new AThrow(Opcodes::ATHROW, 4, 1, new IConst(Opcodes::ICONST, 3, 1, 200)));
    EXPECT_EQ("C", std::string(label.GetReturnedSignature(nullptr, nullptr).utf8_str()));
    FastLabel empty(Opcodes::LABEL, 4, 1, nullptr);
    EXPECT_EQ("", std::string(empty.GetReturnedSignature(nullptr, nullptr).utf8_str()));
}

TEST(FastStatements, BranchFieldGivesWhereControlGoesOnLeaving)
{
    FastTestList ifThen(Opcodes::IFTHEN, 12, 3, 4, nullptr);
    // The target is offset plus branch, so 12 + 4 = 16.
    EXPECT_EQ(16, ifThen.GetTarget());
    FastList loop(Opcodes::INFINITELOOP, 2147483647, 0, 1);
    // Here 2147483647 + 1 = 2147483648 lies past the int range. The exact result shows the sum is
    // not wrapped to a negative value.
    EXPECT_EQ(2147483648LL, loop.GetTarget());
}

TEST(FastTry, SetFinallyInstructionsMovesTheStatements)
{
    FastTry fastTry(Opcodes::TRY, 20, 1, 1);
    PtrList<Instruction> first;
    first.Add(Statement(10));
    first.Add(Statement(12));
    // The pointer is taken before the move, so the check below proves the same object moved rather
    // than a copy.
    Instruction* kept = first.Get(1);
    fastTry.SetFinallyInstructions(first);
    ASSERT_NE(nullptr, fastTry.finallyInstructions);
    EXPECT_EQ(0u, first.count);
    EXPECT_EQ(2u, fastTry.finallyInstructions->count);
    // Only a lower bound on capacity is checked, since the new list may reserve more than it
    // holds.
    EXPECT_GE(fastTry.finallyInstructions->capacity, 2u);
    EXPECT_EQ(kept, fastTry.finallyInstructions->Get(1));

    // A second block replaces (and deletes) the first one.
    PtrList<Instruction> second;
    second.Add(Statement(14));
    fastTry.SetFinallyInstructions(second);
    EXPECT_EQ(1u, fastTry.finallyInstructions->count);
    EXPECT_EQ(14, fastTry.finallyInstructions->Get(0)->offset);

    // An empty block still makes a finally list.
    PtrList<Instruction> none;
    fastTry.SetFinallyInstructions(none);
    ASSERT_NE(nullptr, fastTry.finallyInstructions);
    EXPECT_EQ(0u, fastTry.finallyInstructions->count);

    // Handing back the current list keeps it instead of reading freed memory.
    fastTry.finallyInstructions->Add(Statement(16));
    PtrList<Instruction>* current = fastTry.finallyInstructions;
    fastTry.SetFinallyInstructions(*current);
    EXPECT_EQ(current, fastTry.finallyInstructions);
    EXPECT_EQ(1u, fastTry.finallyInstructions->count);
}

// Each top-level entry prints as "[i]: opcode mnemonic @offset Lline fields". Children are
// indented two spaces under the name of the slot that holds them.
TEST(InstructionDumper, HandBuiltStatementsInStableForm)
{
    PtrList<Instruction> statements;
    statements.Add(new FastDeclaration(
        Opcodes::DECLARATION, 2, 3, 1, new IStore(Opcodes::ISTORE, 2, 3, 1, new IConst(Opcodes::ICONST, 1, 3, 0))));
    FastTestList* loop = new FastTestList(Opcodes::WHILE, 16, 4, 3,
        new IfCmp(Opcodes::IFCMP, 16, 4, -10, CMP_LT, Load(13, 1), new BIPush(Opcodes::BIPUSH, 14, 4, 10)));
    Invokevirtual* call
        = new Invokevirtual(Opcodes::INVOKEVIRTUAL, 9, 5, 12, new GetStatic(Opcodes::GETSTATIC, 5, 5, 11));
    call->args.Add(new BinaryOperatorInstruction(8, 5, 3, wxT("I"), wxT("*"), Load(6, 1), Load(7, 1)));
    loop->instructions.Add(call);
    loop->instructions.Add(new IInc(Opcodes::IINC, 12, 6, 1, 1));
    statements.Add(loop);
    statements.Add(FullTry());
    FastSwitch* fastSwitch = new FastSwitch(Opcodes::SWITCH, 60, 8, 1, Load(58, 1));
    FastSwitchPair* pair = new FastSwitchPair(0, 3, 64);
    pair->instructions.Add(new FastInstruction(Opcodes::BREAK, 64, 9, nullptr));
    fastSwitch->pairs.Add(pair);
    fastSwitch->pairs.Add(new FastSwitchPair(1, 0, 70));
    statements.Add(fastSwitch);
    // The DupStore creates its two loads itself. The pop and the athrow take them, and each prints
    // "store=@72", pointing back at the store's offset.
    DupStore* store = new DupStore(72, 10, new New(Opcodes::NEW, 71, 10, 20));
    statements.Add(store);
    statements.Add(new Pop(Opcodes::POP, 74, 10, store->dupLoad1));
    statements.Add(new AThrow(Opcodes::ATHROW, 75, 10, store->dupLoad2));
    statements.Add(new Return(Opcodes::RETURN, 76, 11));

    // For a try, a bare "finally" line is printed just before its finallyInstructions entries.
    const char* expected = "[0]: 317 declaration @2 L3 index=1\n"
                           "  instruction: 54 istore @2 L3 index=1\n"
                           "    valueref: 256 iconst @1 L3 value=0 sig=X\n"
                           "[1]: 301 while @16 L4 branch=3\n"
                           "  test: 261 ifcmp @16 L4 branch=-10 cmp=1\n"
                           "    value1: 21 iload @13 L1 index=1\n"
                           "    value2: 16 bipush @14 L4 value=10 sig=Y\n"
                           "  instructions[0]: 182 invokevirtual @9 L5 index=12\n"
                           "    objectref: 178 getstatic @5 L5 index=11\n"
                           "    args[0]: 267 binaryoperator @8 L5 sig=I op=* priority=3\n"
                           "      value1: 21 iload @6 L1 index=1\n"
                           "      value2: 21 iload @7 L1 index=1\n"
                           "  instructions[1]: 132 iinc @12 L6 index=1 count=1\n"
                           "[2]: 318 try @40 L3 branch=12\n"
                           "  instructions[0]: 132 iinc @2 L2 index=1 count=1\n"
                           "  catches[0]: catch @20 exceptionOffset=14 type=7 others=[9,11] slot=2 to=22\n"
                           "    instructions[0]: 58 astore @15 L4 index=2\n"
                           "      valueref: 270 exceptionload @14 L4 index=2 signatureIndex=30\n"
                           "    instructions[1]: 132 iinc @20 L2 index=1 count=1\n"
                           "  catches[1]: catch @26 exceptionOffset=23 type=0 others=[] slot=3 to=30\n"
                           "  finally\n"
                           "  finallyInstructions[0]: 132 iinc @32 L2 index=1 count=1\n"
                           "[3]: 314 switch @60 L8 branch=1\n"
                           "  test: 21 iload @58 L1 index=1\n"
                           "  pairs[0]: case key=3 @64\n"
                           "    instructions[0]: 312 break @64 L9\n"
                           "  pairs[1]: default @70\n"
                           "[4]: 264 dupstore @72 L10\n"
                           "  objectref: 187 new @71 L10 index=20\n"
                           "[5]: 87 pop @74 L10\n"
                           "  objectref: 263 dupload @72 L10 store=@72\n"
                           "[6]: 191 athrow @75 L10\n"
                           "  value: 263 dupload @72 L10 store=@72\n"
                           "[7]: 177 return @76 L11\n";
    EXPECT_EQ(expected, InstructionDumper::Dump(statements));

    // A single node, and the unused opcode range.
    Instruction* single = statements.Get(7);
    // A single node dumps without the "[i]: " prefix.
    EXPECT_EQ("177 return @76 L11\n", InstructionDumper::Dump(single));
    EXPECT_EQ("?", InstructionDumper::Mnemonic(290));
    EXPECT_EQ("label", InstructionDumper::Mnemonic(Opcodes::LABEL));
    EXPECT_EQ("assert", InstructionDumper::Mnemonic(Opcodes::ASSERT));
}

TEST(InstructionDumper, SwitchTablesAndLostStores)
{
    // The dump reads default=30 low=1 high=2 from these arguments. The two offsets set below fill
    // offsets=[20,24].
    TableSwitch* table = new TableSwitch(Opcodes::TABLESWITCH, 4, 2, Load(3, 1), 30, 1, 2, 2);
    table->offsets.Set(0, 20);
    table->offsets.Set(1, 24);
    // With a null key, the lookupswitch prints no "key:" child line.
    LookupSwitch* lookup = new LookupSwitch(Opcodes::LOOKUPSWITCH, 40, 3, nullptr, 16, 1);
    lookup->keys.Set(0, -7);
    lookup->offsets.Set(0, 12);
    DupStore* store = new DupStore(50, 4, nullptr);
    DupLoad1* load = store->dupLoad1;
    delete store->dupLoad2;
    // Once the store is deleted, its surviving load dumps "store=none" instead of an offset. The
    // load then belongs to the statement list below.
    delete store;
    PtrList<Instruction> statements;
    statements.Add(table);
    statements.Add(lookup);
    statements.Add(load);
    EXPECT_EQ("[0]: 170 tableswitch @4 L2 default=30 low=1 high=2 offsets=[20,24]\n"
              "  key: 21 iload @3 L1 index=1\n"
              "[1]: 171 lookupswitch @40 L3 default=16 keys=[-7] offsets=[12]\n"
              "[2]: 263 dupload @50 L4 store=none\n",
        InstructionDumper::Dump(statements));
}

// Statements nested through every kind of body.
Instruction* DeeplyNested(int levels)
{
    // depth % 6 rotates the wrapper through a while body, a catch, a switch default, a label, a
    // finally and an else branch. Each wrapper's offset equals its depth.
    Instruction* inner = Statement(0);
    for (int depth = 0; depth < levels; depth++) {
        switch (depth % 6) {
        case 0: {
            FastTestList* loop = new FastTestList(Opcodes::WHILE, depth, 0, 1, Condition(1));
            loop->instructions.Add(inner);
            inner = loop;
            break;
        }
        case 1: {
            FastTry* fastTry = new FastTry(Opcodes::TRY, depth, 0, 1);
            // The catch is all zeros, which is why its dump reads "catch @0".
            FastCatch* fastCatch = new FastCatch(0, 0, 0, 0, 0);
            fastCatch->instructions.Add(inner);
            fastTry->catches.Add(fastCatch);
            inner = fastTry;
            break;
        }
        case 2: {
            FastSwitch* fastSwitch = new FastSwitch(Opcodes::SWITCH, depth, 0, 1, Load(0, 1));
            FastSwitchPair* pair = new FastSwitchPair(1, 0, 0);
            pair->instructions.Add(inner);
            fastSwitch->pairs.Add(pair);
            inner = fastSwitch;
            break;
        }
        case 3:
            inner = new FastLabel(Opcodes::LABEL, depth, 0, inner);
            break;
        case 4: {
            FastTry* fastTry = new FastTry(Opcodes::TRY, depth, 0, 1);
            PtrList<Instruction> block;
            block.Add(inner);
            // The block gives up its one statement to the try, so the local list is empty when it
            // goes out of scope.
            fastTry->SetFinallyInstructions(block);
            inner = fastTry;
            break;
        }
        default: {
            FastTest2Lists* ifElse = new FastTest2Lists(Opcodes::IFTHENELSE, depth, 0, 1, Condition(1));
            // The then-branch stays empty, so the nesting passes only through the else list.
            ifElse->elseInstructions.Add(inner);
            inner = ifElse;
            break;
        }
        }
    }
    return inner;
}

// A hundred thousand levels are freed on a small stack; the dumper walks a
// thousand (its text grows with the square of the depth) there too.
TEST(FastStatements, DeepNestingIsFreedWithoutRecursion)
{
    // The flag is set only as the lambda's last step. The check after RunOnSmallStack therefore
    // fails unless the whole body ran.
    bool finished = false;
    RunOnSmallStack([&] {
        // A destructor that recursed once per level would need a hundred thousand nested frames
        // here.
        delete DeeplyNested(100000);
        Instruction* shallower = DeeplyNested(1000);
        std::string text = InstructionDumper::Dump(shallower);
        // The outermost levels are 999 (a label), 998 (a switch) and 997 (a try). Their nesting
        // puts the first catch line under eight spaces: instruction at 2, pairs at 4, the try at 6
        // and the catch at 8.
        EXPECT_NE(std::string::npos, text.find("        catches[0]: catch @0"));
        delete shallower;
        finished = true;
    });
    EXPECT_TRUE(finished);
}

}  // namespace
