// Temporaries declared for the DupStores left after structuring: their
// names, types, slots and scopes, the statement lists searched, and the
// order of the two values of one dup2.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/classfile/ConstantPool.h"
#include "core/classfile/LocalVariables.h"
#include "core/instruction/As.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"
#include "support/instruction/Nodes.h"
#include "support/util/Scaling.h"

namespace {

const unsigned int CODE_LENGTH = 200;

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

struct Method {
    ConstantPool pool;
    LocalVariables locals;
    PtrList<Instruction> statements;

    Method() { pool.Add(nullptr); }
    ~Method() { Instruction::DeleteAll(statements); }

    // A variable over the whole method.
    void Local(int slot, const char* type)
    {
        int index = static_cast<int>(pool.AddConstantUtf8(wxString::FromUTF8(type)));
        locals.Add(new LocalVariable(0, CODE_LENGTH, index, index, slot));
    }

    // The store of a duplicated int whose loads go to the two stores after
    // it: D = value; istore 8 (D); istore 9 (D).
    DupStore* IntDup(PtrList<Instruction>& list, int offset, Instruction* value)
    {
        DupStore* store = new DupStore(offset, 7, value);
        list.Add(store);
        list.Add(IStoreOf(8, store->dupLoad1, At(offset + 1)));
        list.Add(IStoreOf(9, store->dupLoad2, At(offset + 2)));
        return store;
    }

    void Declare() { ClassAnalysis::DeclareRemainingDupStores(&pool, &locals, CODE_LENGTH, statements); }

