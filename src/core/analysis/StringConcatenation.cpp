// String concatenation compiled as StringBuilder or StringBuffer chains.
#include "core/analysis/ClassAnalysis.h"

#include <vector>

#include "core/classfile/ConstantPool.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/SignatureRules.h"
#include "core/util/StringConstants.h"

namespace {

// The concatenation a toString() call ends, or null; on a match the call
// is deleted and the result takes its place.
Instruction* MatchStringConcatenation(ConstantPool* constants, LocalVariables* localVariables,
                                      Instruction* node);
Instruction* BuildConcatenationOperand(ConstantPool* constants, LocalVariables* localVariables,
                                       Instruction* node, unsigned int builderClassIndex);

// Priority of the + of a concatenation.
const unsigned char CONCATENATION_PRIORITY = 4;

// Whether the call's Methodref has that class and that name, both given by
// the pool's cached indexes (0, a name the pool lacks, matches nothing).
bool HasClassAndName(ConstantPool& pool, unsigned int methodIndex, unsigned int classIndex, unsigned int nameIndex)
{
    if (classIndex == 0 || nameIndex == 0)
        return false;
    ConstantMethodref* method = pool.GetConstantMethodref(methodIndex);
    return method->classIndex == classIndex && pool.GetConstantNameAndType(method->nameAndTypeIndex)->nameIndex == nameIndex;
}

// The parameter descriptor of a call that takes exactly one argument and
// is given one; empty otherwise.
wxString SingleParameter(ConstantPool& pool, InvokeInstruction* call)
{
    if (call->args.count != 1 || call->args.items[0] == nullptr)
        return wxString();
    wxArrayString* parameters = call->GetParameterSignatures(&pool);
    if (parameters == nullptr || parameters->GetCount() != 1)
        return wxString();
    return (*parameters)[0];
}

// One operand of a chain: where its expression sits in the old chain, the
// parameter type it was passed as, and the call whose line and offset the
// + that joins it takes.
struct Operand {
    Instruction** slot;
    wxString parameter;
    Instruction* place;
};

// The builder's first operand, given to its constructor: a String constant,
// or String.valueOf(x), which stands for x. Anything else (a capacity, a
// String variable that may be null) is no concatenation.
bool ReadConstructorOperand(ConstantPool& pool, InvokeNew* creation, std::vector<Operand>& operands)
{
    if (creation->args.count == 0)
        return true;
    if (SingleParameter(pool, creation) != StringConstants::DESCRIPTOR_JAVA_LANG_STRING)
        return false;
    Instruction*& first = creation->args.items[0];
    if (first->opcode == Opcodes::LDC) {
        if (pool.GetTag(As<Ldc>(first)->index) != Constant::TAG_STRING)
            return false;
        operands.push_back(Operand{&first, StringConstants::DESCRIPTOR_JAVA_LANG_STRING, creation});
        return true;
    }
    if (first->opcode != Opcodes::INVOKESTATIC)
        return false;
    Invokestatic* valueOf = As<Invokestatic>(first);
    if (!HasClassAndName(pool, valueOf->index, pool.stringClassIndex, pool.valueOfIndex))
        return false;
    wxString parameter = SingleParameter(pool, valueOf);
    if (parameter.empty())
        return false;
    // valueOf(char[]) makes a String of the characters, as x + "" would
    // not: the call stays as the operand.
    if (parameter == wxT("[C"))
        operands.push_back(Operand{&first, StringConstants::DESCRIPTOR_JAVA_LANG_STRING, creation});
    else
        operands.push_back(Operand{&valueOf->args.items[0], parameter, creation});
    return true;
}

// The operands of the builder chain below a toString() call, in source
// order; false (and nothing changed) when the chain is no concatenation.
bool ReadChain(ConstantPool& pool, Instruction* node, unsigned int builder, std::vector<Operand>& operands)
{
    std::vector<Operand> appended;
    Instruction* current = node;
    while (current != nullptr && current->opcode == Opcodes::INVOKEVIRTUAL) {
        Invokevirtual* append = As<Invokevirtual>(current);
        if (!HasClassAndName(pool, append->index, builder, pool.appendIndex))
            return false;
        wxString parameter = SingleParameter(pool, append);
        // append(char[]) adds the characters, where + adds the array's name.
        if (parameter.empty() || parameter == wxT("[C"))
            return false;
        appended.push_back(Operand{&append->args.items[0], parameter, append});
        current = append->objectref;
    }
    if (current == nullptr || current->opcode != Opcodes::INVOKENEW)
        return false;
    InvokeNew* creation = As<InvokeNew>(current);
    if (pool.GetConstantMethodref(creation->index)->classIndex != builder)
        return false;
    if (!ReadConstructorOperand(pool, creation, operands))
        return false;
    operands.insert(operands.end(), appended.rbegin(), appended.rend());
    return !operands.empty();
}

bool IsStringOperand(ConstantPool& pool, LocalVariables* localVariables, const Operand& operand)
{
    Instruction* expression = *operand.slot;
    // A bare null is no String to the compiler: null + 1 does not compile.
    if (expression->opcode == Opcodes::ACONST_NULL)
        return false;
    return operand.parameter == StringConstants::DESCRIPTOR_JAVA_LANG_STRING ||
           expression->GetReturnedSignature(&pool, localVariables) == StringConstants::DESCRIPTOR_JAVA_LANG_STRING;
}

// How an operand is typed as it was passed: an int constant given as a char
// or a boolean is that char or boolean; a char given as an int is cast.
enum Retyping { KEEP, AS_CHAR, AS_BOOLEAN, CAST_TO_INT, NOT_A_VALUE };

Retyping RetypingOf(ConstantPool& pool, LocalVariables* localVariables, const Operand& operand)
{
    Instruction* expression = *operand.slot;
    if (SignatureRules::IsIntConstant(expression->opcode)) {
        int value = As<IConst>(expression)->value;
        if (operand.parameter == StringConstants::SIGNATURE_C)
            return value >= 0 && value <= 0xFFFF ? AS_CHAR : NOT_A_VALUE;
        if (operand.parameter == StringConstants::SIGNATURE_Z)
            return value == 0 || value == 1 ? AS_BOOLEAN : NOT_A_VALUE;
        return KEEP;
    }
    if (operand.parameter == StringConstants::SIGNATURE_I &&
        expression->GetReturnedSignature(&pool, localVariables) == StringConstants::SIGNATURE_C)
        return CAST_TO_INT;
    return KEEP;
}

// Takes the operand's expression out of the old chain, typed as it was
// passed.
Instruction* TakeOperand(const Operand& operand, Retyping retyping)
{
    Instruction* expression = *operand.slot;
    *operand.slot = nullptr;
    switch (retyping) {
    case AS_CHAR:
        As<IConst>(expression)->signature = StringConstants::SIGNATURE_C;
        return expression;
    case AS_BOOLEAN:
        As<IConst>(expression)->signature = StringConstants::SIGNATURE_Z;
        return expression;
    case CAST_TO_INT:
        return new ConvertInstruction(Opcodes::CONVERT, expression->offset, expression->lineNumber, expression,
                                      StringConstants::SIGNATURE_I);
    default:
        return expression;
    }
}

BinaryOperatorInstruction* NewConcatenation(Instruction* place, Instruction* left, Instruction* right)
{
    return new BinaryOperatorInstruction(place->offset, place->lineNumber, CONCATENATION_PRIORITY,
                                         StringConstants::DESCRIPTOR_JAVA_LANG_STRING, wxT("+"), left, right);
}

// Whether the concatenation walk descends into a node's children.
bool IsEntered(unsigned short opcode)
{
    switch (opcode) {
    case Opcodes::ISTORE:
    case Opcodes::ASTORE:
    case Opcodes::STORE:
    case Opcodes::AASTORE:
    case Opcodes::ARRAYSTORE:
    case Opcodes::ARRAYLOAD:
    case Opcodes::ARRAYLENGTH:
    case Opcodes::POP:
    case Opcodes::ATHROW:
    case Opcodes::TABLESWITCH:
    case Opcodes::LOOKUPSWITCH:
    case Opcodes::PUTSTATIC:
    case Opcodes::GETFIELD:
    case Opcodes::CHECKCAST:
    case Opcodes::INSTANCEOF:
    case Opcodes::PUTFIELD:
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKESPECIAL:
    case Opcodes::INVOKEINTERFACE:
    case Opcodes::INVOKESTATIC:
    case Opcodes::INVOKENEW:
    case Opcodes::NEWARRAY:
    case Opcodes::ANEWARRAY:
    case Opcodes::MONITORENTER:
    case Opcodes::MONITOREXIT:
    case Opcodes::DUPSTORE:
    case Opcodes::TERNARYOPSTORE:
    case Opcodes::MULTIANEWARRAY:
    case Opcodes::IF:
    case Opcodes::IFXNULL:
    case Opcodes::UNARYOPERATOR:
    case Opcodes::VALUERETURN:
    case Opcodes::CONVERT:
    case Opcodes::WIDENINGCONVERT:
    case Opcodes::IFCMP:
    case Opcodes::ASSIGNMENT:
    case Opcodes::BINARYOPERATOR:
    case Opcodes::TERNARYOPERATOR:
    case Opcodes::INITARRAY:
    case Opcodes::NEWINITARRAY:
    case Opcodes::COMPLEXCONDITIONALBRANCH:
    case Opcodes::ASSERT:
        return true;
    default:
        return false;
    }
}

// The value of a pop or a throw and the members of a joined condition are
// descended into without being replaced themselves.
bool IsTestedUnder(unsigned short parentOpcode)
{
    return parentOpcode != Opcodes::POP && parentOpcode != Opcodes::ATHROW &&
           parentOpcode != Opcodes::COMPLEXCONDITIONALBRANCH;
}

} // namespace

