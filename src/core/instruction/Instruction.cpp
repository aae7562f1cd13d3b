#include "core/instruction/Instruction.h"

#include <new>

namespace {

// Nodes waiting to be deleted by the outermost DeleteTree of this thread, in
// the order they were handed over (`next` is the first one not yet deleted).
struct PendingDeletions {
    List<Instruction*> nodes;
    unsigned int next = 0;
};

thread_local PendingDeletions* pending = nullptr;

} // namespace

void Instruction::DeleteTree(Instruction* node)
{
    if (node == nullptr)
        return;

    if (pending != nullptr) {
        // Inside a node's destructor: queue the child, the outermost call
        // deletes it once the current destructor has returned.
        try {
            pending->nodes.Add(node);
        } catch (const std::bad_alloc&) {
            // No memory for the queue: fall back to one level of recursion.
            delete node;
        }
        return;
    }

    PendingDeletions queue;
    pending = &queue;
    delete node;
    while (queue.next < queue.nodes.count) {
        Instruction* next = queue.nodes.items[queue.next++];
        if (queue.next == queue.nodes.count) {
            // Everything before has been deleted: reuse the storage.
            queue.next = 0;
            queue.nodes.count = 0;
        }
        delete next;
    }
    pending = nullptr;
}

void Instruction::DeleteAll(PtrList<Instruction>& list)
{
    while (list.count > 0) {
        unsigned int last = list.count - 1;
        Instruction* element = list.items[last];
        list.items[last] = nullptr;
        list.count = last;
        DeleteTree(element);
    }
}

void Instruction::DeleteAll(PtrArray<Instruction>& array)
{
    for (unsigned int i = array.size; i-- > 0;) {
        Instruction* element = array.items[i];
        array.items[i] = nullptr;
        DeleteTree(element);
    }
}
