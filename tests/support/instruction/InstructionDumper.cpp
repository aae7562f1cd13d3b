/*
 * Turns instruction and statement trees into indented text for tests, one line per node with its
 * opcode, mnemonic, offset, line and operands. Dump seeds a stack of Items and DumpItems pops them
 * one at a time. For each node, DescribeNode writes the node's own fields, and ChildrenOf adds the
 * fields that hold further nodes, catch records or switch cases, each labelled with its field
 * name. Children go onto the stack in reverse, so the output is pre-order with two spaces of
 * indent per level.
 */
#include "support/instruction/InstructionDumper.h"

#include <sstream>
#include <vector>

#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/FastTry.h"

namespace {

// Indexed directly by JVM opcode, from 0 through 201.
const char* const jvmMnemonics[] = {
    "nop", "aconst_null", "iconst_m1", "iconst_0", "iconst_1", "iconst_2", "iconst_3", "iconst_4", "iconst_5",
    "lconst_0", "lconst_1", "fconst_0", "fconst_1", "fconst_2", "dconst_0", "dconst_1", "bipush", "sipush", "ldc",
    "ldc_w", "ldc2_w", "iload", "lload", "fload", "dload", "aload", "iload_0", "iload_1", "iload_2", "iload_3",
    "lload_0", "lload_1", "lload_2", "lload_3", "fload_0", "fload_1", "fload_2", "fload_3", "dload_0", "dload_1",
    "dload_2", "dload_3", "aload_0", "aload_1", "aload_2", "aload_3", "iaload", "laload", "faload", "daload",
    "aaload", "baload", "caload", "saload", "istore", "lstore", "fstore", "dstore", "astore", "istore_0",
    "istore_1", "istore_2", "istore_3", "lstore_0", "lstore_1", "lstore_2", "lstore_3", "fstore_0", "fstore_1",
    "fstore_2", "fstore_3", "dstore_0", "dstore_1", "dstore_2", "dstore_3", "astore_0", "astore_1", "astore_2",
    "astore_3", "iastore", "lastore", "fastore", "dastore", "aastore", "bastore", "castore", "sastore", "pop",
    "pop2", "dup", "dup_x1", "dup_x2", "dup2", "dup2_x1", "dup2_x2", "swap", "iadd", "ladd", "fadd", "dadd", "isub",
    "lsub", "fsub", "dsub", "imul", "lmul", "fmul", "dmul", "idiv", "ldiv", "fdiv", "ddiv", "irem", "lrem", "frem",
    "drem", "ineg", "lneg", "fneg", "dneg", "ishl", "lshl", "ishr", "lshr", "iushr", "lushr", "iand", "land", "ior",
    "lor", "ixor", "lxor", "iinc", "i2l", "i2f", "i2d", "l2i", "l2f", "l2d", "f2i", "f2l", "f2d", "d2i", "d2l", "d2f",
    "i2b", "i2c", "i2s", "lcmp", "fcmpl", "fcmpg", "dcmpl", "dcmpg", "ifeq", "ifne", "iflt", "ifge", "ifgt", "ifle",
    "if_icmpeq", "if_icmpne", "if_icmplt", "if_icmpge", "if_icmpgt", "if_icmple", "if_acmpeq", "if_acmpne", "goto",
    "jsr", "ret", "tableswitch", "lookupswitch", "ireturn", "lreturn", "freturn", "dreturn", "areturn", "return",
    "getstatic", "putstatic", "getfield", "putfield", "invokevirtual", "invokespecial", "invokestatic",
    "invokeinterface", "invokedynamic", "new", "newarray", "anewarray", "arraylength", "athrow", "checkcast",
    "instanceof", "monitorenter", "monitorexit", "wide", "multianewarray", "ifnull", "ifnonnull", "goto_w",
    "jsr_w",
};

// Indexed by opcode minus 256; for example, 268 reads entry 12, "load".
const char* const ownMnemonics[] = {
    "iconst", "lconst", "fconst", "dconst", "if", "ifcmp", "ifxnull", "dupload", "dupstore", "assignment",
    "unaryoperator", "binaryoperator", "load", "store", "exceptionload", "arrayload", "arraystore", "valuereturn",
    "invokenew", "convert", "wideningconvert", "preincrement", "postincrement", "returnaddressload",
    "ternaryopstore", "ternaryoperator", "initarray", "newinitarray", "complexconditionalbranch", "outerclassthis",
    "assert",
};

// Indexed by opcode minus 301; for example, 305 reads entry 4, "foreach".
const char* const statementMnemonics[] = {
    "while", "dowhile", "infiniteloop", "for", "foreach", "ifthen", "ifthenelse", "ifcontinue", "ifbreak",
    "ifbreaklabel", "continue", "break", "breaklabel", "switch", "enumswitch", "stringswitch", "declaration", "try",
    "synchronized", "label", "continuelabel",
};

// These counts keep Mnemonic's indexes in range. Adding a name to a table means changing both the
// count here and the matching bound in Mnemonic.
static_assert(sizeof(jvmMnemonics) / sizeof(jvmMnemonics[0]) == 202, "one mnemonic per JVM opcode 0 to 201");
static_assert(sizeof(ownMnemonics) / sizeof(ownMnemonics[0]) == 31, "one mnemonic per opcode 256 to 286");
static_assert(sizeof(statementMnemonics) / sizeof(statementMnemonics[0]) == 21, "one mnemonic per opcode 301 to 321");

// Converts to UTF-8 so wx text can be written to the narrow ostringstream.
std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// One line to print: a node, a catch record or a case group, with the field
// it sits in and its depth.
struct Item {
    // NODE points to an Instruction, CATCH to a FastCatch and PAIR to a FastSwitchPair.
    // FINALLY_MARK has a null pointer and only prints a "finally" line.
    enum Kind { NODE, CATCH, PAIR, FINALLY_MARK } kind;
    // Untyped so that one stack can hold all three record kinds; DumpItems casts it back according
    // to kind.
    const void* pointer;
    // The field name the item sits in, with an index for list members. It is empty for the root
    // given to Dump(node).
    std::string label;
    // Indent level; DumpItems prints two spaces per level.
    unsigned int depth;
};

// Null list entries are kept, so DumpItems prints them as "null". Labels run name[0], name[1] and
// so on.
void AddList(std::vector<Item>& children, const PtrList<Instruction>& list, const std::string& name,
             unsigned int depth)
{
    for (unsigned int i = 0; i < list.count; i++)
        children.push_back({Item::NODE, list.items[i], name + "[" + std::to_string(i) + "]", depth});
}

// Unlike AddList, this skips a null field, so an absent operand leaves no line at all.
void AddChild(std::vector<Item>& children, Instruction* child, const char* name, unsigned int depth)
{
    if (child != nullptr)
        children.push_back({Item::NODE, child, name, depth});
}

// Writes, for example, " keys=[1,5,9]", or " keys=[]" for an empty array.
void AppendIntArray(std::ostringstream& out, const char* name, const Array<int>& array)
{
    out << ' ' << name << "=[";
    for (unsigned int i = 0; i < array.size; i++)
        out << (i > 0 ? "," : "") << array.items[i];
    out << ']';
}

// The operands of a node, after its opcode, offset and line.
void DescribeNode(std::ostringstream& out, Instruction* node)
{
    // Each check is a separate if, so a node whose class matches several of them prints every
    // matching field, in this order. The casts to int make these values print as numbers even
    // where the field is a character type.
    if (IndexInstruction* indexed = dynamic_cast<IndexInstruction*>(node))
        out << " index=" << static_cast<int>(indexed->index);
    if (FastDeclaration* declaration = dynamic_cast<FastDeclaration*>(node))
        out << " index=" << static_cast<int>(declaration->index);
    if (ConstInstruction* constant = dynamic_cast<ConstInstruction*>(node))
        out << " value=" << constant->value;
    if (BranchInstruction* branch = dynamic_cast<BranchInstruction*>(node))
        out << " branch=" << branch->branch;
    if (ConditionalBranchInstruction* conditional = dynamic_cast<ConditionalBranchInstruction*>(node))
        out << " cmp=" << static_cast<int>(conditional->cmp);

    // Only the first class matched in this else-if chain supplies the signature, so at most one
    // sig= appears. An empty signature prints nothing.
    const wxString* signature = nullptr;
    if (IConst* iconst = dynamic_cast<IConst*>(node))
        signature = &iconst->signature;
    else if (LoadInstruction* load = dynamic_cast<LoadInstruction*>(node))
        signature = &load->signature;
    else if (StoreInstruction* store = dynamic_cast<StoreInstruction*>(node))
        signature = &store->signature;
    else if (ArrayLoadInstruction* array = dynamic_cast<ArrayLoadInstruction*>(node))
        signature = &array->signature;
    else if (BinaryOperatorInstruction* binary = dynamic_cast<BinaryOperatorInstruction*>(node))
        signature = &binary->signature;
    else if (UnaryOperatorInstruction* unary = dynamic_cast<UnaryOperatorInstruction*>(node))
        signature = &unary->signature;
    else if (ConvertInstruction* convert = dynamic_cast<ConvertInstruction*>(node))
        signature = &convert->signature;
    if (signature != nullptr && !signature->empty())
        out << " sig=" << Utf8(*signature);

    if (BinaryOperatorInstruction* binary = dynamic_cast<BinaryOperatorInstruction*>(node))
        out << " op=" << Utf8(binary->operator_) << " priority=" << static_cast<int>(binary->priority);
    if (UnaryOperatorInstruction* unary = dynamic_cast<UnaryOperatorInstruction*>(node))
        out << " op=" << Utf8(unary->operator_) << " priority=" << static_cast<int>(unary->priority);
    if (IInc* iinc = dynamic_cast<IInc*>(node))
        out << " count=" << iinc->count;
    if (IncInstruction* inc = dynamic_cast<IncInstruction*>(node))
        out << " count=" << inc->count;
    if (ExceptionLoad* exception = dynamic_cast<ExceptionLoad*>(node))
        out << " signatureIndex=" << exception->signatureIndex;
    // Prints the offset of the DupStore this load is linked to, or "none" when it has no link.
    if (DupLoad* load = dynamic_cast<DupLoad*>(node)) {
        if (load->dupStore == nullptr)
            out << " store=none";
        else
            out << " store=@" << load->dupStore->offset;
    }
    if (TernaryOpStore* ternary = dynamic_cast<TernaryOpStore*>(node))
        out << " secondValueOffset=" << ternary->secondValueOffset;
    if (NewArray* newArray = dynamic_cast<NewArray*>(node))
        out << " atype=" << static_cast<int>(newArray->atype);
    // Every switch prints its default and offsets. A TableSwitch adds its low and high bounds, and
    // a LookupSwitch its key array, before the offsets.
    if (Switch* switchNode = dynamic_cast<Switch*>(node)) {
        out << " default=" << switchNode->defaultOffset;
        if (TableSwitch* table = dynamic_cast<TableSwitch*>(node))
            out << " low=" << table->low << " high=" << table->high;
        if (LookupSwitch* lookup = dynamic_cast<LookupSwitch*>(node))
            AppendIntArray(out, "keys", lookup->keys);
        AppendIntArray(out, "offsets", switchNode->offsets);
    }
}

// The children of a node in source order: the head of a statement before
// its body, the receiver of a call before its arguments.
void ChildrenOf(Instruction* node, unsigned int depth, std::vector<Item>& children)
{
    // Statement types are tested in this order and each one returns at once, so the first type a
    // node matches decides its fields and no expression fields are added. A try yields its body,
    // then one CATCH item per catch, then a mark and the finally list, but only when that list
    // exists. The finally statements sit at the same depth as the mark, not nested under it.
    if (FastTry* fastTry = dynamic_cast<FastTry*>(node)) {
        AddList(children, fastTry->instructions, "instructions", depth);
        for (unsigned int i = 0; i < fastTry->catches.count; i++)
            children.push_back({Item::CATCH, fastTry->catches.items[i], "catches[" + std::to_string(i) + "]", depth});
        if (fastTry->finallyInstructions != nullptr) {
            children.push_back({Item::FINALLY_MARK, nullptr, "", depth});
            AddList(children, *fastTry->finallyInstructions, "finallyInstructions", depth);
        }
        return;
    }
    if (FastFor* fastFor = dynamic_cast<FastFor*>(node)) {
        AddChild(children, fastFor->init, "init", depth);
        AddChild(children, fastFor->test, "test", depth);
        AddChild(children, fastFor->inc, "inc", depth);
        AddList(children, fastFor->instructions, "instructions", depth);
        return;
    }
    if (FastTest2Lists* ifElse = dynamic_cast<FastTest2Lists*>(node)) {
        AddChild(children, ifElse->test, "test", depth);
        AddList(children, ifElse->instructions, "instructions", depth);
        AddList(children, ifElse->elseInstructions, "elseInstructions", depth);
        return;
    }
    if (FastTestList* testList = dynamic_cast<FastTestList*>(node)) {
        AddChild(children, testList->test, "test", depth);
        AddList(children, testList->instructions, "instructions", depth);
        return;
    }
    if (FastForEach* forEach = dynamic_cast<FastForEach*>(node)) {
        AddChild(children, forEach->variable, "variable", depth);
        AddChild(children, forEach->values, "values", depth);
        AddList(children, forEach->instructions, "instructions", depth);
        return;
    }
    if (FastSynchronized* synchronizedNode = dynamic_cast<FastSynchronized*>(node)) {
        AddChild(children, synchronizedNode->monitor, "monitor", depth);
        AddList(children, synchronizedNode->instructions, "instructions", depth);
        return;
    }
    if (FastList* list = dynamic_cast<FastList*>(node)) {
        AddList(children, list->instructions, "instructions", depth);
        return;
    }
    // Each case group becomes a PAIR item after the test. Its statements are added only when
    // DumpItems prints the pair.
    if (FastSwitch* fastSwitch = dynamic_cast<FastSwitch*>(node)) {
        AddChild(children, fastSwitch->test, "test", depth);
        for (unsigned int i = 0; i < fastSwitch->pairs.count; i++)
            children.push_back({Item::PAIR, fastSwitch->pairs.items[i], "pairs[" + std::to_string(i) + "]", depth});
        return;
    }
    if (FastDeclaration* declaration = dynamic_cast<FastDeclaration*>(node)) {
        AddChild(children, declaration->instruction, "instruction", depth);
        return;
    }
    // FastDeclaration, FastInstruction and FastLabel each wrap a single node under the field name
    // "instruction".
    if (FastInstruction* fast = dynamic_cast<FastInstruction*>(node)) {
        AddChild(children, fast->instruction, "instruction", depth);
        return;
    }
    if (FastLabel* label = dynamic_cast<FastLabel*>(node)) {
        AddChild(children, label->instruction, "instruction", depth);
        return;
    }

    // Expression fields use separate ifs, so a node whose class matches several checks adds all
    // their children, in the order listed. For example, a call that matches both invoke checks
    // lists its objectref before its args.
    if (ArrayInstruction* array = dynamic_cast<ArrayInstruction*>(node))
        AddChild(children, array->arrayref, "arrayref", depth);
    if (ArrayLoadInstruction* arrayLoad = dynamic_cast<ArrayLoadInstruction*>(node))
        AddChild(children, arrayLoad->indexref, "indexref", depth);
    if (ArrayStoreInstruction* arrayStore = dynamic_cast<ArrayStoreInstruction*>(node))
        AddChild(children, arrayStore->valueref, "valueref", depth);
    if (StoreInstruction* store = dynamic_cast<StoreInstruction*>(node))
        AddChild(children, store->valueref, "valueref", depth);
    if (IncInstruction* inc = dynamic_cast<IncInstruction*>(node))
        AddChild(children, inc->value, "value", depth);
    if (DupStore* dupStore = dynamic_cast<DupStore*>(node))
        AddChild(children, dupStore->objectref, "objectref", depth);
    if (Pop* pop = dynamic_cast<Pop*>(node))
        AddChild(children, pop->objectref, "objectref", depth);
    if (TernaryOpStore* ternaryStore = dynamic_cast<TernaryOpStore*>(node))
        AddChild(children, ternaryStore->objectref, "objectref", depth);
    if (TernaryOperator* ternary = dynamic_cast<TernaryOperator*>(node)) {
        AddChild(children, ternary->test, "test", depth);
        AddChild(children, ternary->value1, "value1", depth);
        AddChild(children, ternary->value2, "value2", depth);
    }
    if (BinaryOperatorInstruction* binary = dynamic_cast<BinaryOperatorInstruction*>(node)) {
        AddChild(children, binary->value1, "value1", depth);
        AddChild(children, binary->value2, "value2", depth);
    }
    if (UnaryOperatorInstruction* unary = dynamic_cast<UnaryOperatorInstruction*>(node))
        AddChild(children, unary->value, "value", depth);
    if (ConvertInstruction* convert = dynamic_cast<ConvertInstruction*>(node))
        AddChild(children, convert->value, "value", depth);
    if (GetField* getField = dynamic_cast<GetField*>(node))
        AddChild(children, getField->objectref, "objectref", depth);
    if (PutField* putField = dynamic_cast<PutField*>(node))
        AddChild(children, putField->valueref, "valueref", depth);
    if (PutStatic* putStatic = dynamic_cast<PutStatic*>(node))
        AddChild(children, putStatic->valueref, "valueref", depth);
    if (InvokeNoStaticInstruction* invoke = dynamic_cast<InvokeNoStaticInstruction*>(node))
        AddChild(children, invoke->objectref, "objectref", depth);
    if (InvokeInstruction* invoke = dynamic_cast<InvokeInstruction*>(node))
        AddList(children, invoke->args, "args", depth);
    if (NewArray* newArray = dynamic_cast<NewArray*>(node))
        AddChild(children, newArray->dimension, "dimension", depth);
    if (ANewArray* aNewArray = dynamic_cast<ANewArray*>(node))
        AddChild(children, aNewArray->dimension, "dimension", depth);
    if (MultiANewArray* multi = dynamic_cast<MultiANewArray*>(node)) {
        // The label string is a temporary, but AddChild copies it into the Item's std::string
        // before the full expression ends.
        for (unsigned int i = 0; i < multi->dimensions.size; i++)
            AddChild(children, multi->dimensions.items[i], ("dimensions[" + std::to_string(i) + "]").c_str(), depth);
    }
    if (InitArrayInstruction* init = dynamic_cast<InitArrayInstruction*>(node)) {
        AddChild(children, init->newArray, "newArray", depth);
        AddList(children, init->values, "values", depth);
    }
    if (CheckCast* cast = dynamic_cast<CheckCast*>(node))
        AddChild(children, cast->objectref, "objectref", depth);
    if (InstanceOf* instanceOf = dynamic_cast<InstanceOf*>(node))
        AddChild(children, instanceOf->objectref, "objectref", depth);
    if (IfInstruction* ifNode = dynamic_cast<IfInstruction*>(node))
        AddChild(children, ifNode->value, "value", depth);
    if (IfCmp* ifCmp = dynamic_cast<IfCmp*>(node)) {
        AddChild(children, ifCmp->value1, "value1", depth);
        AddChild(children, ifCmp->value2, "value2", depth);
    }
    // Each joined branch is printed as a list member under "branches".
    if (ComplexConditionalBranchInstruction* joined = dynamic_cast<ComplexConditionalBranchInstruction*>(node))
        AddList(children, joined->branches, "branches", depth);
    if (Switch* switchNode = dynamic_cast<Switch*>(node))
        AddChild(children, switchNode->key, "key", depth);
    if (ReturnInstruction* returnNode = dynamic_cast<ReturnInstruction*>(node))
        AddChild(children, returnNode->valueref, "valueref", depth);
    if (AThrow* athrow = dynamic_cast<AThrow*>(node))
        AddChild(children, athrow->value, "value", depth);
    if (MonitorEnter* enter = dynamic_cast<MonitorEnter*>(node))
        AddChild(children, enter->objectref, "objectref", depth);
    if (MonitorExit* exit = dynamic_cast<MonitorExit*>(node))
        AddChild(children, exit->objectref, "objectref", depth);
    if (AssertInstruction* assertNode = dynamic_cast<AssertInstruction*>(node)) {
        AddChild(children, assertNode->test, "test", depth);
        AddChild(children, assertNode->msg, "msg", depth);
    }
}

// Prints the items on the stack and everything under them, depth first,
// without recursion (trees under test may be very deep).
void DumpItems(std::ostringstream& out, std::vector<Item>& stack)
{
    // Cleared and reused for each popped item, so its capacity carries over from one item to the
    // next.
    std::vector<Item> children;
    while (!stack.empty()) {
        // Copied out before pop_back destroys the slot it came from.
        Item item = stack.back();
        stack.pop_back();
        out << std::string(2 * item.depth, ' ');
        if (!item.label.empty())
            out << item.label << ": ";
        children.clear();
        switch (item.kind) {
        case Item::NODE: {
            Instruction* node = static_cast<Instruction*>(const_cast<void*>(item.pointer));
            // A null entry writes its own newline, so continue skips both the child step and the
            // shared newline below.
            if (node == nullptr) {
                out << "null\n";
                continue;
            }
            // Produces lines like "value1: 268 load @4 L7", followed by the operands DescribeNode
            // adds.
            out << node->opcode << ' ' << InstructionDumper::Mnemonic(node->opcode) << " @" << node->offset << " L"
                << node->lineNumber;
            DescribeNode(out, node);
            ChildrenOf(node, item.depth + 1, children);
            break;
        }
        // A catch record has no opcode; its statements become its children, one level deeper.
        case Item::CATCH: {
            const FastCatch* fastCatch = static_cast<const FastCatch*>(item.pointer);
            out << "catch @" << fastCatch->offset << " exceptionOffset=" << fastCatch->exceptionOffset
                << " type=" << fastCatch->exceptionTypeIndex << " others=[";
            for (unsigned int i = 0; i < fastCatch->otherExceptionTypeIndexes.count; i++)
                out << (i > 0 ? "," : "") << fastCatch->otherExceptionTypeIndexes.items[i];
            out << "] slot=" << fastCatch->localVarIndex << " to=" << fastCatch->toOffset;
            AddList(children, fastCatch->instructions, "instructions", item.depth + 1);
            break;
        }
        case Item::PAIR: {
            const FastSwitchPair* pair = static_cast<const FastSwitchPair*>(item.pointer);
            // A pair flagged as default prints "default" in place of a key.
            if (pair->isDefault)
                out << "default";
            else
                out << "case key=" << pair->key;
            out << " @" << pair->offset;
            AddList(children, pair->instructions, "instructions", item.depth + 1);
            break;
        }
        // Stands alone: the finally statements are separate items that ChildrenOf pushed at the
        // same depth.
        case Item::FINALLY_MARK:
            out << "finally";
            break;
        }
        out << '\n';
        // Pushed from last to first so the first child is popped next, which keeps siblings in
        // field order.
        for (size_t i = children.size(); i-- > 0;)
            stack.push_back(children[i]);
    }
}

} // namespace

// Opcodes outside the three ranges, such as 202 to 255, 287 to 300 and anything above 321, give
// "?".
std::string InstructionDumper::Mnemonic(unsigned short opcode)
{
    if (opcode <= 201)
        return jvmMnemonics[opcode];
    if (opcode >= 256 && opcode <= 286)
        return ownMnemonics[opcode - 256];
    if (opcode >= 301 && opcode <= 321)
        return statementMnemonics[opcode - 301];
    return "?";
}

// The root has no label and depth 0.
std::string InstructionDumper::Dump(Instruction* node)
{
    std::ostringstream out;
    std::vector<Item> stack;
    stack.push_back({Item::NODE, node, "", 0});
    DumpItems(out, stack);
    return out.str();
}

std::string InstructionDumper::Dump(const PtrList<Instruction>& statements)
{
    std::ostringstream out;
    std::vector<Item> stack;
    // Walked from last to first so that statement [0] ends up on top and prints first.
    for (unsigned int i = statements.count; i-- > 0;)
        stack.push_back({Item::NODE, statements.items[i], "[" + std::to_string(i) + "]", 0});
    DumpItems(out, stack);
    return out.str();
}
