// The compilers' finally machinery taken out of a try statement just built:
// the copies of the finally code before every exit, the jumps that leave the
// try and catch blocks, the subroutine calls and returns of jsr/ret code and
// the stores of the caught exception and of the return address.
#include "core/structuring/Structuring.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "core/classfile/LocalVariables.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/FastCompareInstructionVisitor.h"
#include "core/instruction/InstructionListUtil.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastCodeException.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastTry.h"
#include "core/structuring/StatementPredicates.h"
#include "core/util/Exception.h"
#include "core/structuring/FinallyParts.h"
#include "core/structuring/JumpIndex.h"

namespace {

// Removes the exact copy of the finally list before every exit of the list
// that leaves [fromOffset, afterOffset), in nested try and synchronized
// bodies too, on the list's own statements, without temporaries. A copy of
// an enclosing try's finally code (a catch-all handler of `enclosing`) may
// stand between.
void RemoveStatementsBeforeReturns(PtrList<Instruction>& list, PtrList<Instruction>& finallyList,
                                   int fromOffset, int afterOffset, PtrList<Instruction>* enclosing,
                                   const List<int>* finallyRanges = nullptr);

[[noreturn]] void ThrowUnexpected()
{
    throw new Exception(wxT("Unexpected instruction"));
}

using StatementPredicates::Is;
using StatementPredicates::IsSlotAccess;
using StatementPredicates::TargetOf;

void Retarget(Instruction* jump, int target)
{
    BranchInstruction* branch = As<BranchInstruction>(jump);
    branch->branch = static_cast<int>(static_cast<long long>(target) - branch->offset);
}

// Takes the statement at the index out of the list and deletes it.
void DeleteAt(PtrList<Instruction>& list, unsigned int index)
{
    Instruction::DeleteTree(list.Remove(index));
}

void DeleteLast(PtrList<Instruction>& list)
{
    if (list.count == 0)
        ThrowIndexOutOfBounds();
    DeleteAt(list, list.count - 1);
}

// Deletes `count` statements that end before `end`.
void DeleteBefore(PtrList<Instruction>& list, unsigned int end, unsigned int count)
{
    for (unsigned int k = 0; k < count; k++)
        DeleteAt(list, end - 1 - k);
}

// Deletes `count` statements that end before `end` and leaves their slots
// null: a walk from the end removes many runs this way and closes the gaps
// once (Compact) instead of moving the rest of the list each time.
void NullBefore(PtrList<Instruction>& list, unsigned int end, unsigned int count)
{
    for (unsigned int k = end - count; k < end; k++) {
        Instruction::DeleteTree(list.items[k]);
        list.items[k] = nullptr;
    }
}

// The value a store or pop keeps; null for any other statement.
Instruction* StoredValue(Instruction* statement)
{
    if (Is(statement, Opcodes::ASTORE) || Is(statement, Opcodes::STORE) || Is(statement, Opcodes::ISTORE))
        return As<StoreInstruction>(statement)->valueref;
    if (Is(statement, Opcodes::POP))
        return As<Pop>(statement)->objectref;
    return nullptr;
}

using StatementPredicates::IsExceptionStore;

// astore of the return address: a subroutine's first statement.
bool IsReturnAddressStore(Instruction* statement)
{
    return Is(statement, Opcodes::ASTORE) && Is(StoredValue(statement), Opcodes::RETURNADDRESSLOAD);
}

// throw of the local variable in `slot`: a handler's rethrow. The local
// typing may have cast the caught value (`throw (Throwable) t` for a slot
// typed Object): the rethrow of the handler's own value is the rethrow,
// cast or not.
bool IsRethrowOf(Instruction* statement, unsigned int slot)
{
    return Is(statement, Opcodes::ATHROW) && StatementPredicates::IsALoadOf(As<AThrow>(statement)->value, slot);
}

// monitorexit (lock); athrow: ecj's catch-all of a synchronized block, which
// rethrows the exception it catches straight from the stack; the handler
// starts at the lock's load.
bool IsMonitorHandler(Instruction* exit, Instruction* rethrow)
{
    if (!Is(exit, Opcodes::MONITOREXIT) || !Is(rethrow, Opcodes::ATHROW))
        return false;
    Instruction* lock = As<MonitorExit>(exit)->objectref;
    Instruction* thrown = As<AThrow>(rethrow)->value;
    return Is(lock, Opcodes::ALOAD) && Is(thrown, Opcodes::EXCEPTIONLOAD) &&
           As<ExceptionLoad>(thrown)->signatureIndex == 0 && thrown->offset == lock->offset;
}

// Removes the statement at the index when it is of the kind the layout
// places there; anything else is source code, and the method fails.
template <typename Check>
void DeleteExpected(PtrList<Instruction>& list, unsigned int index, Check check)
{
    if (!check(list.Get(index)))
        ThrowUnexpected();
    DeleteAt(list, index);
}

void DeleteFirstExceptionStore(PtrList<Instruction>& list)
{
    DeleteExpected(list, 0, IsExceptionStore);
}

bool IsJsr(Instruction* statement)
{
    return Is(statement, Opcodes::JSR);
}

bool IsRet(Instruction* statement)
{
    return Is(statement, Opcodes::RET);
}

// A store and a following load of the same slot, of one of the three
// kinds (int, reference, or the generic pair).
bool IsTemporaryPair(Instruction* store, Instruction* load)
{
    if (store == nullptr || load == nullptr)
        return false;
    bool kinds = (store->opcode == Opcodes::ISTORE && load->opcode == Opcodes::ILOAD) ||
                 (store->opcode == Opcodes::ASTORE && load->opcode == Opcodes::ALOAD) ||
                 (store->opcode == Opcodes::STORE && load->opcode == Opcodes::LOAD);
    return kinds && As<StoreInstruction>(store)->index == As<LoadInstruction>(load)->index;
}

// The duplicated-value stores in list[from, from + count), at any depth.
std::set<DupStore*> DupStoresIn(PtrList<Instruction>& list, unsigned int from, unsigned int count)
{
    std::set<DupStore*> stores;
    for (unsigned int i = from; i < from + count && i < list.count; i++) {
        TreeWalk walk(list.items[i]);
        TreeWalk::Entry node;
        while (walk.Pop(node)) {
            Instruction* current = *node.slot;
            if (current == nullptr)
                continue;
            if (current->opcode == Opcodes::DUPSTORE)
                stores.insert(As<DupStore>(current));
            walk.PushChildren(node);
        }
    }
    return stores;
}

// The operation that `statement` stores back into the variable its left
// operand reads: a local (`x = x op v`) or a static field; null for any
// other statement, and for a store whose target has a receiver or index to
// evaluate.
BinaryOperatorInstruction* StoredOperation(Instruction* statement)
{
    Instruction* value;
    unsigned short read;
    unsigned int index;
    switch (statement->opcode) {
    case Opcodes::ISTORE:
    case Opcodes::STORE:
        value = As<StoreInstruction>(statement)->valueref;
        read = statement->opcode == Opcodes::ISTORE ? Opcodes::ILOAD : Opcodes::LOAD;
        index = As<StoreInstruction>(statement)->index;
        break;
    case Opcodes::PUTSTATIC:
        value = As<PutStatic>(statement)->valueref;
        read = Opcodes::GETSTATIC;
        index = As<PutStatic>(statement)->index;
        break;
    default:
        return nullptr;
    }
    if (value == nullptr || value->opcode != Opcodes::BINARYOPERATOR)
        return nullptr;
    BinaryOperatorInstruction* operation = As<BinaryOperatorInstruction>(value);
    Instruction* left = operation->value1;
    if (left == nullptr || operation->value2 == nullptr || left->opcode != read)
        return nullptr;
    unsigned int leftIndex =
        read == Opcodes::GETSTATIC ? As<GetStatic>(left)->index : As<LoadInstruction>(left)->index;
    return leftIndex == index ? operation : nullptr;
}

// The exact comparison of a copy with the finally code, where each copy
// keeps its own temporaries of duplicated values (the array and index of
// `a[i]++`, folded only once the try is built): a temporary that the copy
// stores stands for one that the finally code stores, paired one to one
// over the whole comparison; a temporary stored outside either side is the
// same object on both.
class CopyCompare : public FastCompareInstructionVisitor {
public:
    // The copy list[start, start + count) against the finally code
    // finallyList[finallyStart, finallyStart + count).
    CopyCompare(PtrList<Instruction>& list, unsigned int start, PtrList<Instruction>& finallyList,
                unsigned int finallyStart, unsigned int count)
        : FastCompareInstructionVisitor(EXACT), copyStores(DupStoresIn(list, start, count)),
          finallyStores(DupStoresIn(finallyList, finallyStart, count))
    {
    }

    // Where the two codes run on when they complete: the finally code into
    // its rethrow, the copy into the exit after it (`copyEnd`, its first
    // instruction) or, when that exit is a goto, into the goto's target
    // (`copyThrough`: javac sends a jump to a goto straight on to where the
    // goto leads). A test of the copy that jumps to its end stands for the
    // finally code's test that jumps to the rethrow. -1: unknown.
    void SetEnds(long long copyEnd, long long copyThrough, long long finallyEnd)
    {
        this->copyEnd = copyEnd;
        this->copyThrough = copyThrough;
        this->finallyEnd = finallyEnd;
    }

    // A copy inside a try built earlier has had its statements tidied while
    // the finally code is still as decoded: a compound assignment of a
    // local or static field in the copy stands for the finally code's store
    // of the same operation on the value it reads (`x += v` for `x = x + v`,
    // which is what tidying the finally code would make of it). Any other
    // pair compares as it is.
    bool Compare(Instruction* a, Instruction* b) override
    {
        if (a != nullptr && b != nullptr && a->opcode == Opcodes::ASSIGNMENT && a->opcode != b->opcode) {
            BinaryOperatorInstruction* operation = StoredOperation(b);
            AssignmentInstruction* assignment = As<AssignmentInstruction>(a);
            return operation != nullptr && assignment->operator_ == operation->operator_ + wxT("=") &&
                   FastCompareInstructionVisitor::Compare(assignment->value1, operation->value1) &&
                   FastCompareInstructionVisitor::Compare(assignment->value2, operation->value2);
        }
        return FastCompareInstructionVisitor::Compare(a, b);
    }

protected:
    NodeMatch CompareNodes(Instruction* a, Instruction* b) override
    {
        if (a->opcode == Opcodes::IFCMP && b->opcode == Opcodes::IFCMP && JumpsToEnds(a, b)) {
            IfCmp* copy = As<IfCmp>(a);
            int branch = copy->branch;
            copy->branch = As<IfCmp>(b)->branch;
            NodeMatch match = FastCompareInstructionVisitor::CompareNodes(a, b);
            copy->branch = branch;
            return match;
        }
        if (a->opcode == Opcodes::DUPSTORE) {
            if (!Pair(As<DupStore>(a), As<DupStore>(b)))
                return DIFFERENT;
        } else if (a->opcode == Opcodes::DUPLOAD) {
            DupStore* x = As<DupLoad>(a)->dupStore;
            DupStore* y = As<DupLoad>(b)->dupStore;
            return NodeOnly(x == y || (x != nullptr && y != nullptr && Pair(x, y)));
        }
        return FastCompareInstructionVisitor::CompareNodes(a, b);
    }

private:
    bool JumpsToEnds(Instruction* copy, Instruction* original) const
    {
        if (finallyEnd < 0 || As<BranchInstruction>(original)->GetTarget() != finallyEnd)
            return false;
        long long target = As<BranchInstruction>(copy)->GetTarget();
        return (copyEnd >= 0 && target == copyEnd) || (copyThrough >= 0 && target == copyThrough);
    }

    bool Pair(DupStore* copy, DupStore* original)
    {
        if (copy == original)
            return true;
        if (copyStores.count(copy) == 0 || finallyStores.count(original) == 0)
            return false;
        auto there = toCopy.find(original);
        if (there != toCopy.end())
            return there->second == copy;
        if (fromCopy.count(copy) != 0)
            return false;
        toCopy[original] = copy;
        fromCopy[copy] = original;
        return true;
    }