    // "name type slot start+length" of each local variable made for a
    // temporary, in entry order.
    std::string Temporaries()
    {
        std::string text;
        for (unsigned int i = 0; i < locals.entries.count; i++) {
            LocalVariable* v = locals.entries.items[i];
            std::string name = Utf8(pool.GetConstantUtf8(static_cast<unsigned int>(v->nameIndex)));
            if (name.compare(0, 3, "tmp") != 0)
                continue;
            text += name + " " + Utf8(pool.GetConstantUtf8(static_cast<unsigned int>(v->signatureIndex))) + " " +
                    std::to_string(v->slot) + " " + std::to_string(v->startPc) + "+" + std::to_string(v->length) +
                    (v->declarationFlag ? "" : " undeclared") + "\n";
        }
        return text;
    }
};

// The declaration in place of the store, holding it.
void ExpectDeclares(Instruction* statement, DupStore* store, unsigned int slot)
{
    ASSERT_EQ(Opcodes::DECLARATION, statement->opcode);
    FastDeclaration* declaration = As<FastDeclaration>(statement);
    EXPECT_EQ(store, declaration->instruction);
    EXPECT_EQ(slot, declaration->index);
    EXPECT_EQ(store->offset, declaration->offset);
    EXPECT_EQ(store->lineNumber, declaration->lineNumber);
}

TEST(DupStoreDeclarations, NothingToDeclare)
{
    Method m;
    m.Local(0, "I");
    m.statements.Add(IStoreOf(1, IntConst(3)));
    unsigned int constants = m.pool.constants.count;
    m.Declare();
    EXPECT_EQ(constants, m.pool.constants.count);
    EXPECT_EQ(1u, m.locals.entries.count);
    EXPECT_EQ(Opcodes::ISTORE, m.statements.items[0]->opcode);
}

// Two stores in one list: named after their own offsets and their values',
// typed by their values, in the slots above every variable of the method
// (a long takes two), scoped from the store to the end of the method.
TEST(DupStoreDeclarations, NamesTypesSlotsAndScopes)
{
    Method m;
    m.Local(0, "J");  // static void f(long a) { int b ... }
    m.Local(2, "I");
    DupStore* first = m.IntDup(m.statements, 12, ILoadOf(2, At(9)));
    DupStore* second = new DupStore(20, 8, new LConst(Opcodes::LCONST, 17, 8, 1));
    m.statements.Add(second);
    m.statements.Add(ReturnOf(second->dupLoad1, At(21)));
    m.statements.Add(ReturnOf(second->dupLoad2, At(22)));
    DupStore* third = m.IntDup(m.statements, 30, IntConst(4, At(28)));
    m.Declare();
    EXPECT_EQ("tmp12_9 I 3 12+200\n"
              "tmp20_17 J 4 20+200\n"
              "tmp30_28 I 6 30+200\n",
              m.Temporaries());
    ExpectDeclares(m.statements.items[0], first, 3);
    ExpectDeclares(m.statements.items[3], second, 4);
    ExpectDeclares(m.statements.items[6], third, 6);
    // The writer finds each temporary by its slot at its store's offset.
    EXPECT_EQ(m.pool.AddConstantUtf8(wxT("tmp12_9")), static_cast<unsigned int>(m.locals.Find(3, 12)->nameIndex));
    EXPECT_EQ(nullptr, m.locals.Find(3, 11));
}

// The lists of structured statements are searched: bodies, else branches,
// case groups, catches, finally blocks and the statement a label wraps; the
// nested lists get the lower slots.
TEST(DupStoreDeclarations, NestedStatementLists)
{
    Method m;
    m.Local(0, "I");
    DupStore* top = m.IntDup(m.statements, 10, IntConst(1, At(9)));

    FastTry* block = new FastTry(Opcodes::TRY, 20, 0, 0);
    FastCatch* handler = new FastCatch(40, 41, 0, 1, 50);
    DupStore* caught = m.IntDup(handler->instructions, 42, IntConst(2, At(41)));
    block->catches.Add(handler);
    PtrList<Instruction> finallyList;
    DupStore* finallyStore = m.IntDup(finallyList, 52, IntConst(3, At(51)));
    block->SetFinallyInstructions(finallyList);
    m.statements.Add(block);

    FastTestList* loop = new FastTestList(Opcodes::WHILE, 60, 0, 0, nullptr);
    DupStore* looped = m.IntDup(loop->instructions, 62, IntConst(4, At(61)));
    m.statements.Add(new FastLabel(Opcodes::LABEL, 60, 0, loop));

    FastTest2Lists* branches = new FastTest2Lists(Opcodes::IFTHENELSE, 70, 0, 0, ILoadOf(0, At(70)));
    DupStore* elsed = m.IntDup(branches->elseInstructions, 72, IntConst(5, At(71)));
    m.statements.Add(branches);

    FastSwitch* cases = new FastSwitch(Opcodes::SWITCH, 80, 0, 0, ILoadOf(0, At(80)));
    cases->pairs.Add(new FastSwitchPair(0, 1, 82));
    cases->pairs.Add(new FastSwitchPair(1, 0, 90));
    DupStore* cased = m.IntDup(cases->pairs.items[0]->instructions, 84, IntConst(6, At(83)));
    m.statements.Add(cases);

    m.Declare();
    ExpectDeclares(handler->instructions.items[0], caught, As<FastDeclaration>(handler->instructions.items[0])->index);
    ASSERT_NE(nullptr, block->finallyInstructions);
    ExpectDeclares(block->finallyInstructions->items[0], finallyStore,
                   As<FastDeclaration>(block->finallyInstructions->items[0])->index);
    ExpectDeclares(loop->instructions.items[0], looped, As<FastDeclaration>(loop->instructions.items[0])->index);
    ExpectDeclares(branches->elseInstructions.items[0], elsed, As<FastDeclaration>(branches->elseInstructions.items[0])->index);
    ExpectDeclares(cases->pairs.items[0]->instructions.items[0], cased,
                   As<FastDeclaration>(cases->pairs.items[0]->instructions.items[0])->index);
    // The method's own list comes last: its temporary has the highest slot.
    ExpectDeclares(m.statements.items[0], top, 6);
    EXPECT_EQ(7u, m.locals.entries.count);
}

// The two stores of one dup2 (the index on top, the array under it) are
// declared array first, so that a()[b()]++ still calls a() first.
TEST(DupStoreDeclarations, Dup2PairDeclaredInValueOrder)
{
    Method m;
    DupStore* index = new DupStore(10, 3, ILoadOf(1, At(7)));
    DupStore* array = new DupStore(10, 3, ALoadOf(2, At(4)));
    m.statements.Add(index);
    m.statements.Add(array);
    m.statements.Add(IStoreOf(8, index->dupLoad1, At(11)));
    m.statements.Add(IStoreOf(9, index->dupLoad2, At(12)));
    m.statements.Add(IStoreOf(10, array->dupLoad1, At(13)));
    m.statements.Add(IStoreOf(11, array->dupLoad2, At(14)));
    m.Local(1, "I");
    m.Local(2, "[I");
    m.Declare();
    ExpectDeclares(m.statements.items[0], array, 3);
    ExpectDeclares(m.statements.items[1], index, 4);
}

// A value whose type nothing tells cannot be declared: the store stays.
TEST(DupStoreDeclarations, UnknownTypeStays)
{
    Method m;
    DupStore* store = m.IntDup(m.statements, 10, ILoadOf(5, At(9)));
    m.Declare();
    EXPECT_EQ(store, m.statements.items[0]);
    EXPECT_EQ(0u, m.locals.entries.count);
}

// A 64 KB method can leave some fifteen thousand stores whose values are
// never used: each is declared, in time linear in their number (compared
// with half as many).
TEST(DupStoreDeclarations, ManyStoresInBoundedTime)
{
    auto run = [](unsigned int count) {
        const int stores = static_cast<int>(count);
        Method m;
        m.Local(0, "I");
        for (int i = 0; i < stores; i++) {
            DupStore* store = new DupStore(4 * i + 2, 1, IntConst(i, At(4 * i + 1)));
            delete store->dupLoad1;
            delete store->dupLoad2;
            m.statements.Add(store);
        }
        auto start = std::chrono::steady_clock::now();
        double seconds = ThreadSeconds([&] { m.Declare(); });
        auto elapsed = std::chrono::steady_clock::now() - start;
        // About a second under the sanitizers on an idle machine; the bound
        // leaves room for a loaded one, not for a rescan of the list per store.
        EXPECT_LT(elapsed, std::chrono::seconds(30));
        EXPECT_EQ(static_cast<unsigned int>(stores) + 1, m.locals.entries.count);
        if (m.locals.entries.count != static_cast<unsigned int>(stores) + 1)
            return seconds;
        EXPECT_EQ(stores, m.locals.entries.items[stores]->slot);
        ExpectDeclares(m.statements.items[stores - 1],
                       As<DupStore>(As<FastDeclaration>(m.statements.items[stores - 1])->instruction),
                       static_cast<unsigned int>(stores));
        return seconds;
    };
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(run, 7500)));
}

} // namespace
