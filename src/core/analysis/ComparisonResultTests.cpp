// Tests of the result of lcmp, fcmpl, fcmpg, dcmpl and dcmpg against zero.
#include "core/analysis/ClassAnalysis.h"

#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"

namespace {

bool IsOrdering(unsigned char cmp)
{
    return cmp == CMP_LT || cmp == CMP_GT || cmp == CMP_LE || cmp == CMP_GE;
}

// Whether `r cmp 0` holds.
bool Holds(int r, unsigned char cmp)
{
    switch (cmp) {
    case CMP_EQ:
        return r == 0;
    case CMP_LT:
        return r < 0;
    case CMP_GT:
        return r > 0;
    case CMP_LE:
        return r <= 0;
    case CMP_GE:
        return r >= 0;
    default:
        return r != 0;
    }
}

// The test that replaces `if (compare(a, b) cmp 0)` for the compare opcode,
// or null when the opcode is none of the five compares.
//
// For floats and doubles an ordering test must keep what it does on NaN,
// where the compare gives -1 (fcmpl, dcmpl) or +1 (fcmpg, dcmpg). When the
// jump is taken on NaN the test becomes !(a inverse b), true on NaN;
// otherwise (a cmp b) != false, false on NaN. Written under an IF, both stay
// exact when the condition is later inverted, which a bare IFCMP would not.
Instruction* NewTest(IfInstruction* test, BinaryOperatorInstruction* compare, unsigned int compareOpcode)
{
    unsigned char cmp = test->cmp;
    Instruction* a = compare->value1;
    Instruction* b = compare->value2;
    bool floating = compareOpcode >= Opcodes::FCMPL && compareOpcode <= Opcodes::DCMPG;
    if (compareOpcode != Opcodes::LCMP && !floating)
        return nullptr;
    if (!floating || !IsOrdering(cmp))
        return new IfCmp(Opcodes::IFCMP, test->offset, test->lineNumber, test->branch, cmp, a, b);
    int onNaN = (compareOpcode == Opcodes::FCMPL || compareOpcode == Opcodes::DCMPL) ? -1 : 1;
    if (Holds(onNaN, cmp)) {
        IfCmp* inner = new IfCmp(Opcodes::IFCMP, test->offset, test->lineNumber, test->branch,
                                 Comparison::InvertCode(cmp), a, b);
        return new IfInstruction(Opcodes::IF, test->offset, test->lineNumber, test->branch, CMP_EQ, inner);
    }
    IfCmp* inner = new IfCmp(Opcodes::IFCMP, test->offset, test->lineNumber, test->branch, cmp, a, b);
    return new IfInstruction(Opcodes::IF, test->offset, test->lineNumber, test->branch, CMP_NE, inner);
}

} // namespace

// if (lcmp(a, b) cmp 0)          -> if (a cmp b)
// if (fcmpl(a, b) < 0)           -> if (!(a >= b))   (taken on NaN)
// if (fcmpl(a, b) > 0)           -> if (a > b)       (not taken on NaN)
void ClassAnalysis::ReplaceComparisonResultTests(Method* method, PtrList<Instruction>& statements)
{
    const AttributeCode::Code* code = method != nullptr ? method->code : nullptr;
    for (unsigned int i = statements.count; i-- > 0;) {
        Instruction* statement = statements.items[i];
        if (statement == nullptr || statement->opcode != Opcodes::IF)
            continue;
        IfInstruction* test = As<IfInstruction>(statement);
        unsigned char cmp = test->cmp;
        if (cmp == 3 || cmp == 4 || cmp > CMP_NE)
            continue;
        Instruction* value = test->value;
        if (value == nullptr || value->opcode != Opcodes::BINARYOPERATOR)
            continue;
        BinaryOperatorInstruction* compare = As<BinaryOperatorInstruction>(value);
        if (compare->operator_ != wxT("<"))
            continue;
        // The compare opcode sits at the operator's offset; without it the
        // statement is left as it is rather than guessed at.
        if (code == nullptr || compare->offset < 0 || static_cast<unsigned int>(compare->offset) >= code->size)
            continue;
        Instruction* replacement = NewTest(test, compare, code->items[compare->offset]);
        if (replacement == nullptr)
            continue;
        compare->value1 = nullptr;
        compare->value2 = nullptr;
        statements.items[i] = replacement;
        Instruction::DeleteTree(statement);
    }
}
