// Ownership of child nodes: every class deletes what it owns (LeakSanitizer
// finds what is left, AddressSanitizer what is freed twice), in the order
// the classes promise, and trees far deeper than any stack allows are freed
// without recursion.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "support/util/SmallStack.h"

namespace {

// A leaf that records its destruction.
std::vector<std::string>* destroyed = nullptr;

// A leaf whose destructor logs its name into destroyed, so a test can read the order in which a
// parent frees its children.
class Probe : public Instruction {
public:
    std::string name;

    explicit Probe(const std::string& name) : Instruction(Opcodes::NOP, 0, 0), name(name) { }
    // It logs only while a test has set destroyed, so Probes freed outside DestructionOrder write
    // nothing.
    ~Probe() override
    {
        if (destroyed != nullptr)
            destroyed->push_back(name);
    }
};

// Points destroyed at a local vector for one delete and clears it before returning, so no later
// Probe writes into a vector that is out of scope.
std::vector<std::string> DestructionOrder(Instruction* node)
{
    std::vector<std::string> order;
    destroyed = &order;
    delete node;
    destroyed = nullptr;
    return order;
}

// Each call allocates a new IConst, so no child is shared between two parents.
Instruction* Leaf()
{
    return new IConst(Opcodes::ICONST, 0, 0, 1);
}

// One node of every class, every child slot filled.
std::vector<Instruction*> OneOfEach()
{
    // The caller deletes every node in the list. A child placed in a slot must belong to that
    // parent alone, or it would be freed twice.
    std::vector<Instruction*> nodes;
    nodes.push_back(new AConstNull(Opcodes::ACONST_NULL, 0, 0));
    nodes.push_back(new IConst(Opcodes::ICONST, 0, 0, 5));
    nodes.push_back(new BIPush(Opcodes::BIPUSH, 0, 0, 100));
    nodes.push_back(new SIPush(Opcodes::SIPUSH, 0, 0, 1000));
    nodes.push_back(new LConst(Opcodes::LCONST, 0, 0, 1));
    nodes.push_back(new FConst(Opcodes::FCONST, 0, 0, 2));
    nodes.push_back(new DConst(Opcodes::DCONST, 0, 0, 1));
    nodes.push_back(new Ldc(Opcodes::LDC, 0, 0, 1));
    nodes.push_back(new Ldc2W(Opcodes::LDC2_W, 0, 0, 1));
    nodes.push_back(new LoadInstruction(Opcodes::LOAD, 0, 0, 1, wxT("J")));
    nodes.push_back(new ILoad(Opcodes::ILOAD, 0, 0, 1));
    nodes.push_back(new ALoad(Opcodes::ALOAD, 0, 0, 1));
    nodes.push_back(new StoreInstruction(Opcodes::STORE, 0, 0, 1, wxT("J"), Leaf()));
    nodes.push_back(new IStore(Opcodes::ISTORE, 0, 0, 1, Leaf()));
    nodes.push_back(new AStore(Opcodes::ASTORE, 0, 0, 1, Leaf()));
    nodes.push_back(new IInc(Opcodes::IINC, 0, 0, 1, 1));
    nodes.push_back(new IncInstruction(Opcodes::PREINCREMENT, 0, 0, new ILoad(Opcodes::ILOAD, 0, 0, 1), 1));
    nodes.push_back(new Ret(Opcodes::RET, 0, 0, 1));
    nodes.push_back(new ExceptionLoad(Opcodes::EXCEPTIONLOAD, 0, 0, 0xFFFFFFFFu, 0));
    nodes.push_back(new ReturnAddressLoad(Opcodes::RETURNADDRESSLOAD, 0, 0));
    nodes.push_back(new ArrayLength(Opcodes::ARRAYLENGTH, 0, 0, Leaf()));
    nodes.push_back(new ArrayLoadInstruction(Opcodes::ARRAYLOAD, 0, 0, Leaf(), Leaf(), wxT("I")));
    nodes.push_back(new AALoad(Opcodes::ARRAYLOAD, 0, 0, Leaf(), Leaf()));
    nodes.push_back(new ArrayStoreInstruction(Opcodes::ARRAYSTORE, 0, 0, Leaf(), Leaf(), Leaf(), wxT("I")));
    // AAStore is built both through this shorter constructor and through the one taking an opcode.
    nodes.push_back(new AAStore(0, 0, Leaf(), Leaf(), Leaf()));
    nodes.push_back(new AAStore(Opcodes::AASTORE, 0, 0, Leaf(), Leaf(), Leaf()));
    // The store's two loads and an extra DupLoad are pushed as nodes of their own and deleted by
    // the test itself. DupStoreTest shows that every deletion order of these is consistent.
    DupStore* store = new DupStore(0, 0, Leaf());
    nodes.push_back(store);
    nodes.push_back(store->dupLoad1);
    nodes.push_back(store->dupLoad2);
    nodes.push_back(new DupLoad(Opcodes::DUPLOAD, 0, 0, store));
    nodes.push_back(new Pop(Opcodes::POP, 0, 0, Leaf()));
    nodes.push_back(new TernaryOpStore(Opcodes::TERNARYOPSTORE, 0, 0, Leaf(), 4));
    nodes.push_back(new BinaryOperatorInstruction(0, 0, 4, wxT("I"), wxT("+"), Leaf(), Leaf()));
    nodes.push_back(new IBinaryOperatorInstruction(Opcodes::BINARYOPERATOR, 0, 0, 8, wxT("&"), Leaf(), Leaf()));
    nodes.push_back(new AssignmentInstruction(Opcodes::ASSIGNMENT, 0, 0, 14, wxT("="), Leaf(), Leaf()));
    nodes.push_back(new UnaryOperatorInstruction(0, 0, wxT("I"), Leaf()));
    nodes.push_back(new ConvertInstruction(Opcodes::CONVERT, 0, 0, Leaf(), wxT("B")));
    nodes.push_back(new GetStatic(Opcodes::GETSTATIC, 0, 0, 1));
    nodes.push_back(new PutStatic(Opcodes::PUTSTATIC, 0, 0, 1, Leaf()));
    nodes.push_back(new GetField(Opcodes::GETFIELD, 0, 0, 1, Leaf()));
    nodes.push_back(new PutField(Opcodes::PUTFIELD, 0, 0, 1, Leaf(), Leaf()));
    InvokeInstruction* invokes[] = {
        new Invokevirtual(Opcodes::INVOKEVIRTUAL, 0, 0, 1, Leaf()),
        new Invokespecial(Opcodes::INVOKESPECIAL, 0, 0, 1, Leaf()),
        new Invokeinterface(Opcodes::INVOKEINTERFACE, 0, 0, 1, Leaf()),
        new Invokestatic(Opcodes::INVOKESTATIC, 0, 0, 1),
        new InvokeNew(Opcodes::INVOKENEW, 0, 0, 1),
    };
    // Every invoke gets two arguments, so the list-freeing path of each invoke class runs, along
    // with objectref for the classes that take one.
    for (InvokeInstruction* invoke : invokes) {
        invoke->args.Add(Leaf());
        invoke->args.Add(Leaf());
        nodes.push_back(invoke);
    }
    nodes.push_back(new New(Opcodes::NEW, 0, 0, 1));
    nodes.push_back(new NewArray(Opcodes::NEWARRAY, 0, 0, 10, Leaf()));
    nodes.push_back(new ANewArray(Opcodes::ANEWARRAY, 0, 0, 1, Leaf()));
    MultiANewArray* multi = new MultiANewArray(Opcodes::MULTIANEWARRAY, 0, 0, 1);
    multi->dimensions.SetSize(3);
    multi->dimensions.Set(0, Leaf());
    // A size of 3 with slot 1 left null exercises the null check while the dimension array is
    // freed.
    multi->dimensions.Set(2, Leaf());  // a slot left null is skipped
    nodes.push_back(multi);
    // The InitArrayInstruction holds an inner NewArray, which in turn holds a Leaf, besides its
    // two values.
    InitArrayInstruction* init
        = new InitArrayInstruction(Opcodes::NEWINITARRAY, 0, 0, new NewArray(Opcodes::NEWARRAY, 0, 0, 10, Leaf()));
    init->values.Add(Leaf());
    init->values.Add(Leaf());
    nodes.push_back(init);
    nodes.push_back(new CheckCast(Opcodes::CHECKCAST, 0, 0, 1, Leaf()));
    nodes.push_back(new InstanceOf(Opcodes::INSTANCEOF, 0, 0, 1, Leaf()));
    nodes.push_back(new Goto(Opcodes::GOTO, 0, 0, 3));
    nodes.push_back(new Jsr(Opcodes::JSR, 0, 0, 3));
    nodes.push_back(new IfInstruction(Opcodes::IF, 0, 0, 3, CMP_EQ, Leaf()));
    nodes.push_back(new IfCmp(Opcodes::IFCMP, 0, 0, 3, CMP_LT, Leaf(), Leaf()));
    // A join holding both condition classes, so its branches list frees nested IfInstruction and
    // IfCmp children.
    ComplexConditionalBranchInstruction* joined
        = new ComplexConditionalBranchInstruction(Opcodes::COMPLEXCONDITIONALBRANCH, 0, 0, 3, LOGICAL_OR);
    joined->branches.Add(new IfInstruction(Opcodes::IF, 0, 0, 3, CMP_EQ, Leaf()));
    joined->branches.Add(new IfCmp(Opcodes::IFCMP, 0, 0, 3, CMP_LT, Leaf(), Leaf()));
    nodes.push_back(joined);
    TableSwitch* table = new TableSwitch(Opcodes::TABLESWITCH, 0, 0, Leaf(), 20, 1, 3, 3);
    table->offsets.Set(1, 12);
    nodes.push_back(table);
    LookupSwitch* lookup = new LookupSwitch(Opcodes::LOOKUPSWITCH, 0, 0, Leaf(), 20, 2);
    lookup->keys.Set(1, 40);
    nodes.push_back(lookup);
    nodes.push_back(new TernaryOperator(Opcodes::TERNARYOPERATOR, 0, 0, Leaf(), Leaf(), Leaf()));
    nodes.push_back(new Return(Opcodes::RETURN, 0, 0));
    nodes.push_back(new ReturnInstruction(Opcodes::VALUERETURN, 0, 0, Leaf()));
    nodes.push_back(new AThrow(Opcodes::ATHROW, 0, 0, Leaf()));
    nodes.push_back(new MonitorEnter(Opcodes::MONITORENTER, 0, 0, Leaf()));
    nodes.push_back(new MonitorExit(Opcodes::MONITOREXIT, 0, 0, Leaf()));
    nodes.push_back(new AssertInstruction(Opcodes::ASSERT, 0, 0, Leaf(), Leaf()));
    // The second AssertInstruction passes null as its second child.
    nodes.push_back(new AssertInstruction(Opcodes::ASSERT, 0, 0, Leaf(), nullptr));
    return nodes;
}

// In the vector the DupStore comes before its loads, so the two passes free the store first and
// last respectively.
TEST(Ownership, EveryClassDeletesItsChildren)
{
    // Front to back, then back to front (the DupStore before or after its loads).
    for (bool reverse : {false, true}) {
        std::vector<Instruction*> nodes = OneOfEach();
        if (reverse) {
            // i-- > 0 tests before decrementing, so the unsigned index reaches 0 without wrapping.
            for (size_t i = nodes.size(); i-- > 0;)
                delete nodes[i];
        } else {
            for (Instruction* node : nodes)
                delete node;
        }
    }
}

TEST(Ownership, NullChildrenAreSkipped)
{
    // Every child slot is null, so each destructor must skip null fields, empty lists and the
    // DupStore's missing value.
    std::vector<Instruction*> nodes = {
        new IStore(Opcodes::ISTORE, 0, 0, 1, nullptr),
        new AAStore(0, 0, nullptr, nullptr, nullptr),
        new PutField(Opcodes::PUTFIELD, 0, 0, 1, nullptr, nullptr),
        new Invokevirtual(Opcodes::INVOKEVIRTUAL, 0, 0, 1, nullptr),
        new TernaryOperator(Opcodes::TERNARYOPERATOR, 0, 0, nullptr, nullptr, nullptr),
        new IfCmp(Opcodes::IFCMP, 0, 0, 3, CMP_LT, nullptr, nullptr),
        new InitArrayInstruction(Opcodes::INITARRAY, 0, 0, nullptr),
        new LookupSwitch(Opcodes::LOOKUPSWITCH, 0, 0, nullptr, 0, 0),
        new DupStore(0, 0, nullptr),
    };
    // A DupStore with a null value still makes its two loads, and they are freed here.
    DupStore* store = As<DupStore>(nodes.back());
    nodes.push_back(store->dupLoad1);
    nodes.push_back(store->dupLoad2);
    for (Instruction* node : nodes)
        delete node;
}

// A child taken out of its parent (field cleared first) survives the parent.
TEST(Ownership, DetachedChildSurvivesItsParent)
{
    Instruction* value = new IConst(Opcodes::ICONST, 3, 0, 9);
    IStore* store = new IStore(Opcodes::ISTORE, 4, 0, 1, value);
    // Clearing valueref before the delete takes the child out of the store's ownership, so the
    // value must still read 9 afterwards.
    store->valueref = nullptr;
    delete store;
    EXPECT_EQ(9, As<IConst>(value)->value);
    delete value;
}

TEST(Ownership, SwitchTablesStartZeroed)
{
    // The offsets array has size 3, and every entry reads 0 before any Set. The LookupSwitch's
    // keys and offsets for two pairs are checked the same way.
    TableSwitch table(Opcodes::TABLESWITCH, 0, 0, nullptr, 8, -1, 1, 3);
    ASSERT_EQ(3u, table.offsets.size);
    for (unsigned int i = 0; i < 3; i++)
        EXPECT_EQ(0, table.offsets.Get(i));
    LookupSwitch lookup(Opcodes::LOOKUPSWITCH, 0, 0, nullptr, 8, 2);
    ASSERT_EQ(2u, lookup.keys.size);
    EXPECT_EQ(0, lookup.keys.Get(1));
    EXPECT_EQ(0, lookup.offsets.Get(1));
}

TEST(Ownership, ChildrenAreDeletedInTheOrderEachClassPromises)
{
    struct Row {
        std::function<Instruction*()> make;
        std::vector<std::string> order;
    };
    // Each row builds a node from Probes and lists the order its destructor must follow.
    // Invokevirtual frees objectref, then its args from last to first. ArrayStoreInstruction frees
    // value, index, then array, the reverse of construction. TernaryOperator keeps construction
    // order. InitArrayInstruction frees newArray, then its values from last to first.
    const std::vector<Row> rows = {
        {[] {
             Invokevirtual* call = new Invokevirtual(Opcodes::INVOKEVIRTUAL, 0, 0, 1, new Probe("objectref"));
             call->args.Add(new Probe("arg0"));
             call->args.Add(new Probe("arg1"));
             return call;
         },
            {"objectref", "arg1", "arg0"}},
        {[] { return new PutField(Opcodes::PUTFIELD, 0, 0, 1, new Probe("objectref"), new Probe("valueref")); },
            {"valueref", "objectref"}},
        {[] {
             return new ArrayStoreInstruction(Opcodes::ARRAYSTORE, 0, 0, new Probe("arrayref"), new Probe("indexref"),
                 new Probe("valueref"), wxT("I"));
         },
            {"valueref", "indexref", "arrayref"}},
        {[] {
             return new TernaryOperator(
                 Opcodes::TERNARYOPERATOR, 0, 0, new Probe("test"), new Probe("value1"), new Probe("value2"));
         },
            {"test", "value1", "value2"}},
        {[] {
             InitArrayInstruction* init = new InitArrayInstruction(Opcodes::INITARRAY, 0, 0, new Probe("newArray"));
             init->values.Add(new Probe("v0"));
             init->values.Add(new Probe("v1"));
             return init;
         },
            {"newArray", "v1", "v0"}},
    };
    // DestructionOrder frees the whole node, so each vector is the exact sequence of Probe
    // destructor calls.
    for (size_t i = 0; i < rows.size(); i++)
        EXPECT_EQ(rows[i].order, DestructionOrder(rows[i].make())) << "row " << i;
}

// 100000 levels. Using one stack frame per level while freeing would not fit on a small stack.
const int deepChain = 100000;

// Chains of every way a node can hold a child: a field, a list element, an
// array slot; each a hundred thousand levels deep, built and freed on a
// small stack.
TEST(Ownership, DeepChainsAreFreedWithoutRecursion)
{
    // Each link wraps the previous root as a child of a new node, each through a different kind of
    // slot. They are a unary operand, a binary left operand, an Invokestatic argument list, an
    // Invokevirtual objectref, a join's branches, a MultiANewArray dimension slot, an AAStore's
    // third operand and a DupStore's value.
    const std::vector<std::function<Instruction*(Instruction*)>> links = {
        [](Instruction* child) { return new UnaryOperatorInstruction(0, 0, wxT("I"), child); },
        [](Instruction* child) { return new BinaryOperatorInstruction(0, 0, 4, wxT("I"), wxT("+"), child, Leaf()); },
        [](Instruction* child) {
            Invokestatic* call = new Invokestatic(Opcodes::INVOKESTATIC, 0, 0, 1);
            call->args.Add(child);
            return call;
        },
        [](Instruction* child) { return new Invokevirtual(Opcodes::INVOKEVIRTUAL, 0, 0, 1, child); },
        [](Instruction* child) {
            ComplexConditionalBranchInstruction* joined
                = new ComplexConditionalBranchInstruction(Opcodes::COMPLEXCONDITIONALBRANCH, 0, 0, 1, LOGICAL_AND);
            joined->branches.Add(child);
            return joined;
        },
        [](Instruction* child) {
            MultiANewArray* multi = new MultiANewArray(Opcodes::MULTIANEWARRAY, 0, 0, 1);
            multi->dimensions.SetSize(1);
            multi->dimensions.Set(0, child);
            return multi;
        },
        [](Instruction* child) { return new AAStore(0, 0, Leaf(), Leaf(), child); },
        [](Instruction* child) { return new DupStore(0, 0, child); },
    };
    for (size_t i = 0; i < links.size(); i++) {
        bool finished = false;
        // RunOnSmallStack runs both the build and the delete, so a destructor that recursed once
        // per level would overflow there.
        RunOnSmallStack([&] {
            std::vector<Instruction*> loose;
            Instruction* root = Leaf();
            for (int depth = 0; depth < deepChain; depth++) {
                root = links[i](root);
                // Each DupStore level makes two loads that the chain does not free, so they are
                // collected and deleted after the root.
                if (DupStore* store = dynamic_cast<DupStore*>(root)) {
                    loose.push_back(store->dupLoad1);
                    loose.push_back(store->dupLoad2);
                }
            }
            delete root;
            for (Instruction* load : loose)
                delete load;
            // finished is set only if the lambda returns after freeing the chain and its loose
            // loads.
            finished = true;
        });
        EXPECT_TRUE(finished) << "link " << i;
    }
}

// A statement list whose statements each hold a deep tree.
TEST(Ownership, DeepTreesInAStatementListAreFreedWithoutRecursion)
{
    bool finished = false;
    RunOnSmallStack([&] {
        PtrList<Instruction> statements;
        for (int s = 0; s < 3; s++) {
            Instruction* value = Leaf();
            for (int depth = 0; depth < deepChain; depth++)
                value = new ConvertInstruction(Opcodes::CONVERT, 0, 0, value, wxT("I"));
            statements.Add(new IStore(Opcodes::ISTORE, 0, 0, 1, value));
        }
        // DeleteAll frees every statement's tree and leaves the list with a count of 0.
        Instruction::DeleteAll(statements);
        EXPECT_EQ(0u, statements.count);
        // DeleteTree must accept null and do nothing.
        Instruction::DeleteTree(nullptr);

        // The list's own destructor, as a method's statement list is freed.
        PtrList<Instruction> owned;
        Instruction* value = Leaf();
        for (int depth = 0; depth < deepChain; depth++)
            value = new NewArray(Opcodes::NEWARRAY, 0, 0, 10, value);
        // owned is freed by the PtrList destructor when the lambda returns, still on the small
        // stack.
        owned.Add(new Pop(Opcodes::POP, 0, 0, value));
        finished = true;
    });
    EXPECT_TRUE(finished);
}

}  // namespace