    std::set<DupStore*> copyStores;
    std::set<DupStore*> finallyStores;
    std::map<DupStore*, DupStore*> toCopy;
    std::map<DupStore*, DupStore*> fromCopy;
    long long copyEnd = -1;
    long long copyThrough = -1;
    long long finallyEnd = -1;
};

std::vector<long long> StartsOf(PtrList<Instruction>& list, unsigned int from, unsigned int count);

// The statements that stand for a finally copy compare exactly: the same
// methods, fields, constants and slots, and temporaries paired one to one
// (see CopyCompare). With `finallyEnd`, the offset of the finally code's
// rethrow, a test that jumps to the end of each code compares too.
// The copy's ends as CopyCompare takes them.
bool EndsWithCopyTo(PtrList<Instruction>& list, unsigned int end, PtrList<Instruction>& finallyList,
                    long long copyEnd, long long copyThrough, long long finallyEnd)
{
    unsigned int count = finallyList.count;
    if (end > list.count || end < count)
        return false;
    CopyCompare visitor(list, end - count, finallyList, 0, count);
    visitor.SetEnds(copyEnd, copyThrough, finallyEnd);
    return visitor.CompareRange(list, finallyList, end - count, count);
}

bool EndsWithCopy(PtrList<Instruction>& list, unsigned int end, PtrList<Instruction>& finallyList,
                  long long finallyEnd = -1)
{
    if (finallyEnd < 0 || end >= list.count)
        return EndsWithCopyTo(list, end, finallyList, -1, -1, -1);
    Instruction* exit = list.items[end];
    return EndsWithCopyTo(list, end, finallyList, StartsOf(list, end, 1)[0],
                          Is(exit, Opcodes::GOTO) ? TargetOf(exit) : -1, finallyEnd);
}

// Where the finally code's own variables may live: a finally block that
// declares variables has them in other slots in each copy (javac). Null
// `localVariables`: no renaming, the copies compare exactly.
struct OwnVariables {
    LocalVariables* localVariables;
    // The handler's store of the exception and its rethrow's load: the
    // finally code's variables live between them.
    int handlerStore;
    int rethrowLoad;
};

// The slots of list[from, to) whose every access there belongs to a table
// entry whose scope lies within (low, high]: variables that the code
// declares and that nothing outside it sees (one slot may hold several in
// turn, the variables of two catch blocks). Each with its entries.
using SlotEntries = std::map<unsigned int, std::vector<LocalVariable*>>;
SlotEntries VariablesLivingIn(LocalVariables* localVariables, PtrList<Instruction>& list, unsigned int from,
                              unsigned int to, int low, int high)
{
    SlotEntries entries;
    std::set<unsigned int> refused;
    for (unsigned int i = from; i < to; i++) {
        TreeWalk walk(list.items[i]);
        TreeWalk::Entry node;
        while (walk.Pop(node)) {
            Instruction* current = *node.slot;
            if (current == nullptr)
                continue;
            if (IsSlotAccess(current->opcode)) {
                unsigned int slot = As<IndexInstruction>(current)->index;
                LocalVariable* entry = localVariables->Find(static_cast<int>(slot), current->offset);
                if (entry == nullptr || entry->startPc <= low ||
                    static_cast<long long>(entry->startPc) + entry->length > high) {
                    refused.insert(slot);
                } else {
                    std::vector<LocalVariable*>& known = entries[slot];
                    if (std::find(known.begin(), known.end(), entry) == known.end())
                        known.push_back(entry);
                }
            }
            walk.PushChildren(node);
        }
    }
    for (unsigned int slot : refused)
        entries.erase(slot);
    return entries;
}

// The first offset of each statement of list[from, from + count).
std::vector<long long> StartsOf(PtrList<Instruction>& list, unsigned int from, unsigned int count)
{
    std::vector<long long> starts;
    for (unsigned int i = from; i < from + count; i++) {
        long long low = -1;
        TreeWalk walk(list.items[i]);
        TreeWalk::Entry node;
        while (walk.Pop(node)) {
            Instruction* current = *node.slot;
            if (current == nullptr)
                continue;
            if (current->offset >= 0 && (low < 0 || current->offset < low))
                low = current->offset;
            walk.PushChildren(node);
        }
        starts.push_back(low);
    }
    return starts;
}

// The exact comparison, with the slots of the variables that the finally
// code declares allowed to differ in the copy, through a one-to-one
// renaming onto variables that the copy declares; every other slot is the
// same on both sides.
//
// A renamed slot may take another instruction length (iload_2, iload 4), so
// a comparison's jump within the code spans another distance in the copy:
// a statement that jumps by a comparison compares when both jumps land on
// the statements at the same place of their code (or both at its end), or
// both on one offset outside it.
class RenamingCompare : public CopyCompare {
public:
    // `copyEnd` and `finallyEnd`: where each code runs on to (-1: unknown);
    // `copyThrough`: the target of the goto that follows the copy, which a
    // test of the copy may jump to straight away (-1: none).
    RenamingCompare(PtrList<Instruction>& list, unsigned int start, PtrList<Instruction>& finallyList,
                    const SlotEntries& finallyOwn, const SlotEntries& copyOwn, long long copyEnd,
                    long long copyThrough, int finallyEnd)
        : CopyCompare(list, start, finallyList, 0, finallyList.count), finallyOwn(finallyOwn), copyOwn(copyOwn),
          copyStarts(StartsOf(list, start, finallyList.count)),
          finallyStarts(StartsOf(finallyList, 0, finallyList.count)), copyEnd(copyEnd), copyThrough(copyThrough),
          finallyEnd(finallyEnd)
    {
        for (unsigned int i = 0; i < finallyList.count; i++)
            copyRoots.insert(list.items[start + i]);
    }

    // The copy's slots that stand for another slot of the finally code.
    std::set<unsigned int> Renamed() const
    {
        std::set<unsigned int> renamed;
        for (const auto& pair : toCopy)
            if (pair.first != pair.second)
                renamed.insert(pair.second);
        return renamed;
    }

protected:
    NodeMatch CompareNodes(Instruction* a, Instruction* b) override
    {
        // A resource declaration names the slot of the store it wraps.
        if (a->opcode == Opcodes::DECLARATION)
            return WithChildren(Pair(As<FastDeclaration>(a)->index, As<FastDeclaration>(b)->index));
        if ((a->opcode == Opcodes::IFCMP || a->opcode == Opcodes::COMPLEXCONDITIONALBRANCH) &&
            a->opcode == b->opcode && copyRoots.count(a) != 0 && SamePlace(a, b)) {
            BranchInstruction* copy = As<BranchInstruction>(a);
            int branch = copy->branch;
            copy->branch = As<BranchInstruction>(b)->branch;
            NodeMatch match = CopyCompare::CompareNodes(a, b);
            copy->branch = branch;
            return match;
        }
        if (!IsSlotAccess(a->opcode))
            return CopyCompare::CompareNodes(a, b);
        IndexInstruction* copy = As<IndexInstruction>(a);
        unsigned int slot = copy->index;
        unsigned int original = As<IndexInstruction>(b)->index;
        if (!Pair(slot, original))
            return DIFFERENT;
        // The rest of the node as the exact rules compare it.
        copy->index = original;
        NodeMatch match = CopyCompare::CompareNodes(a, b);
        copy->index = slot;
        return match;
    }

private:
    bool Pair(unsigned int slot, unsigned int original)
    {
        auto there = toCopy.find(original);
        if (there != toCopy.end())
            return there->second == slot;
        auto back = fromCopy.find(slot);
        if (back != fromCopy.end())
            return back->second == original;
        // A variable of the finally code's own stands for one of the
        // copy's own, whatever their slots; any other slot is the same
        // variable on both sides.
        bool own = finallyOwn.count(original) != 0;
        if (own != (copyOwn.count(slot) != 0) || (!own && slot != original))
            return false;
        toCopy[original] = slot;
        fromCopy[slot] = original;
        return true;
    }

    // The place of the statement that starts at the target, the count for
    // the end (`end` or `through`), -1 for a target outside the code.
    static long long PlaceOf(const std::vector<long long>& starts, long long end, long long through,
                             long long target)
    {
        if (target < 0)
            return -1;
        for (size_t i = 0; i < starts.size(); i++) {
            if (starts[i] == target)
                return static_cast<long long>(i);
        }
        return (end >= 0 && target == end) || (through >= 0 && target == through)
                   ? static_cast<long long>(starts.size())
                   : -1;
    }

    bool SamePlace(Instruction* copy, Instruction* original) const
    {
        long long copyTarget = As<BranchInstruction>(copy)->GetTarget();
        long long target = As<BranchInstruction>(original)->GetTarget();
        long long copyPlace = PlaceOf(copyStarts, copyEnd, copyThrough, copyTarget);
        long long place = PlaceOf(finallyStarts, finallyEnd, -1, target);
        if (copyPlace >= 0 || place >= 0)
            return copyPlace == place;
        return copyTarget == target;
    }

    const SlotEntries& finallyOwn;
    const SlotEntries& copyOwn;
    std::map<unsigned int, unsigned int> toCopy;
    std::map<unsigned int, unsigned int> fromCopy;
    std::vector<long long> copyStarts;
    std::vector<long long> finallyStarts;
    long long copyEnd;
    long long copyThrough;
    int finallyEnd;
    std::set<Instruction*> copyRoots;
};

// Whether list[end - count, end) is a copy of the finally code modulo the
// renaming of its own variables (see OwnVariables); `high` bounds where
// the copy's variables may live (the exit's offset). The table entries of
// the copy's renamed variables are taken out when it is, so that no
// declaration of them is left behind. A copy that ends the list (its exit
// goto gone) runs on to `high` or to `through`, the target of that goto.
bool EndsWithRenamedCopy(PtrList<Instruction>& list, unsigned int end, PtrList<Instruction>& finallyList,
                         const OwnVariables& own, int high, std::vector<LocalVariable*>* renamedEntries,
                         long long through = -1)
{
    unsigned int count = finallyList.count;
    if (own.localVariables == nullptr || count == 0 || end > list.count || end < count)
        return false;
    SlotEntries finallyOwn =
        VariablesLivingIn(own.localVariables, finallyList, 0, count, own.handlerStore, own.rethrowLoad);
    if (finallyOwn.empty())
        return false;
    unsigned int start = end - count;
    int low = start > 0 ? list.items[start - 1]->offset : INT_MIN;
    SlotEntries copyOwn = VariablesLivingIn(own.localVariables, list, start, end, low, high);
    long long copyEnd = -1;
    if (end < list.count)
        copyEnd = StartsOf(list, end, 1)[0];
    else if (through >= 0)
        copyEnd = high;
    RenamingCompare visitor(list, start, finallyList, finallyOwn, copyOwn, copyEnd, through, own.rethrowLoad);
    if (!visitor.CompareRange(list, finallyList, start, count))
        return false;
    std::set<unsigned int> renamed = visitor.Renamed();
    // The exit itself reads none of them.
    if (end < list.count) {
        TreeWalk walk(list.items[end]);
        TreeWalk::Entry node;
        while (walk.Pop(node)) {
            Instruction* current = *node.slot;
            if (current == nullptr)
                continue;
            if (IsSlotAccess(current->opcode) && renamed.count(As<IndexInstruction>(current)->index) != 0)
                return false;
            walk.PushChildren(node);
        }
    }
    for (unsigned int slot : renamed)
        renamedEntries->insert(renamedEntries->end(), copyOwn[slot].begin(), copyOwn[slot].end());
    return true;
}

// The catch-all handlers still in the list a try is built in: those of
// enclosing tries not built yet, each `astore t; code; athrow t`. Found
// once, on the first exit whose copy is not right before it.
class EnclosingHandlers {
public:
    explicit EnclosingHandlers(PtrList<Instruction>* list) : list(list), scanned(false) {}

