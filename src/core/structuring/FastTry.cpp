/*
 * Destructors for a try and its catches, and the swap of a try's finally list, a heap list that is
 * null without a finally block.
 */
#include "core/structuring/FastTry.h"

#include <memory>

FastCatch::~FastCatch()
{
    Instruction::DeleteAll(instructions);
}

FastTry::~FastTry()
{
    Instruction::DeleteAll(resources);
    if (finallyInstructions != nullptr) {
        Instruction::DeleteAll(*finallyInstructions);
        delete finallyInstructions;
        finallyInstructions = nullptr;
    }
    // Each catch releases its body through the deletion work list.
    catches.Clear();
}

void FastTry::SetFinallyInstructions(PtrList<Instruction>& list)
{
    if (&list == finallyInstructions)
        return;
    // The statements move into the new list before the old one is released, so finallyInstructions
    // never points at freed storage.
    std::unique_ptr<PtrList<Instruction>> replacement(new PtrList<Instruction>(list.count));
    list.MoveAllTo(*replacement);
    PtrList<Instruction>* previous = finallyInstructions;
    finallyInstructions = replacement.release();
    if (previous != nullptr) {
        Instruction::DeleteAll(*previous);
        delete previous;
    }
}
