// The two small walkers other passes use: the search for the load of a
// duplicated value, and the replacement of one static field read.
#include <functional>

#include "AccessorFixture.h"
#include "core/analysis/GetStaticReplacingVisitor.h"

using namespace accessors;

namespace {

Instruction* I(int value)
{
    return new IConst(Opcodes::ICONST, 0, 0, value);
}

Instruction* Binary(Instruction* a, Instruction* b)
{
    // An int + node with a and b as its two operands.
    return new BinaryOperatorInstruction(0, 0, Priority::ADDITIVE, wxT("I"), wxT("+"), a, b);
}

TEST(FindDupLoadTest, WhereTheLoadIsSearched)
{
    struct Row {
        const char* name;
        // Builds a tree around the load (given) and returns it.
        std::function<Instruction*(Instruction* load)> make;
        // Whether FindDupLoad must return the load for this shape.
        bool found;
    };
    const Row rows[] = {
        {"the node itself", [](Instruction* load) { return load; }, true},
        {"an operand", [](Instruction* load) { return Binary(I(1), load); }, true},
        {"an array index",
         [](Instruction* load) {
             // The load is the index, the second operand; the array comes from slot 1.
             return new ArrayLoadInstruction(Opcodes::ARRAYLOAD, 0, 0, new ALoad(Opcodes::ALOAD, 0, 0, 1), load, wxT("I"));
         },
         true},
        {"an assignment's value",
         [](Instruction* load) {
             // The load is the assigned value, the store being the target.
             return new AssignmentInstruction(Opcodes::ASSIGNMENT, 0, 0, Priority::ASSIGNMENT, wxT("="),
                                              new StoreInstruction(Opcodes::ISTORE, 0, 0, 1, wxT("I"), nullptr), load);
         },
         true},
        {"a call argument",
         [](Instruction* load) {
             Invokestatic* call = new Invokestatic(Opcodes::INVOKESTATIC, 0, 0, 1);
             call->args.Add(I(2));
             call->args.Add(load);
             return call;
         },
         true},
        {"a conditional expression",
         [](Instruction* load) { return new TernaryOperator(Opcodes::TERNARYOPERATOR, 0, 0, I(1), load, I(2)); },
         false},
        {"an array store's index",
         [](Instruction* load) {
             return new ArrayStoreInstruction(Opcodes::ARRAYSTORE, 0, 0, new ALoad(Opcodes::ALOAD, 0, 0, 1), load, I(3),
                                              wxT("I"));
         },
         false},
        {"an array store's value",
         [](Instruction* load) {
             return new ArrayStoreInstruction(Opcodes::ARRAYSTORE, 0, 0, new ALoad(Opcodes::ALOAD, 0, 0, 1), I(0), load,
                                              wxT("I"));
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each DupStore's constructor makes two loads of its own; they are deleted at once so only
        // the load below points at store.
        DupStore* store = new DupStore(0, 0, I(7));
        DupStore* other = new DupStore(0, 0, I(8));
        // The stores' own two loads belong to no tree here.
        for (DupStore* s : {store, other}) {
            Instruction::DeleteTree(s->dupLoad1);
            Instruction::DeleteTree(s->dupLoad2);
        }
        Instruction* load = new DupLoad(Opcodes::DUPLOAD, 0, 0, store);
        Instruction* tree = row.make(load);
        // Rows marked false show the places the search skips: conditional expressions and both
        // parts of an array store.
        EXPECT_EQ(row.found ? load : nullptr, FindDupLoad(tree, store));
        // The search matches by store, so other, with no load in any tree, must never be found.
        EXPECT_EQ(nullptr, FindDupLoad(tree, other));
        // Tree and stores are deleted apart, as the stores are not nodes of the tree.
        Instruction::DeleteTree(tree);
        Instruction::DeleteTree(store);
        Instruction::DeleteTree(other);
    }
}

TEST(GetStaticReplacingVisitorTest, ReplacesOneRead)
{
    ConstantPool pool;
    struct Row {
        const char* name;
        std::function<Instruction*()> make;
        const char* expected;
    };
    // A static field read of the given pool index; the visitor below looks for index 5.
    auto read = [](unsigned int index) { return new GetStatic(Opcodes::GETSTATIC, 0, 0, index); };
    const Row rows[] = {
        // The first read in walk order goes; the second stays.
        {"operands", [&]() { return Binary(read(5), read(5)); }, "binaryoperator +(iconst 9, getstatic)"},
        {"another field", [&]() { return Binary(read(4), I(1)); }, "binaryoperator +(getstatic, iconst 1)"},
        {"the node itself is never replaced", [&]() { return read(5); }, "getstatic"},
        {"call arguments, the last first",
         [&]() {
             Invokestatic* call = new Invokestatic(Opcodes::INVOKESTATIC, 0, 0, 1);
             // Two equal reads as arguments; only one may be replaced.
             call->args.Add(read(5));
             call->args.Add(read(5));
             return call;
         },
         "invokestatic(getstatic, iconst 9)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Instruction* tree = row.make();
        Instruction* replacement = I(9);
        // Replaces a read of field 5 with the constant 9, recording in parent where it put it.
        GetStaticReplacingVisitor visitor(5, replacement);
        visitor.Visit(tree);
        // The text is the root's mnemonic plus, for a + or a call, its two children.
        std::string text = InstructionDumper::Mnemonic(tree->opcode);
        // Leaves print without pool: only the shape matters here.
        auto slotText = [&](Instruction* n) {
            // Constants show their value so the 9 that replaced a read can be told from other
            // ints.
            return n->opcode == Opcodes::ICONST ? "iconst " + std::to_string(static_cast<IConst*>(n)->value)
                                                : InstructionDumper::Mnemonic(n->opcode);
        };
        if (tree->opcode == Opcodes::BINARYOPERATOR) {
            BinaryOperatorInstruction* b = static_cast<BinaryOperatorInstruction*>(tree);
            text += " +(" + slotText(b->value1) + ", " + slotText(b->value2) + ")";
        } else if (tree->opcode == Opcodes::INVOKESTATIC) {
            Invokestatic* c = static_cast<Invokestatic*>(tree);
            text += "(" + slotText(c->args.Get(0)) + ", " + slotText(c->args.Get(1)) + ")";
        }
        EXPECT_EQ(row.expected, text);
        // A null parent means nothing was replaced, so the replacement is in no tree and is
        // deleted here; otherwise it is a child of the root and goes with the tree.
        if (visitor.parent == nullptr)
            Instruction::DeleteTree(replacement);
        else
            EXPECT_EQ(tree, visitor.parent);
        Instruction::DeleteTree(tree);
    }
}

} // namespace