    // javac and ecj copy an enclosing finally after the enclosed one's copy:
    // the length of an enclosing handler's code that stands, copied exactly,
    // right before `end`; -1 when none does.
    int CopyBefore(PtrList<Instruction>& statements, unsigned int end)
    {
        if (list == nullptr)
            return -1;
        Scan();
        for (unsigned int c = 0; c < starts.count; c++) {
            unsigned int start = starts.items[c];
            unsigned int length = lengths.items[c];
            if (length > end)
                continue;
            CopyCompare visitor(statements, end - length, *list, start, length);
            bool same = true;
            for (unsigned int k = 0; same && k < length; k++)
                same = visitor.Compare(statements.items[end - length + k], list->items[start + k]);
            if (same)
                return static_cast<int>(length);
        }
        return -1;
    }

private:
    // One pass: a handler's code runs to its rethrow; another handler's
    // start ends it.
    void Scan()
    {
        if (scanned)
            return;
        scanned = true;
        unsigned int h = 0;
        while (h < list->count) {
            // ecj's handler of a synchronized block keeps the exception on
            // the stack: monitorexit (lock); athrow. Its code is the one
            // monitorexit, copied before every exit of the block.
            if (h + 1 < list->count && IsMonitorHandler(list->items[h], list->items[h + 1])) {
                starts.Add(h);
                lengths.Add(1);
                h += 2;
                continue;
            }
            Instruction* store = list->items[h];
            Instruction* value = Is(store, Opcodes::ASTORE) ? StoredValue(store) : nullptr;
            if (!Is(value, Opcodes::EXCEPTIONLOAD) || As<ExceptionLoad>(value)->signatureIndex != 0) {
                h++;
                continue;
            }
            unsigned int slot = As<StoreInstruction>(store)->index;
            unsigned int r = h + 1;
            while (r < list->count && !IsRethrowOf(list->items[r], slot) && !IsExceptionStore(list->items[r]))
                r++;
            if (r < list->count && IsRethrowOf(list->items[r], slot) && r > h + 1) {
                starts.Add(h + 1);
                lengths.Add(r - h - 1);
            }
            h = r;
        }
    }

