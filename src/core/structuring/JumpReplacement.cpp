// The jumps left after the structuring turned into the statements that say
// where they go: break, continue, return and labelled break.
#include "core/structuring/Structuring.h"

#include <memory>

#include "core/classfile/Method.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/JumpIndex.h"

using namespace JumpIndex;

// goto B (B the break target)            -> break;
// goto R (R leads to the final return)   -> return;
// goto C (C in the continue interval)    -> continue;
// goto X, if (c) goto X (anything else)  -> break X; if (c) break X;
void Structuring::ReplaceJumps(Method* method, PtrList<Instruction>& list, LabelMap* labels, const ListContext& where)
{
    // Only the goto case at 31–34 leaves a null in the list, and the null check below skips such
    // entries.
    CompactOnExit<Instruction> compact(list);
    for (unsigned int i = 0; i < list.count; i++) {
        Instruction* statement = list.items[i];
        if (statement == nullptr)
            continue;
        if (IsGoto(statement)) {
            long long target = TargetOf(statement);
            Instruction* replacement;
            if (where.Continues(target)) {
                // A continue that is the list's last statement, where the list ends at the loop
                // end, would only repeat the fall-through, so the goto is dropped and freed.
                if (where.EndsAtLoopEnd() && i + 1 == list.count) {
                    list.items[i] = nullptr;
                    delete statement;
                    continue;
                }
                // The continue test comes first, so a target in the continue interval becomes
                // continue even if its goto chain also reaches the break offset.
                replacement = new FastInstruction(Opcodes::CONTINUE, statement->offset, statement->lineNumber,
                                                  nullptr);
            } else if (IsGotoChainTo(method, where.breakOffset, ToOffset(target))) {
                // The break test chains from the break offset to the target, while the return test
                // below chains from the target to the return offset.
                replacement =
                    new FastInstruction(Opcodes::BREAK, statement->offset, statement->lineNumber, nullptr);
            } else if (IsGotoChainTo(method, ToOffset(target), where.returnOffset)) {
                replacement = new Return(Opcodes::RETURN, statement->offset, statement->lineNumber);
            } else {
                // Labelled breaks record their target in the label map; AddLabels later reads
                // those values and wraps a statement with each label.
                int label = ToOffset(target);
                labels->Put(label, label);
                // The goto is not freed here: it stays inside the BREAKLABEL node, which later
                // passes read for its target.
                list.items[i] = new FastInstruction(Opcodes::BREAKLABEL, statement->offset,
                                                    statement->lineNumber, statement);
                continue;
            }
            list.items[i] = replacement;
            // The new CONTINUE, BREAK or RETURN node holds no pointer to the goto, so it is
            // deleted.
            delete statement;
        } else if (IsConditionalJump(statement)) {
            long long target = TargetOf(statement);
            unsigned short kind;
            if (where.Continues(target)) {
                kind = Opcodes::IFCONTINUE;
            } else if (IsGotoChainTo(method, where.breakOffset, ToOffset(target))) {
                kind = Opcodes::IFBREAK;
            } else if (IsGotoChainTo(method, ToOffset(target), where.returnOffset)) {
                // if (c) return;
                std::unique_ptr<Instruction> exit(new Return(Opcodes::RETURN, statement->offset, 0));
                // The conditional jump becomes the IFTHEN node's test, and the body holds only the
                // return.
                FastTestList* node = new FastTestList(Opcodes::IFTHEN, statement->offset, statement->lineNumber,
                                                      BranchFrom(statement->offset, target), statement);
                node->instructions.Add(exit.release());
                list.items[i] = node;
                continue;
            } else {
                int label = ToOffset(target);
                labels->Put(label, label);
                kind = Opcodes::IFBREAKLABEL;
            }
            // Unlike the goto case, the conditional jump stays as the node's instruction, since it
            // carries the condition.
            list.items[i] = new FastInstruction(kind, statement->offset, statement->lineNumber, statement);
        }
    }
}
