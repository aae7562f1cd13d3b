// The saved value of the dup family and the loads that use it: whichever of
// the store and its loads (the two it makes, and a further plain load) is
// deleted first, nothing is left pointing to freed memory, and a load that
// lost its store says so when asked for its type.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "core/util/Exception.h"
#include "support/util/Outcome.h"

namespace {

std::string Text(const wxString& s)
{
    return std::string(s.utf8_str());
}

TEST(DupStore, MakesTwoLoadsPointingBack)
{
    DupStore store(14, 7, new IConst(Opcodes::ICONST, 13, 7, 300));
    EXPECT_EQ(Opcodes::DUPSTORE, store.opcode);
    ASSERT_NE(nullptr, store.dupLoad1);
    ASSERT_NE(nullptr, store.dupLoad2);
    for (DupLoad* load : std::vector<DupLoad*> {store.dupLoad1, store.dupLoad2}) {
        EXPECT_EQ(Opcodes::DUPLOAD, load->opcode);
        EXPECT_EQ(14, load->offset);
        EXPECT_EQ(7, load->lineNumber);
        EXPECT_EQ(&store, load->dupStore);
        EXPECT_EQ("S", Text(load->GetReturnedSignature(nullptr, nullptr)));
    }
    EXPECT_EQ("S", Text(store.GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ(2u, store.CountLoads());
    delete store.dupLoad1;
    delete store.dupLoad2;
}

TEST(DupStore, EmptyValueHasNoType)
{
    DupStore store(0, 0, nullptr);
    EXPECT_EQ("", Text(store.GetReturnedSignature(nullptr, nullptr)));
    EXPECT_EQ("", Text(store.dupLoad1->GetReturnedSignature(nullptr, nullptr)));
    delete store.dupLoad1;
    delete store.dupLoad2;
}

// Every order of deleting the store, its two loads and one further plain
// load (as the ifnull/ifnonnull handler makes). After each step the
// survivors must be consistent; ASan reports any access to a freed node.
TEST(DupStore, EveryDeletionOrderWithAPlainLoad)
{
    // 0 = store, 1 = dupLoad1, 2 = dupLoad2, 3 = plain load.
    std::vector<int> order = {0, 1, 2, 3};
    int permutations = 0;
    do {
        DupStore* store = new DupStore(20, 3, new IConst(Opcodes::ICONST, 19, 3, 1));
        DupLoad* plain = new DupLoad(Opcodes::DUPLOAD, 20, 3, store);
        Instruction* nodes[4] = {store, store->dupLoad1, store->dupLoad2, plain};
        bool alive[4] = {true, true, true, true};
        EXPECT_EQ(3u, store->CountLoads());

        for (int victim : order) {
            delete nodes[victim];
            alive[victim] = false;
            for (int i = 1; i < 4; i++) {
                if (!alive[i])
                    continue;
                DupLoad* load = As<DupLoad>(nodes[i]);
                if (alive[0]) {
                    EXPECT_EQ(store, load->dupStore);
                    EXPECT_EQ("X", Text(load->GetReturnedSignature(nullptr, nullptr)));
                } else {
                    EXPECT_EQ(nullptr, load->dupStore);
                    EXPECT_EQ("DupLoad without DupStore",
                              CaptureOutcome([&] { load->GetReturnedSignature(nullptr, nullptr); }).Thrown());
                }
            }
            if (alive[0]) {
                EXPECT_EQ(alive[1] ? nodes[1] : nullptr, store->dupLoad1);
                EXPECT_EQ(alive[2] ? nodes[2] : nullptr, store->dupLoad2);
                EXPECT_EQ(static_cast<unsigned int>(alive[1] + alive[2] + alive[3]), store->CountLoads());
            }
        }
        permutations++;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(24, permutations);
}

// Loads inside the stored value's own tree, and loads in other statements
// of the same list, released by the list in one go.
TEST(DupStore, StoreAndLoadsInOneStatementList)
{
    for (bool storeFirst : {true, false}) {
        PtrList<Instruction> statements;
        DupStore* store = new DupStore(5, 1, new ALoad(Opcodes::ALOAD, 4, 1, 0));
        DupLoad* extra = new DupLoad(Opcodes::DUPLOAD, 5, 1, store);
        Instruction* useOfLoads = new IfCmp(Opcodes::IFCMP, 8, 1, 4, CMP_EQ, store->dupLoad1, extra);
        Instruction* pop = new Pop(Opcodes::POP, 9, 1, store->dupLoad2);
        if (storeFirst) {
            statements.Add(useOfLoads);
            statements.Add(pop);
            statements.Add(store);  // deleted first: lists delete from the last
        } else {
            statements.Add(store);
            statements.Add(useOfLoads);
            statements.Add(pop);
        }
    }
}

TEST(DupStore, MovingAPlainLoadToAnotherStore)
{
    DupStore* first = new DupStore(1, 0, new IConst(Opcodes::ICONST, 0, 0, 1));
    DupStore* second = new DupStore(3, 0, new IConst(Opcodes::ICONST, 2, 0, 200));
    DupLoad* load = new DupLoad(Opcodes::DUPLOAD, 1, 0, first);
    load->SetDupStore(second);
    EXPECT_EQ(2u, first->CountLoads());
    EXPECT_EQ(3u, second->CountLoads());
    EXPECT_EQ("C", Text(load->GetReturnedSignature(nullptr, nullptr)));

    // Moving one of a store's own loads away clears the field that named it.
    DupLoad1* firstLoad1 = first->dupLoad1;
    firstLoad1->SetDupStore(nullptr);
    EXPECT_EQ(nullptr, first->dupLoad1);
    EXPECT_EQ(1u, first->CountLoads());

    Instruction* others[] = {first->dupLoad2, second->dupLoad1, second->dupLoad2};
    delete first;
    delete second;
    EXPECT_EQ(nullptr, load->dupStore);
    delete load;
    delete firstLoad1;
    for (Instruction* other : others)
        delete other;
}

}  // namespace