    PtrList<Instruction>* list;
    bool scanned;
    List<unsigned int> starts;
    List<unsigned int> lengths;
};

// A try or synchronized statement: its bodies go on the pending lists (an
// exit from them leaves the enclosing construct too). False for any other
// statement.
bool AddNestedBodies(Instruction* statement, List<PtrList<Instruction>*>& pending)
{
    if (Is(statement, Opcodes::TRY)) {
        FastTry* inner = As<FastTry>(statement);
        pending.Add(&inner->instructions);
        for (unsigned int c = inner->catches.count; c-- > 0;)
            pending.Add(&inner->catches.items[c]->instructions);
        if (inner->finallyInstructions != nullptr)
            pending.Add(inner->finallyInstructions);
        return true;
    }
    if (Is(statement, Opcodes::SYNCHRONIZED)) {
        pending.Add(&As<FastSynchronized>(statement)->instructions);
        return true;
    }
    return false;
}

// The closing of an enclosing try-with-resources right before `end`, which
// javac places after the finally copy of an inner try: `r.close()` on a
// local, after `if (r == null) goto X` with X past the closing and no
// further than `exitOffset`. The number of its statements; 0 when none
// stands there. Whether it is that closing is known only once the resource
// try is rebuilt: the caller records it (FastCodeException's
// crossedClosings).
unsigned int ClosingBefore(PtrList<Instruction>& list, unsigned int end, int exitOffset)
{
    if (end == 0 || end > list.count)
        return 0;
    Instruction* close = list.items[end - 1];
    if (close == nullptr || (!Is(close, Opcodes::INVOKEVIRTUAL) && !Is(close, Opcodes::INVOKEINTERFACE)))
        return 0;
    InvokeNoStaticInstruction* call = As<InvokeNoStaticInstruction>(close);
    Instruction* receiver = call->objectref;
    if (Is(receiver, Opcodes::CHECKCAST))
        receiver = As<CheckCast>(receiver)->objectref;
    if (call->args.count != 0 || !Is(receiver, Opcodes::ALOAD))
        return 0;
    unsigned int slot = As<LoadInstruction>(receiver)->index;
    if (end < 2)
        return 1;
    Instruction* test = list.items[end - 2];
    if (!Is(test, Opcodes::IFXNULL) || As<IfInstruction>(test)->cmp != CMP_EQ)
        return 1;
    Instruction* tested = As<IfInstruction>(test)->value;
    if (Is(tested, Opcodes::CHECKCAST))
        tested = As<CheckCast>(tested)->objectref;
    if (!Is(tested, Opcodes::ALOAD) || As<LoadInstruction>(tested)->index != slot)
        return 1;
    long long target = TargetOf(test);
    return target > close->offset && target <= exitOffset ? 2 : 1;
}

// Removes the finally copy before the exit at `exit`: right before it, or
// before an enclosing finally's copy that stands there, or before the
// closings of enclosing resource tries (recorded in `crossed`); the slots
// are left null. `below` is where the walk goes on (the first removed slot),
// `previous` the index of the statement now before the exit (-1 when
// none). A missing copy fails the method.
void RemoveCopyBeforeExit(PtrList<Instruction>& list, unsigned int exit, PtrList<Instruction>& finallyList,
                          EnclosingHandlers& enclosing, unsigned int* below, int* previous,
                          const OwnVariables* own = nullptr, std::vector<LocalVariable*>* renamed = nullptr,
                          List<int>* crossed = nullptr)
{
    unsigned int count = finallyList.count;
    if (EndsWithCopy(list, exit, finallyList, own != nullptr ? own->rethrowLoad : -1) ||
        (own != nullptr && exit < list.count &&
         EndsWithRenamedCopy(list, exit, finallyList, *own, list.items[exit]->offset, renamed))) {
        NullBefore(list, exit, count);
        *below = exit - count;
        *previous = static_cast<int>(exit - count) - 1;
        return;
    }
    int gap = enclosing.CopyBefore(list, exit);
    if (gap < 0 && crossed != nullptr && exit < list.count) {
        // javac: Fin; [if (r == null) goto X;] r.close(); ... X: return.
        int exitOffset = list.items[exit]->offset;
        unsigned int end = exit;
        List<int> closes;
        for (unsigned int length = ClosingBefore(list, end, exitOffset); length > 0;
             length = ClosingBefore(list, end, exitOffset)) {
            closes.Add(list.items[end - 1]->offset);
            end -= length;
        }
        if (closes.count > 0 && EndsWithCopy(list, end, finallyList)) {
            for (unsigned int k = 0; k < closes.count; k++)
                crossed->Add(closes.items[k]);
            gap = static_cast<int>(exit - end);
        }
    }
    if (gap < 0)
        ThrowUnexpected();
    unsigned int copyEnd = exit - static_cast<unsigned int>(gap);
    // The copy before an enclosing finally's copy may keep the finally
    // code's own variables in other slots as well.
    if (!EndsWithCopy(list, copyEnd, finallyList) &&
        (own == nullptr || copyEnd >= list.count ||
         !EndsWithRenamedCopy(list, copyEnd, finallyList, *own, list.items[copyEnd]->offset, renamed)))
        ThrowUnexpected();
    NullBefore(list, copyEnd, count);
    *below = exit - static_cast<unsigned int>(gap) - count;
    *previous = static_cast<int>(exit) - 1;
}

// x = e; return x -> return e, when `previous` stores the temporary the
// return loads (the temporary's scope entry goes when it ended at the
// return). The caller removes the store, left without its value. A jump
// from elsewhere than between the two (`landings`, the jumps of the list
// the pair stands in) that lands after the store and at the return reads
// another value of x there (if (x == null) { ...; x = e; } return x): the
// pair stays.
bool MergeTemporary(LocalVariables* localVariables, ReturnInstruction* node, Instruction* previous,
                    unsigned short line, const JumpIndex::Jumps& landings)
{
    Instruction* value = node->valueref;
    if (!IsTemporaryPair(previous, value))
        return false;
    if (value->lineNumber > previous->lineNumber && value->lineNumber < line)
        return false;
    if (previous->offset < node->offset &&
        landings.HighestEntry(previous->offset, node->offset, previous->offset + 1, node->offset - 1) !=
            previous->offset)
        return false;
    StoreInstruction* store = As<StoreInstruction>(previous);
    if (localVariables != nullptr) {
        int slot = static_cast<int>(store->index);
        LocalVariable* entry = localVariables->Find(slot, store->offset);
        if (entry != nullptr && entry->startPc == store->offset &&
            static_cast<long long>(entry->startPc) + entry->length <= node->offset)
            localVariables->Remove(slot, store->offset);
    }
    node->valueref = store->valueref;
    store->valueref = nullptr;
    Instruction::DeleteTree(value);
    if (previous->lineNumber != 0 && previous->lineNumber < node->lineNumber)
        node->lineNumber = previous->lineNumber;
    return true;
}

// The layout-independent facts of one removal.
struct Removal {
    LocalVariables* localVariables;
    FastCodeException* exception;
    FastTry* fastTry;
    int returnOffset;
    // Where control continues after the construct: its after offset, and
    // the target of a goto standing there (a jump chain: javac's exit jump
    // goes straight to where that goto leads).
    int afterOffset;
    int chainedTarget;
    // The first statement of a copy that ecj places after the rethrow, which
    // the try body's exit jump reaches (-1 when none).
    int copyAfterRethrow;
    // The offset of the handler's rethrow, when that copy follows it.
    int rethrow;
    // jsr/ret layouts: the exit jumps lead to a subroutine call that leads
    // on to the continuation.
    bool subroutines;
    // The list the try is built in: the handlers of enclosing tries not
    // built yet stand there.
    PtrList<Instruction>* enclosing;
    // The first offset past the construct's last statement, nested ones
    // included: a jump there or beyond leaves it. A statement holds the
    // offset of its last instruction, so a jump to the start of the
    // statement after the construct may lie below `afterOffset`.
    int exitBound;
    // The finally handler's ranges when the try body's continues to its
    // first instruction leave it (see LeavesForStart); null when there are
    // none, or when no jump outside the construct closes a loop there.
    const List<int>* continueRanges;
};

// A final goto that only leads to where the construct continues anyway:
// compiler machinery. A goto to anywhere else (break, continue) is source.
bool ReachesContinuation(const Removal& removal, Instruction* jump)
{
    long long target = TargetOf(jump);
    if (removal.subroutines && target > jump->offset && target >= removal.exception->tryToOffset)
        return true;
    if (removal.afterOffset >= 0 && target >= removal.exitBound && target <= removal.afterOffset)
        return true;
    if (removal.chainedTarget >= 0 && target == removal.chainedTarget)
        return true;
    // The copy's first statement starts right after the rethrow.
    return removal.copyAfterRethrow >= 0 && target > removal.rethrow && target <= removal.copyAfterRethrow;
}

// Removes the list's final goto when it reaches the continuation; `end`
// takes its offset. Returns whether it was removed.
bool RemoveExitGoto(const Removal& removal, PtrList<Instruction>& list, int* end)
{
    if (list.count == 0)
        return false;
    Instruction* last = list.items[list.count - 1];
    if (!Is(last, Opcodes::GOTO) || !ReachesContinuation(removal, last))
        return false;
    if (end != nullptr)
        *end = last->offset;
    DeleteLast(list);
    return true;
}

// A jump that leaves the construct for outside it: past its end or back
// before its start.
bool LeavesConstruct(Instruction* statement, int fromOffset, int afterOffset)
{
    if (!Is(statement, Opcodes::GOTO))
        return false;
    long long target = TargetOf(statement);
    return target < fromOffset || (afterOffset >= 0 && target >= afterOffset);
}

// A goto back to the list's first instruction (`start`) that no range of the
// finally handler holds (`finallyRanges`, start/end pairs): the continue of
// a loop whose continue point is the try's first instruction. The compilers
// put such a jump, and the finally copy before it, outside the ranges; the
// back jump of a loop at the start of the try body stays inside them.
bool LeavesForStart(Instruction* statement, int start, const List<int>* finallyRanges)
{
    if (finallyRanges == nullptr || finallyRanges->count == 0 || !Is(statement, Opcodes::GOTO) ||
        TargetOf(statement) != start)
        return false;
    for (unsigned int r = 0; r + 1 < finallyRanges->count; r += 2) {
        if (finallyRanges->items[r] <= statement->offset && statement->offset < finallyRanges->items[r + 1])
            return false;
    }
    return true;
}

// ecj ends every try and catch block with the jump, return or throw that
// leaves it: a handler follows, which nothing falls into. Only a nested try
// or synchronized statement may take that exit into its own jumps (the
// callers look there); a block ending otherwise keeps a copy that no exit
// explains, and the method fails.
void CheckEndsInExit(PtrList<Instruction>& body)
{
    Instruction* last = body.count > 0 ? body.items[body.count - 1] : nullptr;
    if (!Is(last, Opcodes::GOTO) && !Is(last, Opcodes::RETURN) && !Is(last, Opcodes::VALUERETURN) &&
        !Is(last, Opcodes::ATHROW))
        ThrowUnexpected();
}

using StatementPredicates::IsJump;

// The statements of list[first, end) with those of the bodies nested in
// them, in one fixed order: two copies of the same code give the same
// sequence.
void Flatten(PtrList<Instruction>& list, unsigned int first, unsigned int end, List<Instruction*>& out)
{
    List<PtrList<Instruction>*> pending(8);
    for (unsigned int i = first; i < end; i++) {
        out.Add(list.items[i]);
        AddNestedBodies(list.items[i], pending);
        while (pending.count > 0) {
            PtrList<Instruction>& current = *pending.items[--pending.count];
            for (unsigned int k = 0; k < current.count; k++) {
                out.Add(current.items[k]);
                AddNestedBodies(current.items[k], pending);
            }
        }
    }
}

// Whether the try body holds a continue to its first instruction (see
// LeavesForStart). A body that holds one and also a jump to that
// instruction inside the finally handler's ranges (a loop at the body's
// start) fails the method: the jumps there cannot be told apart once the
// copies are gone.
bool ContinuesToStart(const Removal& removal)
{
    List<Instruction*> statements;
    PtrList<Instruction>& body = removal.fastTry->instructions;
    Flatten(body, 0, body.count, statements);
    int start = removal.exception->tryFromOffset;
    bool continues = false;
    bool stays = false;
    for (unsigned int i = 0; i < statements.count; i++) {
        Instruction* statement = statements.items[i];
        if (LeavesForStart(statement, start, &removal.exception->finallyRanges))
            continues = true;
        else if (IsJump(statement) && TargetOf(statement) == start)
            stays = true;
    }
    if (continues && stays)
        ThrowUnexpected();
    return continues;
}

// Whether a jump of the list the try is built in (outside the construct)
// goes back to the try's first instruction: the back jump of a loop around
// the try. Without one the try is the whole loop, which never completes
// normally, and its continues close a loop inside the try that keeps the
// copies before them.
bool LoopAroundStart(const Removal& removal)
{
    if (removal.enclosing == nullptr)
        return false;
    List<Instruction*> statements;
    Flatten(*removal.enclosing, 0, removal.enclosing->count, statements);
    for (unsigned int i = 0; i < statements.count; i++) {
        if (IsJump(statements.items[i]) && TargetOf(statements.items[i]) == removal.exception->tryFromOffset)
            return true;
    }
    return false;
}

// Deletes the final goto of each block whose end is the end of the list
// (the blocks of a try or synchronized statement ending it, and so on
// inwards) when `leaves` holds for its target: such a goto only leaves
// where the list ends anyway.
template <typename Leaves>
void RemoveTailGotos(PtrList<Instruction>& list, Leaves leaves)
{
    List<PtrList<Instruction>*> pending(8);
    if (list.count > 0)
        AddNestedBodies(list.items[list.count - 1], pending);
    while (pending.count > 0) {
        PtrList<Instruction>& block = *pending.items[--pending.count];
        if (block.count > 0 && Is(block.items[block.count - 1], Opcodes::GOTO) &&
            leaves(TargetOf(block.items[block.count - 1])))
            DeleteLast(block);
        if (block.count > 0)
            AddNestedBodies(block.items[block.count - 1], pending);
    }
}

// ecj: try { try { B } catch (E e) { C } } finally { F }: the blocks of a
// nested statement that ends the try body leave for the copy after the
// rethrow straight away (the body's own exit goto, reached by nothing, is
// gone): those jumps are the body's normal end and go.
void RemoveTailExitsToCopy(const Removal& removal, PtrList<Instruction>& body)
{
    if (removal.copyAfterRethrow >= 0) {
        RemoveTailGotos(body, [&](long long target) {
            return target > removal.rethrow && target <= removal.copyAfterRethrow;
        });
    }
}

// The highest statement offset of a flattened list (0 when empty).
long long HighestOffset(const List<Instruction*>& statements)
{
    long long highest = 0;
    for (unsigned int i = 0; i < statements.count; i++)
        highest = std::max<long long>(highest, statements.items[i]->offset);
    return highest;
}

// The jumps of a copy that is, or holds, a try statement, as offsets from
// the copy's first statement; a jump past the copy's last statement leads
// out of it and must satisfy `leaves`. Its jumps out go in `exits`. False
// when a jump leads out elsewhere or when a switch or subroutine call, whose
// targets are not looked at, stands in the copy.
template <typename Leaves>
bool DescribeCopyJumps(const List<Instruction*>& statements, Leaves leaves, List<long long>& shape,
                       List<Instruction*>& exits)
{
    if (statements.count == 0)
        return false;
    // A try statement holds the end of its protected range: its nested
    // statements may lie below and above it.
    long long base = statements.items[0]->offset;
    long long highest = base;
    for (unsigned int i = 0; i < statements.count; i++) {
        base = std::min<long long>(base, statements.items[i]->offset);
        highest = std::max<long long>(highest, statements.items[i]->offset);
    }
    for (unsigned int i = 0; i < statements.count; i++) {
        Instruction* statement = statements.items[i];
        unsigned short op = statement->opcode;
        if (op == Opcodes::TABLESWITCH || op == Opcodes::LOOKUPSWITCH || op == Opcodes::JSR || op == Opcodes::RET)
            return false;
        if (!IsJump(statement))
            continue;
        long long target = TargetOf(statement);
        shape.Add(statement->offset - base);
        if (target >= base && target <= highest) {
            shape.Add(target - base);
            continue;
        }
        if (!leaves(target))
            return false;
        shape.Add(-1);
        exits.Add(statement);
    }
    return true;
}

// ecj: catch (E e) { C } finally { try { F } catch (X x) { G } }: the copy
// that ends the catch block is the whole nested try, and the jumps that
// leave it lead straight to where the construct continues (the exit goto
// after it is gone). The copy goes when it is the finally code exactly,
// jump for jump, its jumps out matching the finally code's jumps to its
// rethrow; anything else fails the method. With `own` (javac) the copy may
// keep the finally code's own variables (a catch variable among them) in
// other slots; their table entries go with it.
void RemoveTrailingNestedCopy(const Removal& removal, PtrList<Instruction>& body, PtrList<Instruction>& finallyList,
                              int rethrow, const OwnVariables* own = nullptr)
{
    unsigned int count = finallyList.count;
    if (count == 0 || body.count < count + 1 || rethrow < 0)
        ThrowUnexpected();
    unsigned int first = body.count - count;
    auto continues = [&](long long target) {
        return (target >= removal.exitBound && removal.afterOffset >= 0 && target <= removal.afterOffset) ||
               (removal.chainedTarget >= 0 && target == removal.chainedTarget);
    };
    // The copy's nested blocks that end where it ends leave it by a goto to
    // the continuation (the catch block's exit goto among them), where the
    // finally code's blocks run on into its rethrow: those gotos go first.
    RemoveTailGotos(body, continues);
    List<Instruction*> copy;
    List<Instruction*> code;
    Flatten(body, first, body.count, copy);
    Flatten(finallyList, 0, count, code);
    List<long long> copyShape;
    List<long long> codeShape;
    List<Instruction*> copyExits;
    List<Instruction*> codeExits;
    long long codeEnd = HighestOffset(code);
    auto toRethrow = [&](long long target) { return target > codeEnd && target <= rethrow; };
    if (copy.count != code.count || !DescribeCopyJumps(copy, continues, copyShape, copyExits) ||
        !DescribeCopyJumps(code, toRethrow, codeShape, codeExits) || copyShape.count != codeShape.count)
        ThrowUnexpected();
    for (unsigned int i = 0; i < copyShape.count; i++) {
        if (copyShape.items[i] != codeShape.items[i])
            ThrowUnexpected();
    }
    // The jumps out compare as the finally code's; the copy goes anyway, or
    // the method fails.
    for (unsigned int i = 0; i < copyExits.count; i++)
        As<BranchInstruction>(copyExits.items[i])->branch = As<BranchInstruction>(codeExits.items[i])->branch;
    std::vector<LocalVariable*> renamed;
    if (!EndsWithCopy(body, body.count, finallyList) &&
        (own == nullptr || !EndsWithRenamedCopy(body, body.count, finallyList, *own,
                                                static_cast<int>(HighestOffset(copy) + 1), &renamed)))
        ThrowUnexpected();
    DeleteBefore(body, body.count, count);
    for (LocalVariable* entry : renamed)
        own->localVariables->Remove(entry->slot, entry->startPc);
}

// Whether a block whose end is the end of the list (see RemoveTailGotos)
// ends in a goto for whose target `leaves` holds.
template <typename Leaves>
bool HasTailGoto(PtrList<Instruction>& list, Leaves leaves)
{
    List<PtrList<Instruction>*> pending(8);
    if (list.count > 0)
        AddNestedBodies(list.items[list.count - 1], pending);
    while (pending.count > 0) {
        PtrList<Instruction>& block = *pending.items[--pending.count];
        if (block.count == 0)
            continue;
        Instruction* last = block.items[block.count - 1];
        if (Is(last, Opcodes::GOTO) && leaves(TargetOf(last)))
            return true;
        AddNestedBodies(last, pending);
    }
    return false;
}

// javac: try { B } finally { try { F } catch (X x) { G } }: the copy that
// ends the try body (or a catch block) is the whole nested try, and its
// blocks leave straight for where the construct continues; no exit goto
// follows it. A statement that ends the body and whose blocks jump there
// completes the body without a copy after it: it can only be the copy, so
// it must compare as RemoveTrailingNestedCopy requires (the finally code's
// jumps to its rethrow standing for the copy's jumps out), or the method
// fails. False when the body does not end so.
bool RemoveJavacNestedCopy(const Removal& removal, PtrList<Instruction>& body, PtrList<Instruction>& finallyList,
                           const OwnVariables& own)
{
    if (body.count == 0)
        return false;
    Instruction* last = body.items[body.count - 1];
    if (!Is(last, Opcodes::TRY) && !Is(last, Opcodes::SYNCHRONIZED))
        return false;
    auto continues = [&](long long target) {
        return (target >= removal.exitBound && removal.afterOffset >= 0 && target <= removal.afterOffset) ||
               (removal.chainedTarget >= 0 && target == removal.chainedTarget);
    };
    if (!HasTailGoto(body, continues))
        return false;
    RemoveTrailingNestedCopy(removal, body, finallyList, own.rethrowLoad, &own);
    return true;
}

// A try body may also end in a nested try or synchronized statement whose
// exits lead to the copy after the rethrow; jumps that stay anywhere else
// fail the method afterwards.
void CheckEndsInExitOrNested(PtrList<Instruction>& body)
{
    Instruction* last = body.count > 0 ? body.items[body.count - 1] : nullptr;
    if (!Is(last, Opcodes::TRY) && !Is(last, Opcodes::SYNCHRONIZED))
        CheckEndsInExit(body);
}

// After the removal no jump of the try and catch blocks, nested ones too,
// may land in the finally handler or in ecj's copy after its rethrow,
// (low, high): such a jump was a way out of the construct whose copy stayed
// unremoved.
void CheckNoJumpIntoFinally(FastTry* fastTry, int low, int high)
{
    List<PtrList<Instruction>*> pending(8);
    pending.Add(&fastTry->instructions);
    for (unsigned int c = 0; c < fastTry->catches.count; c++)
        pending.Add(&fastTry->catches.items[c]->instructions);
    while (pending.count > 0) {
        PtrList<Instruction>& current = *pending.items[--pending.count];
        for (unsigned int i = 0; i < current.count; i++) {
            Instruction* statement = current.items[i];
            if (AddNestedBodies(statement, pending))
                continue;
            if (!IsJump(statement))
                continue;
            long long target = TargetOf(statement);
            if (target > low && target < high)
                ThrowUnexpected();
        }
    }
}

// No subroutine call, subroutine return or return-address store may survive
// a removal: the writer cannot express them.
void CheckNoSubroutineLeft(PtrList<Instruction>& list)
{
    for (unsigned int i = 0; i < list.count; i++) {
        Instruction* statement = list.items[i];
        if (IsJsr(statement) || IsRet(statement) || IsReturnAddressStore(statement))
            ThrowUnexpected();
    }
}

void CheckNoSubroutineLeft(FastTry* fastTry)
{
    CheckNoSubroutineLeft(fastTry->instructions);
    for (unsigned int c = 0; c < fastTry->catches.count; c++)
        CheckNoSubroutineLeft(fastTry->catches.items[c]->instructions);
    if (fastTry->finallyInstructions != nullptr)
        CheckNoSubroutineLeft(*fastTry->finallyInstructions);
}

PtrList<Instruction>& FinallyOf(FastTry* fastTry)
{
    if (fastTry->finallyInstructions == nullptr)
        ThrowUnexpected();
    return *fastTry->finallyInstructions;
}

// The subroutine's frame in a jsr finally handler: store of the exception,
// call, rethrow, store of the return address.
void DeleteSubroutinePrologue(PtrList<Instruction>& finallyList)
{
    DeleteExpected(finallyList, 0, IsExceptionStore);
    DeleteExpected(finallyList, 0, IsJsr);
    DeleteExpected(finallyList, 0, [](Instruction* s) { return Is(s, Opcodes::ATHROW); });
    DeleteExpected(finallyList, 0, IsReturnAddressStore);
}

// The slot accesses of a statement's tree, in walk order.
void SlotAccesses(Instruction* statement, std::vector<IndexInstruction*>& out)
{
    TreeWalk walk(statement);
    TreeWalk::Entry node;
    while (walk.Pop(node)) {
        Instruction* current = *node.slot;
        if (current == nullptr)
            continue;
        if (IsSlotAccess(current->opcode))
            out.push_back(As<IndexInstruction>(current));
        walk.PushChildren(node);
    }
}

// `copy` compares exactly with `code`, the finally code it repeats: each
// slot it accesses is the variable that the finally code accesses there.
// Without a variable table the analysis may have made them two variables of
// the slot (the copy's stores read only after the construct, the handler's
// read by nothing); once the copy goes, the code after the construct would
// read a variable nothing stores. The copy's variable is joined to the
// finally code's: the earlier entry covers both ranges and the later goes.
// Only entries of one type, with no other entry of the slot starting
// between them, are joined.
void JoinCopyVariables(LocalVariables* localVariables, Instruction* copy, Instruction* code)
{
    if (localVariables == nullptr)
        return;
    std::vector<IndexInstruction*> copyAccesses;
    std::vector<IndexInstruction*> codeAccesses;
    SlotAccesses(copy, copyAccesses);
    SlotAccesses(code, codeAccesses);
    if (copyAccesses.size() != codeAccesses.size())
        return;
    for (size_t k = 0; k < copyAccesses.size(); k++) {
        int slot = static_cast<int>(copyAccesses[k]->index);
        if (slot != static_cast<int>(codeAccesses[k]->index))
            continue;
        LocalVariable* inCopy = localVariables->Find(slot, copyAccesses[k]->offset);
        LocalVariable* inCode = localVariables->Find(slot, codeAccesses[k]->offset);
        if (inCopy == nullptr || inCode == nullptr || inCopy == inCode || inCopy->exceptionFlag ||
            inCode->exceptionFlag || inCopy->signatureIndex != inCode->signatureIndex ||
            inCopy->signatureIndex < 0)
            continue;
        LocalVariable* low = inCopy->startPc < inCode->startPc ? inCopy : inCode;
        LocalVariable* high = low == inCopy ? inCode : inCopy;
        long long end = std::max(static_cast<long long>(low->startPc) + low->length,
                                 static_cast<long long>(high->startPc) + high->length);
        bool between = false;
        for (unsigned int e = 0; e < localVariables->entries.count && !between; e++) {
            LocalVariable* other = localVariables->entries.items[e];
            between = other != nullptr && other != low && other != high && other->slot == slot &&
                      other->startPc >= low->startPc && other->startPc < end;
        }
        if (between || end - low->startPc > INT_MAX)
            continue;
        int highStart = high->startPc;
        low->length = static_cast<int>(end - low->startPc);
        localVariables->Remove(slot, highStart);
        localVariables->Changed();
    }
}

// astore t; Fin; athrow t; [Fin] -> astore t; Fin: the rethrow of the
// exception the first statement stores, and the copy of the finally code
// that ecj places after it, go. `copyStart` is the offset of that copy's
// first statement (-1 when none), `rethrow` the rethrow's offset and
// `rethrowStart` (when given) the offset of its first instruction, where the
// finally code's jumps to its end land. What follows the rethrow must be
// that exact copy; without a rethrow the list is emptied and the caller's
// next access fails.
void CutAtRethrow(PtrList<Instruction>& finallyList, int* copyStart, int* rethrow,
                  LocalVariables* localVariables, long long* rethrowStart = nullptr)
{
    unsigned int slot = As<StoreInstruction>(finallyList.Get(0))->index;
    *copyStart = -1;
    *rethrow = -1;
    unsigned int r = 0;
    for (unsigned int i = finallyList.count; i-- > 1;) {
        if (IsRethrowOf(finallyList.items[i], slot)) {
            r = i;
            break;
        }
    }
    if (r == 0) {
        Instruction::DeleteAll(finallyList);
        return;
    }
    unsigned int copy = finallyList.count - r - 1;
    if (copy > 0) {
        if (copy != r - 1)
            ThrowUnexpected();
        CopyCompare visitor(finallyList, 1, finallyList, r + 1, copy);
        for (unsigned int k = 0; k < copy; k++) {
            if (!visitor.Compare(finallyList.items[1 + k], finallyList.items[r + 1 + k]))
                ThrowUnexpected();
        }
        for (unsigned int k = 0; k < copy; k++)
            JoinCopyVariables(localVariables, finallyList.items[r + 1 + k], finallyList.items[1 + k]);
        *copyStart = finallyList.items[r + 1]->offset;
    }
    *rethrow = finallyList.items[r]->offset;
    if (rethrowStart != nullptr)
        *rethrowStart = StartsOf(finallyList, r, 1)[0];
    while (finallyList.count > r)
        DeleteLast(finallyList);
}

// Gotos of a catch body into the try body's shared return code lead to the
// method's final return; a loop's back edge to before the try stays, and so
// does a continue to the try's first instruction that a loop around the try
// holds (with `continueRanges`: outside the finally handler's ranges, its
// copy taken out before it).
void RetargetGotosIntoTryBody(const Removal& removal, PtrList<Instruction>& body, int below,
                              const List<int>* continueRanges = nullptr)
{
    for (unsigned int i = 0; i < body.count; i++) {
        Instruction* statement = body.items[i];
        if (!Is(statement, Opcodes::GOTO))
            continue;
        long long target = TargetOf(statement);
        if (target < removal.exception->tryFromOffset || target >= below)
            continue;
        if (LeavesForStart(statement, removal.exception->tryFromOffset, continueRanges))
            continue;
        if (removal.returnOffset < 0)
            ThrowUnexpected();
        Retarget(statement, removal.returnOffset);
    }
}

// ...; Fin; return | goto out -> ...; return | goto out, and return t with t
// stored just before the copy -> return e. Exact copies only, in nested try
// and synchronized bodies too; an exit without its copy fails the method.
// With `own`, a copy may also rename the
// finally code's own variables (see OwnVariables); `trailingEnd` bounds
// where the trailing copy's variables may live, and its tests that jump
// there or to `trailingThrough` (the target of the exit goto that followed
// it) jump to the copy's end. `listStart` is the offset of
// the list's first instruction: a final goto back to [listStart, goto) with
// no copy before it is the back edge of a loop that the list holds whole (a
// body that never completes normally), not an exit.
void RemoveCopies(LocalVariables* localVariables, PtrList<Instruction>& list, PtrList<Instruction>& finallyList,
                  int fromOffset, int afterOffset, bool trailingCopy, PtrList<Instruction>* enclosing,
                  const OwnVariables* own, int trailingEnd, int listStart, List<int>* crossed,
                  long long trailingThrough = -1, const List<int>* finallyRanges = nullptr)
{
    std::vector<LocalVariable*> renamed;
    unsigned int count = finallyList.count;
    unsigned short line0 = count > 0 ? finallyList.items[0]->lineNumber : 0;
    // Taken before the copies go: a jump to a copy's start lands between a
    // store and its return.
    JumpIndex::Jumps landings(list, JumpIndex::Jumps::LANDINGS);
    // A jump to the first instruction of the trailing copy, (copyLow,
    // copyHigh], completes the list normally (a switch's last break).
    long long copyLow = -1;
    long long copyHigh = -1;
    if (trailingCopy) {
        if (!EndsWithCopyTo(list, list.count, finallyList, trailingEnd, trailingThrough,
                            own != nullptr ? own->rethrowLoad : -1) &&
            (own == nullptr || trailingEnd < 0 ||
             !EndsWithRenamedCopy(list, list.count, finallyList, *own, trailingEnd, &renamed, trailingThrough)))
            ThrowUnexpected();
        if (count > 0 && list.count > count) {
            copyLow = list.items[list.count - count - 1]->offset;
            copyHigh = list.items[list.count - count]->offset;
        }
        DeleteBefore(list, list.count, count);
    }

    EnclosingHandlers handlers(enclosing);
    List<PtrList<Instruction>*> pending(8);
    pending.Add(&list);
    while (pending.count > 0) {
        PtrList<Instruction>& current = *pending.items[--pending.count];
        for (unsigned int i = current.count; i-- > 0;) {
            Instruction* statement = current.items[i];
            unsigned short op = statement->opcode;
            if (AddNestedBodies(statement, pending))
                continue;
            // A final goto that stayed leads somewhere else than the
            // continuation: an exit as well.
            bool finalJump = &current == &list && i + 1 == current.count && op == Opcodes::GOTO &&
                             !(TargetOf(statement) > copyLow && TargetOf(statement) <= copyHigh);
            if (finalJump && TargetOf(statement) >= listStart && TargetOf(statement) < statement->offset) {
                // A back edge with a copy before it is the continue of a
                // loop around the construct, as before.
                std::vector<LocalVariable*> scratch;
                finalJump = EndsWithCopy(current, i, finallyList) ||
                            (own != nullptr &&
                             EndsWithRenamedCopy(current, i, finallyList, *own, statement->offset, &scratch));
            }
            bool exit = op == Opcodes::RETURN || op == Opcodes::VALUERETURN || finalJump ||
                        LeavesConstruct(statement, fromOffset, afterOffset) ||
                        LeavesForStart(statement, fromOffset, finallyRanges);
            if (!exit)
                continue;
            unsigned int below;
            int previous;
            try {
                RemoveCopyBeforeExit(current, i, finallyList, handlers, &below, &previous, own, &renamed, crossed);
            } catch (...) {
                // The method fails; its lists hold no null slot.
                Compact(current);
                throw;
            }
            if (op == Opcodes::RETURN) {
                if (statement->lineNumber != 0 && statement->lineNumber >= line0)
                    statement->lineNumber = 0;
            } else if (op == Opcodes::VALUERETURN && statement->lineNumber != 0 && previous >= 0 &&
                       MergeTemporary(localVariables, As<ReturnInstruction>(statement), current.items[previous],
                                      line0, landings)) {
                NullBefore(current, static_cast<unsigned int>(previous) + 1, 1);
                if (static_cast<unsigned int>(previous) < below)
                    below = static_cast<unsigned int>(previous);
            }
            i = below;
        }
        Compact(current);
    }
    // The copies' own variables went with them.
    if (localVariables != nullptr) {
        for (LocalVariable* entry : renamed)
            localVariables->Remove(entry->slot, entry->startPc);
    }
}

// ---- Per layout ----

// try { B } catch ... ; javac's and ecj's try/catch without finally.
void RemoveType1(const Removal& removal)
{
    FastTry* fastTry = removal.fastTry;
    FastCodeException* exception = removal.exception;
    RemoveExitGoto(removal, fastTry->instructions, &exception->tryToOffset);
    FinallyParts::RemoveJsrsAndReturnTemporaries(fastTry->instructions, removal.localVariables, 0);
    for (unsigned int c = 0; c < fastTry->catches.count; c++) {
        PtrList<Instruction>& body = fastTry->catches.items[c]->instructions;
        if (body.count > 0 && IsExceptionStore(body.items[0]))
            DeleteAt(body, 0);
        if (body.count == 0)
            continue;
        FastCodeExceptionCatch* entry = exception->catches.Get(c);
        RemoveExitGoto(removal, body, &entry->toOffset);
        FinallyParts::RemoveJsrsAndReturnTemporaries(body, removal.localVariables, 0);
    }
}

// Subroutine Fin: astore t; jsr F; athrow t; astore r; ...; ret r.
void RemoveType4(const Removal& removal)
{
    PtrList<Instruction>& finallyList = FinallyOf(removal.fastTry);
    if (finallyList.count == 0 || !IsRet(finallyList.items[finallyList.count - 1]))
        ThrowUnexpected();
    DeleteLast(finallyList);
    DeleteSubroutinePrologue(finallyList);
}

// B; jsr F; goto after | handler Fin: try/finally through a subroutine.
void RemoveType2(const Removal& removal)
{
    PtrList<Instruction>& body = removal.fastTry->instructions;
    PtrList<Instruction>& finallyList = FinallyOf(removal.fastTry);
    unsigned int b = body.count;
    if (b >= 1 && Is(body.items[b - 1], Opcodes::GOTO)) {
        removal.exception->tryToOffset = body.items[b - 1]->offset;
        DeleteAt(body, b - 1);
    }
    if (b < 2 || !IsJsr(body.Get(b - 2)))
        ThrowUnexpected();
    DeleteAt(body, b - 2);
    FinallyParts::RemoveJsrsAndReturnTemporaries(body, removal.localVariables, finallyList.Get(0)->lineNumber);
    RemoveType4(removal);
}

// B; goto L | astore t; jsr F; athrow t; L: jsr F; goto after; F: astore r ...
void RemoveType3(const Removal& removal)
{
    PtrList<Instruction>& body = removal.fastTry->instructions;
    PtrList<Instruction>& finallyList = FinallyOf(removal.fastTry);
    if (body.count > 0 && Is(body.items[body.count - 1], Opcodes::GOTO)) {
        removal.exception->tryToOffset = body.items[body.count - 1]->offset;
        DeleteLast(body);
    }
    if (finallyList.count > 5) {
        int low = finallyList.items[0]->offset;
        int high = finallyList.items[5]->offset;
        for (unsigned int i = 0; i < body.count; i++) {
            Instruction* statement = body.items[i];
            unsigned short op = statement->opcode;
            if (op != Opcodes::GOTO && op != Opcodes::IF && op != Opcodes::IFCMP && op != Opcodes::IFXNULL &&
                op != Opcodes::COMPLEXCONDITIONALBRANCH)
                continue;
            long long target = TargetOf(statement);
            if (target > low && target <= high)
                Retarget(statement, low);
        }
    }
    if (finallyList.count == 0 || !IsRet(finallyList.items[finallyList.count - 1]))
        ThrowUnexpected();
    DeleteLast(finallyList);
    DeleteExpected(finallyList, 0, IsExceptionStore);
    DeleteExpected(finallyList, 0, IsJsr);
    DeleteExpected(finallyList, 0, [](Instruction* s) { return Is(s, Opcodes::ATHROW); });
    DeleteExpected(finallyList, 0, IsJsr);
    DeleteExpected(finallyList, 0, [](Instruction* s) { return Is(s, Opcodes::GOTO); });
    DeleteExpected(finallyList, 0, IsReturnAddressStore);
}

// Catches ending in jsr F; goto after, or jsr F; return.
void RemoveType7(const Removal& removal)
{
    FastTry* fastTry = removal.fastTry;
    RemoveExitGoto(removal, fastTry->instructions, &removal.exception->tryToOffset);
    unsigned int count = fastTry->catches.count;
    for (unsigned int c = count; c-- > 0;) {
        PtrList<Instruction>& body = fastTry->catches.items[c]->instructions;
        unsigned int length = body.count;
        if (length == 0)
            ThrowIndexOutOfBounds();
        Instruction* last = body.items[length - 1];
        bool isReturn = Is(last, Opcodes::RETURN) || Is(last, Opcodes::VALUERETURN);
        if (Is(last, Opcodes::GOTO)) {
            DeleteLast(body);
            if (c + 1 == count)
                DeleteExpected(body, body.count - 1, IsJsr);
        } else if (isReturn && length >= 2) {
            DeleteExpected(body, length - 2, IsJsr);
            if (c + 1 == count && length != 2 && length >= 3 && Is(body.items[length - 3], Opcodes::ATHROW))
                DeleteAt(body, length - 2);
        }
        DeleteFirstExceptionStore(body);
    }
    RemoveType4(removal);
}

// try/catch/finally whose catches end at the finally code.
void RemoveType8(const Removal& removal)
{
    FastTry* fastTry = removal.fastTry;
    RemoveExitGoto(removal, fastTry->instructions, &removal.exception->tryToOffset);
    for (unsigned int c = fastTry->catches.count; c-- > 0;) {
        PtrList<Instruction>& body = fastTry->catches.items[c]->instructions;
        RemoveExitGoto(removal, body, &removal.exception->catches.Get(c)->toOffset);
        DeleteFirstExceptionStore(body);
    }
    DeleteFirstExceptionStore(FinallyOf(fastTry));
}

// jsr F before every exit; the subroutine possibly compiled inside a catch.
void RemoveType9(const Removal& removal)
{
    FastTry* fastTry = removal.fastTry;
    PtrList<Instruction>& body = fastTry->instructions;
    PtrList<Instruction>& finallyList = FinallyOf(fastTry);
    RemoveExitGoto(removal, body, &removal.exception->tryToOffset);
    unsigned short line = finallyList.Get(0)->lineNumber;
    int subroutine = FinallyParts::RemoveJsrsAndReturnTemporaries(body, removal.localVariables, line);
    if (body.count > 0 && IsJsr(body.items[body.count - 1])) {
        subroutine = static_cast<int>(TargetOf(body.items[body.count - 1]));
        DeleteLast(body);
    }
    if (subroutine == -1)
        ThrowUnexpected();
    bool moved = false;
    if (subroutine < finallyList.items[0]->offset) {
        // The subroutine was compiled inside a catch block: it becomes the
        // finally code.
        for (unsigned int c = fastTry->catches.count; c-- > 0;) {
            PtrList<Instruction>& catchBody = fastTry->catches.items[c]->instructions;
            if (catchBody.count == 0 || catchBody.items[0]->offset > subroutine)
                continue;
            int from = InstructionListUtil::GetIndexForOffset(catchBody, subroutine);
            if (from < 0 || catchBody.items[from]->offset != subroutine)
                ThrowUnexpected();
            unsigned int to = static_cast<unsigned int>(from);
            while (to < catchBody.count && !IsRet(catchBody.items[to]))
                to++;
            if (to >= catchBody.count)
                ThrowUnexpected();
            finallyList.Clear();
            catchBody.MoveRange(finallyList, static_cast<unsigned int>(from), to + 1);
            moved = true;
            break;
        }
        if (!moved)
            ThrowUnexpected();
    }
    for (unsigned int c = fastTry->catches.count; c-- > 0;) {
        PtrList<Instruction>& catchBody = fastTry->catches.items[c]->instructions;
        unsigned int length = catchBody.count;
        RemoveExitGoto(removal, catchBody, &removal.exception->catches.Get(c)->toOffset);
        if (length >= 2 && length - 2 < catchBody.count && IsJsr(catchBody.items[length - 2]))
            DeleteAt(catchBody, length - 2);
        FinallyParts::RemoveJsrsAndReturnTemporaries(catchBody, removal.localVariables, line);
        DeleteFirstExceptionStore(catchBody);
    }
    if (finallyList.count == 0 || !IsRet(finallyList.items[finallyList.count - 1]))
        ThrowUnexpected();
    DeleteLast(finallyList);
    if (moved)
        DeleteExpected(finallyList, 0, IsReturnAddressStore);
    else
        DeleteSubroutinePrologue(finallyList);
}

// The handler's store and rethrow around the finally code of a copied
// finally: astore t; Fin; athrow t. A handler without its rethrow is a
// finally that cannot complete normally, which the copies cannot express.
OwnVariables CutInlineHandler(PtrList<Instruction>& finallyList, LocalVariables* localVariables)
{
    // A handler that drops its exception (ecj's pop) runs a finally that
    // cannot complete normally either: the copies do not show where it ends.
    Instruction* first = finallyList.Get(0);
    if (!Is(first, Opcodes::ASTORE) || !IsExceptionStore(first))
        ThrowUnexpected();
    unsigned int slot = As<StoreInstruction>(first)->index;
    if (finallyList.count < 2 || !IsRethrowOf(finallyList.items[finallyList.count - 1], slot))
        ThrowUnexpected();
    Instruction* thrown = As<AThrow>(finallyList.items[finallyList.count - 1])->value;
    if (thrown->opcode == Opcodes::CHECKCAST)
        thrown = As<CheckCast>(thrown)->objectref;
    OwnVariables own = {localVariables, first->offset, thrown->offset};
    DeleteLast(finallyList);
    DeleteAt(finallyList, 0);
    return own;
}

// The target of the list's final goto; -1 when it ends otherwise.
long long FinalGotoTarget(PtrList<Instruction>& list)
{
    if (list.count == 0 || !Is(list.items[list.count - 1], Opcodes::GOTO))
        return -1;
    return TargetOf(list.items[list.count - 1]);
}

// javac: a finally code that cannot complete by its end (if (c) return x;)
// has no exit goto after its copies; the copy's tests that complete the
// finally code jump straight to where the construct continues. Whether the
// list ends with such a copy; `through` takes that place.
bool EndsWithAbruptCopy(const Removal& removal, PtrList<Instruction>& list, PtrList<Instruction>& finallyList,
                        const OwnVariables& own, long long* through)
{
    if (finallyList.count == 0 || list.count < finallyList.count || removal.afterOffset < removal.exitBound)
        return false;
    Instruction* last = finallyList.items[finallyList.count - 1];
    if (!Is(last, Opcodes::RETURN) && !Is(last, Opcodes::VALUERETURN) && !Is(last, Opcodes::ATHROW))
        return false;
    if (!EndsWithCopyTo(list, list.count, finallyList, -1, removal.exitBound, own.rethrowLoad))
        return false;
    *through = removal.exitBound;
    return true;
}

// B; Fin; goto after | catch: C; Fin; goto after | astore t; Fin; athrow t.
void RemoveType10(const Removal& removal)
{
    FastTry* fastTry = removal.fastTry;
    PtrList<Instruction>& finallyList = FinallyOf(fastTry);
    OwnVariables own = CutInlineHandler(finallyList, removal.localVariables);
    // The handler's jumps to the end of the finally code land on its rethrow.
    fastTry->finallyEnd = own.rethrowLoad;
    int from = removal.exception->tryFromOffset;
    long long through = FinalGotoTarget(fastTry->instructions);
    bool exited = RemoveExitGoto(removal, fastTry->instructions, &removal.exception->tryToOffset);
    if (!exited)
        exited = EndsWithAbruptCopy(removal, fastTry->instructions, finallyList, own, &through);
    if (!exited)
        RemoveJavacNestedCopy(removal, fastTry->instructions, finallyList, own);
    RemoveCopies(removal.localVariables, fastTry->instructions, finallyList, from, removal.exitBound, exited,
                 removal.enclosing, &own, exited ? removal.exception->tryToOffset : -1, from,
                 &removal.exception->crossedClosings, exited ? through : -1, removal.continueRanges);
    for (unsigned int c = fastTry->catches.count; c-- > 0;) {
        PtrList<Instruction>& body = fastTry->catches.items[c]->instructions;
        int* end = &removal.exception->catches.Get(c)->toOffset;
        long long leads = FinalGotoTarget(body);
        bool left = RemoveExitGoto(removal, body, end);
        if (!left)
            left = EndsWithAbruptCopy(removal, body, finallyList, own, &leads);
        if (!left)
            RemoveJavacNestedCopy(removal, body, finallyList, own);
        // A jump from a catch block back into the try block or before it
        // leaves the construct (the loop around it runs again).
        int start = removal.exception->catches.Get(c)->fromOffset;
        RemoveCopies(removal.localVariables, body, finallyList, start, removal.exitBound, left, removal.enclosing,
                     &own, left ? *end : -1, start, &removal.exception->crossedClosings, left ? leads : -1);
        if (body.count > 0)
            DeleteFirstExceptionStore(body);
    }
}

// A try that ends in throw: no normal exit; the copies stand before the
// returns and the jumps that leave it.
void RemoveType11(const Removal& removal)
{
    FastTry* fastTry = removal.fastTry;
    PtrList<Instruction>& finallyList = FinallyOf(fastTry);
    OwnVariables own = CutInlineHandler(finallyList, removal.localVariables);
    // The handler's jumps to the end of the finally code land on its rethrow.
    fastTry->finallyEnd = own.rethrowLoad;
    int from = removal.exception->tryFromOffset;
    RemoveCopies(removal.localVariables, fastTry->instructions, finallyList, from, removal.exitBound, false,
                 removal.enclosing, &own, -1, from, &removal.exception->crossedClosings, -1,
                 removal.continueRanges);
    for (unsigned int c = fastTry->catches.count; c-- > 0;) {
        PtrList<Instruction>& body = fastTry->catches.items[c]->instructions;
        int start = removal.exception->catches.Get(c)->fromOffset;
        RemoveCopies(removal.localVariables, body, finallyList, start, removal.exitBound, false, removal.enclosing,
                     &own, -1, start, &removal.exception->crossedClosings);
        if (body.count > 0)
            DeleteFirstExceptionStore(body);
    }
}

// Subroutine reached by a backward jsr from the try's shared exit.
void RemoveType12(const Removal& removal)
{
    FastTry* fastTry = removal.fastTry;
    PtrList<Instruction>& body = fastTry->instructions;
    PtrList<Instruction>& finallyList = FinallyOf(fastTry);
    if (body.count == 0)
        ThrowIndexOutOfBounds();
    int last = body.items[body.count - 1]->offset;
    RemoveExitGoto(removal, body, &removal.exception->tryToOffset);
    unsigned short line = finallyList.Get(0)->lineNumber;
    FinallyParts::RemoveJsrsAndReturnTemporaries(body, removal.localVariables, line);
    for (unsigned int c = fastTry->catches.count; c-- > 0;) {
        PtrList<Instruction>& catchBody = fastTry->catches.items[c]->instructions;
        RemoveExitGoto(removal, catchBody, &removal.exception->catches.Get(c)->toOffset);
        FinallyParts::RemoveJsrsAndReturnTemporaries(catchBody, removal.localVariables, line);
        RetargetGotosIntoTryBody(removal, catchBody, last);
        DeleteFirstExceptionStore(catchBody);
    }
    DeleteLast(finallyList);
    DeleteLast(finallyList);
    DeleteExpected(finallyList, 0, IsExceptionStore);
    if (finallyList.count > 0 && IsJsr(finallyList.items[0]))
        DeleteAt(finallyList, 0);
    if (finallyList.count > 0 && Is(finallyList.items[0], Opcodes::ATHROW))
        DeleteAt(finallyList, 0);
    if (finallyList.count > 0 && Is(finallyList.items[0], Opcodes::ASTORE))
        DeleteExpected(finallyList, 0, IsReturnAddressStore);
}

// Removes the list's final goto when it jumps to `start`; `end` takes its
// offset.
// Whether `statement` is an exit that only a copy of a finally that cannot
// complete normally may stand for in javac's code: a return, a jump out of
// the construct, or a throw when the finally code ends in one.
bool IsExitOfAbruptTry(Instruction* statement, int fromOffset, int afterOffset, bool throws)
{
    unsigned short op = statement->opcode;
    return op == Opcodes::RETURN || op == Opcodes::VALUERETURN || (throws && op == Opcodes::ATHROW) ||
           LeavesConstruct(statement, fromOffset, afterOffset) || IsJsr(statement) || IsRet(statement);
}

// Whether the copy list[start, start + finallyList.count) jumps as the
// finally code does: statement for statement, a jump to the code of its
// own copy at the same distance from the copy's start, any other jump to the
// same target. False too when a switch or subroutine call, whose targets are
// not looked at, stands in either.
bool SameJumps(PtrList<Instruction>& list, unsigned int start, PtrList<Instruction>& finallyList)
{
    List<Instruction*> copy;
    List<Instruction*> original;
    Flatten(list, start, start + finallyList.count, copy);
    Flatten(finallyList, 0, finallyList.count, original);
    if (copy.count != original.count || copy.count == 0)
        return false;
    auto span = [](const List<Instruction*>& statements, long long* low, long long* high) {
        *low = statements.items[0]->offset;
        *high = *low;
        for (unsigned int i = 0; i < statements.count; i++) {
            *low = std::min<long long>(*low, statements.items[i]->offset);
            *high = std::max<long long>(*high, statements.items[i]->offset);
        }
    };
    long long copyLow, copyHigh, low, high;
    span(copy, &copyLow, &copyHigh);
    span(original, &low, &high);
    for (unsigned int i = 0; i < copy.count; i++) {
        Instruction* a = copy.items[i];
        Instruction* b = original.items[i];
        unsigned short op = b->opcode;
        if (op == Opcodes::TABLESWITCH || op == Opcodes::LOOKUPSWITCH || op == Opcodes::JSR || op == Opcodes::RET ||
            a->opcode == Opcodes::TABLESWITCH || a->opcode == Opcodes::LOOKUPSWITCH)
            return false;
        if (IsJump(a) != IsJump(b))
            return false;
        if (!IsJump(b))
            continue;
        long long x = TargetOf(a);
        long long y = TargetOf(b);
        bool insideX = x >= copyLow && x <= copyHigh;
        bool insideY = y >= low && y <= high;
        if (insideX != insideY || (insideX ? x - copyLow != y - low : x != y))
            return false;
    }
    return true;
}

// Cuts the copy that ends a try or catch body of javac's finally that cannot
// complete normally; the body must then hold no exit of its own (each would
// be a further copy, which the text cannot express without a label), or
// the method fails.
void CutAbruptCopy(const Removal& removal, PtrList<Instruction>& body, PtrList<Instruction>& finallyList,
                   const OwnVariables& own, bool throws, std::vector<LocalVariable*>* renamed)
{
    unsigned int count = finallyList.count;
    if (body.count < count)
        ThrowUnexpected();
    int high = body.items[body.count - 1]->offset + 1;
    if (!EndsWithCopy(body, body.count, finallyList) &&
        !EndsWithRenamedCopy(body, body.count, finallyList, own, high, renamed))
        ThrowUnexpected();
    // The comparison takes a jump for any jump of its kind: each copy must
    // jump where the finally code does, inside it at the same distance from
    // its start, out of it to the same target (break, continue).
    if (!SameJumps(body, body.count - count, finallyList))
        ThrowUnexpected();
    DeleteBefore(body, body.count, count);
    List<PtrList<Instruction>*> pending(8);
    pending.Add(&body);
    while (pending.count > 0) {
        PtrList<Instruction>& current = *pending.items[--pending.count];
        for (unsigned int i = 0; i < current.count; i++) {
            Instruction* statement = current.items[i];
            if (AddNestedBodies(statement, pending))
                continue;
            if (IsExitOfAbruptTry(statement, removal.exception->tryFromOffset, removal.exitBound, throws))
                ThrowUnexpected();
        }
    }
}

// javac, a finally that cannot complete normally: B; Fin | catch: C; Fin |
// astore t; Fin. The finally code keeps its last statement (the return,
// throw, or jump out of the construct that ends it); the copies ending the
// bodies go.
void RemoveType15(const Removal& removal)
{
    FastTry* fastTry = removal.fastTry;
    PtrList<Instruction>& finallyList = FinallyOf(fastTry);
    Instruction* first = finallyList.Get(0);
    if (!Is(first, Opcodes::ASTORE) || !IsExceptionStore(first) || finallyList.count < 2)
        ThrowUnexpected();
    Instruction* last = finallyList.items[finallyList.count - 1];
    unsigned short op = last->opcode;
    bool throws = op == Opcodes::ATHROW;
    bool jumps = LeavesConstruct(last, removal.exception->tryFromOffset, last->offset + 1);
    if (op != Opcodes::RETURN && op != Opcodes::VALUERETURN && !throws && !jumps)
        ThrowUnexpected();
    OwnVariables own = {removal.localVariables, first->offset, last->offset + 1};
    DeleteAt(finallyList, 0);
    List<Instruction*> flat;
    Flatten(finallyList, 0, finallyList.count, flat);
    // Only the last statement leaves, or a jump of an if in the finally
    // code to where the last one goes (the same break or continue).
    for (unsigned int i = 0; i < flat.count; i++) {
        Instruction* statement = flat.items[i];
        if (IsExitOfAbruptTry(statement, removal.exception->tryFromOffset, removal.exitBound, false) &&
            statement != last && !(jumps && IsJump(statement) && TargetOf(statement) == TargetOf(last)))
            ThrowUnexpected();
    }
    std::vector<LocalVariable*> renamed;
    CutAbruptCopy(removal, fastTry->instructions, finallyList, own, throws, &renamed);
    for (unsigned int c = fastTry->catches.count; c-- > 0;) {
        PtrList<Instruction>& body = fastTry->catches.items[c]->instructions;
        CutAbruptCopy(removal, body, finallyList, own, throws, &renamed);
        if (body.count > 0)
            DeleteFirstExceptionStore(body);
    }
    // An if's break or continue goes to the final jump instead, which goes
    // on to the same place: the if then closes inside the finally block and
    // the final jump stays its one way out. A condition of several jumps is
    // not taken apart here.
    if (jumps) {
        for (unsigned int i = 0; i < flat.count; i++) {
            Instruction* statement = flat.items[i];
            if (statement == last || !IsJump(statement) || TargetOf(statement) != TargetOf(last))
                continue;
            if (statement->opcode == Opcodes::COMPLEXCONDITIONALBRANCH)
                ThrowUnexpected();
            Retarget(statement, last->offset);
        }
    }
    if (removal.localVariables != nullptr) {
        for (LocalVariable* entry : renamed)
            removal.localVariables->Remove(entry->slot, entry->startPc);
    }
}

void RemoveGotoTo(PtrList<Instruction>& list, long long start, int* end)
{
    if (list.count == 0)
        return;
    Instruction* last = list.items[list.count - 1];
    if (!Is(last, Opcodes::GOTO) || TargetOf(last) != start)
        return;
    *end = last->offset;
    DeleteLast(list);
}

// ecj, a finally that cannot complete normally:
//   B; goto L | catch: C; goto L | pop; L: Fin
//   -> try { B } catch (...) { C } finally { Fin }
// The aggregation took Fin as straight code that only these exits reach.
void RemoveDiscardingHandler(const Removal& removal)
{
    FastTry* fastTry = removal.fastTry;
    PtrList<Instruction>& finallyList = FinallyOf(fastTry);
    if (LoopAroundStart(removal) && ContinuesToStart(removal))
        ThrowUnexpected();
    long long start = static_cast<long long>(finallyList.Get(0)->offset) + 1;
    DeleteAt(finallyList, 0);
    PtrList<Instruction>& tryBody = fastTry->instructions;
    if (finallyList.count == 0) {
        // The handler alone (its code at L runs on past any end the
        // statements show): B's exit goto to L becomes the finally block's
        // jump to the statement after the try, which drops the exception;
        // each catch ends in its own goto to L, the end of the construct.
        if (tryBody.count < 2)
            ThrowUnexpected();
        Instruction* exit = tryBody.items[tryBody.count - 1];
        if (!Is(exit, Opcodes::GOTO) || TargetOf(exit) != start)
            ThrowUnexpected();
        for (unsigned int c = fastTry->catches.count; c-- > 0;) {
            PtrList<Instruction>& body = fastTry->catches.items[c]->instructions;
            if (body.count < 2 || !Is(body.items[body.count - 1], Opcodes::GOTO) ||
                TargetOf(body.items[body.count - 1]) != start)
                ThrowUnexpected();
            RemoveGotoTo(body, start, &removal.exception->catches.Get(c)->toOffset);
            DeleteFirstExceptionStore(body);
        }
        removal.exception->tryToOffset = exit->offset;
        finallyList.Add(tryBody.Remove(tryBody.count - 1));
        return;
    }
    RemoveGotoTo(tryBody, start, &removal.exception->tryToOffset);
    for (unsigned int c = fastTry->catches.count; c-- > 0;) {
        PtrList<Instruction>& body = fastTry->catches.items[c]->instructions;
        RemoveGotoTo(body, start, &removal.exception->catches.Get(c)->toOffset);
        DeleteFirstExceptionStore(body);
    }
}

// ecj: B; goto L | astore t; Fin; athrow t; L: Fin; after.
void RemoveType13(Removal& removal)
{
    FastTry* fastTry = removal.fastTry;
    PtrList<Instruction>& body = fastTry->instructions;
    PtrList<Instruction>& finallyList = FinallyOf(fastTry);
    Instruction* first = finallyList.Get(0);
    if (Is(first, Opcodes::POP) && IsExceptionStore(first)) {
        RemoveDiscardingHandler(removal);
        return;
    }
    if (!Is(first, Opcodes::ASTORE) || !IsExceptionStore(first))
        ThrowUnexpected();
    int copyStart;
    int rethrow;
    CutAtRethrow(finallyList, &copyStart, &rethrow, removal.localVariables);
    std::unique_ptr<Instruction> store(finallyList.Remove(0));
    removal.copyAfterRethrow = copyStart;
    removal.rethrow = rethrow;
    CheckEndsInExitOrNested(body);
    RemoveExitGoto(removal, body, &removal.exception->tryToOffset);
    RemoveTailExitsToCopy(removal, body);
    RemoveStatementsBeforeReturns(body, finallyList, removal.exception->tryFromOffset,
                                  removal.exitBound, removal.enclosing, removal.continueRanges);
    if (copyStart >= 0)
        FinallyParts::RetargetJumps(body, rethrow, copyStart, store->offset);
    CheckNoJumpIntoFinally(fastTry, store->offset, removal.exitBound);
}

// ecj with catches: B; goto L | catch: C; Fin; goto after | astore t; Fin;
// athrow t; L: Fin; after.
void RemoveType14(Removal& removal)
{
    FastTry* fastTry = removal.fastTry;
    FastCodeException* exception = removal.exception;
    PtrList<Instruction>& body = fastTry->instructions;
    PtrList<Instruction>& finallyList = FinallyOf(fastTry);
    if (!Is(finallyList.Get(0), Opcodes::ASTORE) || !IsExceptionStore(finallyList.items[0]))
        ThrowUnexpected();
    int copyStart;
    int rethrow;
    int handler = finallyList.items[0]->offset;
    long long rethrowStart = -1;
    CutAtRethrow(finallyList, &copyStart, &rethrow, removal.localVariables, &rethrowStart);
    DeleteAt(finallyList, 0);
    if (body.count == 0)
        ThrowIndexOutOfBounds();
    CheckEndsInExitOrNested(body);
    int last = body.items[body.count - 1]->offset;
    removal.copyAfterRethrow = copyStart;
    removal.rethrow = rethrow;
    RemoveExitGoto(removal, body, &exception->tryToOffset);
    RemoveTailExitsToCopy(removal, body);
    int from = exception->tryFromOffset;
    RemoveStatementsBeforeReturns(body, finallyList, from, removal.exitBound, removal.enclosing,
                                  removal.continueRanges);
    if (copyStart >= 0)
        FinallyParts::RetargetJumps(body, rethrow, copyStart, last + 1);
    for (unsigned int c = fastTry->catches.count; c-- > 0;) {
        PtrList<Instruction>& catchBody = fastTry->catches.items[c]->instructions;
        if (catchBody.count == 0)
            ThrowIndexOutOfBounds();
        int end = catchBody.items[catchBody.count - 1]->offset;
        Instruction* lastStatement = catchBody.items[catchBody.count - 1];
        if (Is(lastStatement, Opcodes::TRY) || Is(lastStatement, Opcodes::SYNCHRONIZED))
            RemoveTrailingNestedCopy(removal, catchBody, finallyList, rethrow);
        else
            CheckEndsInExit(catchBody);
        if (catchBody.count == 0)
            ThrowIndexOutOfBounds();
        // A catch of a try/catch nested in the try body, joined to this
        // try, leaves for the copy after the rethrow like the try body: it
        // completes normally and carries no copy of its own.
        // A catch that leaves straight for where the copy after the rethrow
        // leads (a loop's top before the try: the goto chained after the
        // construct) carries its own copy as well.
        Instruction* exitJump = catchBody.items[catchBody.count - 1];
        bool left = Is(exitJump, Opcodes::GOTO) &&
                    (TargetOf(exitJump) > fastTry->offset ||
                     (removal.chainedTarget >= 0 && TargetOf(exitJump) == removal.chainedTarget)) &&
                    !(copyStart >= 0 && TargetOf(exitJump) > rethrow && TargetOf(exitJump) <= copyStart);
        long long through = left ? TargetOf(exitJump) : -1;
        int* exitOffset = &exception->catches.Get(c)->toOffset;
        if (RemoveExitGoto(removal, catchBody, exitOffset) && left) {
            if (!EndsWithCopyTo(catchBody, catchBody.count, finallyList, *exitOffset, through, rethrowStart))
                ThrowUnexpected();
            DeleteBefore(catchBody, catchBody.count, finallyList.count);
        }
        // A catch's continue to the try's first instruction (the loop's
        // head) carries its copy like the try body's continues.
        RemoveStatementsBeforeReturns(catchBody, finallyList, from, removal.exitBound,
                                      removal.enclosing, removal.continueRanges);
        if (copyStart >= 0)
            FinallyParts::RetargetJumps(catchBody, rethrow, copyStart, end + 1);
        RetargetGotosIntoTryBody(removal, catchBody, last, removal.continueRanges);
        DeleteFirstExceptionStore(catchBody);
    }
    CheckNoJumpIntoFinally(fastTry, handler, removal.exitBound);
}

} // namespace

