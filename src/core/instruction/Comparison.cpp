/*
 * Gives the operator text of comparison codes and negates conditions in place. Comparison codes
 * flip by 7 - c and logical operators by 2 - op, and joined conditions and conditional expressions
 * are entered through an explicit work list.
 */
#include "core/instruction/Comparison.h"

#include "core/instruction/As.h"
#include "core/instruction/ConditionalBranchInstruction.h"
#include "core/instruction/Opcodes.h"
#include "core/instruction/TernaryOperator.h"
#include "core/util/StringConstants.h"

const wxString& Comparison::GetOperator(unsigned char cmp)
{
    // The index is the code, so texts[c] and texts[7 - c] are inverse operators: "<" at 1 pairs
    // with ">=" at 6, and "" at 3 with "!" at 4.
    static const wxString texts[8] = {
        wxT("=="), wxT("<"), wxT(">"), wxT(""), wxT("!"), wxT("<="), wxT(">="), wxT("!="),
    };
    // A code of 8 or more, such as 9, gets the shared empty text instead of reading past the
    // table.
    if (cmp >= 8)
        return StringConstants::EMPTY;
    return texts[cmp];
}

void Comparison::InvertCondition(Instruction* condition)
{
    // Members are independent of each other, so a work list visits them in
    // any order without recursion.
    List<Instruction*> work;
    if (condition != nullptr)
        work.Add(condition);
    while (work.count > 0) {
        Instruction* node = work.Remove(work.count - 1);
        switch (node->opcode) {
        case Opcodes::IF:
        case Opcodes::IFCMP:
        case Opcodes::IFXNULL: {
            ConditionalBranchInstruction* branch = As<ConditionalBranchInstruction>(node);
            // For example CMP_LT (1) becomes CMP_GE (6), since a < b fails exactly when a >= b
            // holds.
            branch->cmp = InvertCode(branch->cmp);
            break;
        }
        case Opcodes::COMPLEXCONDITIONALBRANCH: {
            ComplexConditionalBranchInstruction* joined = As<ComplexConditionalBranchInstruction>(node);
            // By De Morgan, !(x && y) is !x || !y, so the operator flips and every non-null member
            // is queued to be negated in turn.
            joined->cmp = InvertLogicalOperator(joined->cmp);
            for (unsigned int i = joined->branches.count; i-- > 0;) {
                if (joined->branches.items[i] != nullptr)
                    work.Add(joined->branches.items[i]);
            }
            break;
        }
        case Opcodes::TERNARYOPERATOR: {
            TernaryOperator* ternary = As<TernaryOperator>(node);
            // Negating t ? b : c gives t ? !b : !c, so only the two values are queued and the test
            // is kept.
            if (ternary->value1 != nullptr)
                work.Add(ternary->value1);
            if (ternary->value2 != nullptr)
                work.Add(ternary->value2);
            break;
        }
        // Any other node, such as a plain boolean expression, is left unchanged.
        default:
            break;
        }
    }
}
