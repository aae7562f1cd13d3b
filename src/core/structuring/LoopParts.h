#ifndef ZQ_CORE_STRUCTURING_LOOPPARTS_H
#define ZQ_CORE_STRUCTURING_LOOPPARTS_H

#include <memory>

#include "core/instruction/Instruction.h"
#include "core/util/List.h"

class ClassFile;
class Method;

// Helpers shared by the loop builders and the for builders.
namespace LoopParts {

struct TreeDeleter {
    void operator()(Instruction* node) const { Instruction::DeleteTree(node); }
};

// A statement taken out of a list and not yet placed anywhere: deleted with
// its tree when the builder leaves early.
typedef std::unique_ptr<Instruction, TreeDeleter> Held;

// Adds every statement list that the structured statement holds.
void AddBodies(Instruction* statement, List<PtrList<Instruction>*>& work);

// Keeps the continue interval on a loop (nothing for other statements).
void SetContinueOf(Instruction* loop, int low, int high);

// Whether a jump to the target leaves the loop whose exit
// Structuring::FindLoopExit gave: the exit itself or the end of a goto chain
// from it.
bool IsLoopExit(Method* method, int exit, long long target);

// The for builders: the init stays at `initIndex` and is replaced there by
// the FOR or FOREACH; test, inc and body are handed over.
unsigned int BuildForWithoutIncrement(ClassFile* classFile, Method* method, PtrList<Instruction>& list,
                                      unsigned int initIndex, Instruction* test, PtrList<Instruction>& body,
                                      int exitOffset);
unsigned int BuildForWithIncrement(ClassFile* classFile, Method* method, PtrList<Instruction>& list,
                                   unsigned int initIndex, Instruction* test, Instruction* inc,
                                   PtrList<Instruction>& body, int exitOffset);

} // namespace LoopParts

#endif