// ---- Shared steps ----

// jsr F (anywhere but first) -> removed; x = e; ...; return x -> return e.
int FinallyParts::RemoveJsrsAndReturnTemporaries(PtrList<Instruction>& list, LocalVariables* localVariables,
                                                unsigned short line)
{
    int target = -1;
    for (unsigned int i = list.count; i-- > 1;) {
        if (!IsJsr(list.items[i]))
            continue;
        target = static_cast<int>(TargetOf(list.items[i]));
        NullBefore(list, i + 1, 1);
    }
    Compact(list);
    std::unique_ptr<JumpIndex::Jumps> landings;
    for (unsigned int i = list.count; i-- > 1;) {
        Instruction* statement = list.items[i];
        if (!Is(statement, Opcodes::VALUERETURN) || statement->lineNumber == 0)
            continue;
        if (!landings)
            landings.reset(new JumpIndex::Jumps(list, JumpIndex::Jumps::LANDINGS));
        if (MergeTemporary(localVariables, As<ReturnInstruction>(statement), list.items[i - 1], line, *landings)) {
            NullBefore(list, i, 1);
            i--;
        }
    }
    Compact(list);
    return target;
}

namespace {

// ...; Fin; return -> ...; return, before every return and every jump that
// leaves the construct, in nested try and synchronized bodies too (ecj
// copies every enclosing finally before a return from an inner try); the
// copies must be exact.
void RemoveStatementsBeforeReturns(PtrList<Instruction>& list, PtrList<Instruction>& finallyList,
                                   int fromOffset, int afterOffset, PtrList<Instruction>* enclosing,
                                   const List<int>* finallyRanges)
{
    EnclosingHandlers handlers(enclosing);
    List<PtrList<Instruction>*> pending(8);
    pending.Add(&list);
    while (pending.count > 0) {
        PtrList<Instruction>& current = *pending.items[--pending.count];
        for (unsigned int i = current.count; i-- > 0;) {
            Instruction* statement = current.items[i];
            if (AddNestedBodies(statement, pending))
                continue;
            bool exit = Is(statement, Opcodes::RETURN) || Is(statement, Opcodes::VALUERETURN) ||
                        LeavesConstruct(statement, fromOffset, afterOffset) ||
                        LeavesForStart(statement, fromOffset, finallyRanges);
            if (!exit)
                continue;
            unsigned int below;
            int previous;
            try {
                RemoveCopyBeforeExit(current, i, finallyList, handlers, &below, &previous);
            } catch (...) {
                Compact(current);
                throw;
            }
            i = below;
        }
        Compact(current);
    }
}

} // namespace