// A builder chain ended by toString() in any operand of the tree:
//   new StringBuilder().append(a).append(b).toString()  (or StringBuffer)
// becomes a + b, a BINARYOPERATOR "+" per append. The node handed in is not
// replaced itself, and a replacement is not entered.
void ClassAnalysis::ReconstructStringConcatenation(ConstantPool* constants, LocalVariables* localVariables,
                                                   Instruction* node)
{
    if (constants == nullptr || node == nullptr)
        return;
    TreeWalk walk(node);
    TreeWalk::Entry entry;
    while (walk.Pop(entry)) {
        Instruction* current = *entry.slot;
        if (current == nullptr)
            continue;
        if (entry.parent != nullptr && IsTestedUnder(entry.parent->opcode)) {
            Instruction* replacement = MatchStringConcatenation(constants, localVariables, current);
            if (replacement != nullptr) {
                *entry.slot = replacement;
                continue;
            }
        }
        if (!IsEntered(current->opcode))
            continue;
        // The test of a conditional expression is not looked at.
        auto accept = [current](const ChildSlot& slot) {
            return current->opcode != Opcodes::TERNARYOPERATOR || slot.role != ROLE_TEST;
        };
        walk.PushChildren(entry, accept);
    }
}

void ClassAnalysis::ReconstructStringConcatenationInList(ConstantPool* constants, LocalVariables* localVariables,
                                                         PtrList<Instruction>& list)
{
    for (unsigned int i = list.count; i-- > 0;) {
        Instruction* element = list.items[i];
        Instruction* replacement = MatchStringConcatenation(constants, localVariables, element);
        if (replacement != nullptr)
            list.items[i] = replacement;
        else
            ReconstructStringConcatenation(constants, localVariables, element);
    }
}

namespace {

Instruction* MatchStringConcatenation(ConstantPool* constants, LocalVariables* localVariables,
                                      Instruction* node)
{
    if (constants == nullptr || node == nullptr || node->opcode != Opcodes::INVOKEVIRTUAL)
        return nullptr;
    Invokevirtual* toString = As<Invokevirtual>(node);
    if (toString->args.count != 0)
        return nullptr;
    unsigned int builder = constants->stringBuilderClassIndex;
    if (!HasClassAndName(*constants, toString->index, builder, constants->toStringIndex)) {
        builder = constants->stringBufferClassIndex;
        if (!HasClassAndName(*constants, toString->index, builder, constants->toStringIndex))
            return nullptr;
    }
    Instruction* result = BuildConcatenationOperand(constants, localVariables, toString->objectref, builder);
    if (result == nullptr)
        return nullptr;
    // The chain is gone from the call; the operands have moved into the result.
    Instruction::DeleteTree(toString->objectref);
    toString->objectref = nullptr;
    // The whole expression ends where the toString() call ended.
    result->offset = toString->offset;
    Instruction::DeleteTree(toString);
    return result;
}

// The operands of the chain joined by +, in source order; null, with
// nothing changed, when the chain is no concatenation or has no operand.
// On success the operands have left the chain, which the caller deletes.
// When neither of the first two operands is a String, or there is only
// one, the sum starts with "" so that it stays a String concatenation.
Instruction* BuildConcatenationOperand(ConstantPool* constants, LocalVariables* localVariables,
                                       Instruction* node, unsigned int builderClassIndex)
{
    if (constants == nullptr || builderClassIndex == 0)
        return nullptr;
    ConstantPool& pool = *constants;
    std::vector<Operand> operands;
    if (!ReadChain(pool, node, builderClassIndex, operands))
        return nullptr;
    std::vector<Retyping> retypings;
    for (const Operand& operand : operands) {
        retypings.push_back(RetypingOf(pool, localVariables, operand));
        if (retypings.back() == NOT_A_VALUE)
            return nullptr;
    }
    bool startsWithString = operands.size() > 1 && (IsStringOperand(pool, localVariables, operands[0]) ||
                                                     IsStringOperand(pool, localVariables, operands[1]));
    Instruction* sum = TakeOperand(operands[0], retypings[0]);
    if (!startsWithString) {
        Instruction* place = operands[0].place;
        unsigned int empty = pool.AddConstantString(pool.AddConstantUtf8(wxString()));
        sum = NewConcatenation(place, new Ldc(Opcodes::LDC, place->offset, place->lineNumber, empty), sum);
    }
    for (size_t i = 1; i < operands.size(); i++)
        sum = NewConcatenation(operands[i].place, sum, TakeOperand(operands[i], retypings[i]));
    return sum;
}

} // namespace