// if (c) goto t, goto t, low < t <= high -> if (c) goto target, goto target.
// ecj's jumps to the copy after the rethrow: a conditional exit of the try
// body, or the end of a branch that leaves it (if/else, switch case).
int FinallyParts::EnclosingCopyBefore(PtrList<Instruction>* enclosing, PtrList<Instruction>& statements,
                                      unsigned int end)
{
    EnclosingHandlers handlers(enclosing);
    return handlers.CopyBefore(statements, end);
}

void FinallyParts::RetargetJumps(PtrList<Instruction>& list, int low, int high, int target)
{
    for (unsigned int i = 0; i < list.count; i++) {
        Instruction* statement = list.items[i];
        unsigned short op = statement->opcode;
        if (op != Opcodes::GOTO && op != Opcodes::IF && op != Opcodes::IFCMP && op != Opcodes::IFXNULL &&
            op != Opcodes::COMPLEXCONDITIONALBRANCH)
            continue;
        long long jump = TargetOf(statement);
        if (jump > low && jump <= high)
            Retarget(statement, target);
    }
}

void FinallyParts::RemoveFinallyInstructions(LocalVariables* localVariables, FastCodeException* exception,
                                            FastTry* fastTry, int returnOffset, int chainedTarget,
                                            PtrList<Instruction>* enclosing)
{
    FinallyLayout type = exception->type;
    bool subroutines = type == LAYOUT_JSR_BEFORE_EXIT_GOTO || type == LAYOUT_JSR_AT_JOINED_EXIT ||
                       type == LAYOUT_JSR_AFTER_THROWING_TRY || type == LAYOUT_CATCHES_JSR ||
                       type == LAYOUT_JSR_BEFORE_EVERY_EXIT || type == LAYOUT_BACKWARD_JSR;
    Removal removal = {localVariables, exception, fastTry, returnOffset, exception->afterOffset, chainedTarget,
                       -1, -1, subroutines, enclosing, exception->afterOffset, nullptr};
    List<Instruction*> statements;
    Flatten(fastTry->instructions, 0, fastTry->instructions.count, statements);
    for (unsigned int c = 0; c < fastTry->catches.count; c++) {
        PtrList<Instruction>& body = fastTry->catches.items[c]->instructions;
        Flatten(body, 0, body.count, statements);
    }
    PtrList<Instruction>* finallyList = fastTry->finallyInstructions;
    if (finallyList != nullptr)
        Flatten(*finallyList, 0, finallyList->count, statements);
    if (statements.count > 0)
        removal.exitBound = static_cast<int>(std::min<long long>(HighestOffset(statements) + 1, INT_MAX));
    // The inline layouts take a continue to the try's first instruction out
    // with its copy; no other removal looks for one.
    if (LoopAroundStart(removal) && ContinuesToStart(removal)) {
        if (type != LAYOUT_INLINE_COPIES && type != LAYOUT_TRY_ENDS_IN_THROW && type != LAYOUT_COPY_AFTER_RETHROW &&
            type != LAYOUT_CATCHES_COPY_AFTER_RETHROW)
            ThrowUnexpected();
        fastTry->continuesToStart = exception->tryFromOffset;
        removal.continueRanges = &exception->finallyRanges;
    }
    switch (exception->type) {
    case LAYOUT_CATCHES_ONLY:
        RemoveType1(removal);
        break;
    case LAYOUT_JSR_BEFORE_EXIT_GOTO:
        RemoveType2(removal);
        break;
    case LAYOUT_JSR_AT_JOINED_EXIT:
        RemoveType3(removal);
        break;
    case LAYOUT_JSR_AFTER_THROWING_TRY:
        RemoveType4(removal);
        break;
    case LAYOUT_CATCHES_JSR:
        RemoveType7(removal);
        break;
    case LAYOUT_CATCHES_AT_COPY:
        RemoveType8(removal);
        break;
    case LAYOUT_JSR_BEFORE_EVERY_EXIT:
        RemoveType9(removal);
        break;
    case LAYOUT_INLINE_COPIES:
        RemoveType10(removal);
        break;
    case LAYOUT_TRY_ENDS_IN_THROW:
        RemoveType11(removal);
        break;
    case LAYOUT_BACKWARD_JSR:
        RemoveType12(removal);
        break;
    case LAYOUT_COPY_AFTER_RETHROW:
        RemoveType13(removal);
        break;
    case LAYOUT_CATCHES_COPY_AFTER_RETHROW:
        RemoveType14(removal);
        break;
    case LAYOUT_INLINE_ABRUPT:
        RemoveType15(removal);
        break;
    default:
        // The monitor layouts (LAYOUT_MONITOR_EXIT, LAYOUT_MONITOR_RET) keep
        // their statements.
        break;
    }
    CheckNoSubroutineLeft(fastTry);
}
