// If statements, boolean returns, jumps turned into breaks and continues,
// declarations and the final return.
#include "core/structuring/Structuring.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "core/classfile/ClassFile.h"
#include "core/classfile/LocalVariables.h"
#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/DupLoadReplacingVisitor.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/OpcodeUtil.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/JumpIndex.h"
#include "core/util/Exception.h"
#include "core/util/Limits.h"

using namespace JumpIndex;

namespace {

bool IsCondition(const Instruction* node)
{
    return IsBranch(node) || (node != nullptr && node->opcode == Opcodes::COMPLEXCONDITIONALBRANCH);
}

bool IsPlainReturn(const Instruction* node)
{
    return node != nullptr && node->opcode == Opcodes::RETURN;
}

bool InContinueInterval(long long target, int continueLow, int continueHigh)
{
    return continueLow < target && target <= continueHigh;
}

// A value return of an int constant typed boolean; its constant or null.
IConst* BooleanReturnConstant(Instruction* node)
{
    if (node == nullptr || node->opcode != Opcodes::VALUERETURN)
        return nullptr;
    Instruction* value = As<ReturnInstruction>(node)->valueref;
    if (value == nullptr ||
        (value->opcode != Opcodes::ICONST && value->opcode != Opcodes::BIPUSH && value->opcode != Opcodes::SIPUSH))
        return nullptr;
    IConst* constant = As<IConst>(value);
    return constant->signature == wxT("Z") ? constant : nullptr;
}

// Offset of the instruction after the one at `offset`; -1 outside the code.
int NextOffset(Method* method, int offset)
{
    if (method == nullptr || method->code == nullptr || offset < 0 ||
        static_cast<unsigned int>(offset) >= method->code->size)
        return -1;
    return OpcodeUtil::NextInstructionOffset(*method->code, offset);
}

int ToOffset(long long target)
{
    if (target < 0 || target > 0x7fffffffLL)
        throw new Exception(wxT("Jump target outside the code"));
    return static_cast<int>(target);
}

int BranchFrom(int offset, long long target)
{
    long long branch = target - offset;
    if (branch < -0x80000000LL || branch > 0x7fffffffLL)
        throw new Exception(wxT("Jump target outside the code"));
    return static_cast<int>(branch);
}

// Drops the null slots left by removals, keeping the order: one pass.
void Compact(PtrList<Instruction>& list)
{
    unsigned int kept = 0;
    for (unsigned int i = 0; i < list.count; i++) {
        if (list.items[i] != nullptr)
            list.items[kept++] = list.items[i];
    }
    for (unsigned int i = kept; i < list.count; i++)
        list.items[i] = nullptr;
    list.count = kept;
}

bool OffsetsRise(PtrList<Instruction>& list)
{
    for (unsigned int i = 1; i < list.count; i++) {
        if (list.items[i]->offset < list.items[i - 1]->offset)
            return false;
    }
    return true;
}

// Index of the first statement whose offset is at least `offset`; the
// count when there is none. A list whose offsets rise is searched by
// halves, any other from its start.
unsigned int FirstAtOrAfter(PtrList<Instruction>& list, long long offset, bool rising)
{
    if (!rising) {
        unsigned int i = 0;
        while (i < list.count && list.items[i]->offset < offset)
            i++;
        return i;
    }
    unsigned int lo = 0, hi = list.count;
    while (lo < hi) {
        unsigned int mid = lo + (hi - lo) / 2;
        if (list.items[mid]->offset < offset)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

bool IsLoopStatement(Instruction* statement)
{
    switch (statement->opcode) {
    case Opcodes::WHILE:
    case Opcodes::DOWHILE:
    case Opcodes::INFINITELOOP:
    case Opcodes::FOR:
    case Opcodes::FOREACH:
        return true;
    default:
        return false;
    }
}

// Whether control never runs on past the statement that ends a then-block
// into the block at [l, o): a return, a throw, or a goto anywhere else.
bool EndsAbruptly(Instruction* last, long long l, long long o)
{
    switch (last->opcode) {
    case Opcodes::RETURN:
    case Opcodes::VALUERETURN:
    case Opcodes::ATHROW:
        return true;
    case Opcodes::GOTO: {
        long long target = TargetOf(last);
        return target < l || target >= o;
    }
    // A loop ending the then-block whose exit jumps past the else (javac's
    // `if (p) { while (c) ... } else ...` leaves the loop straight for the
    // end of the if): its statement's branch names where it is left; 1 is a
    // loop left by running on.
    case Opcodes::WHILE:
    case Opcodes::DOWHILE:
    case Opcodes::INFINITELOOP:
    case Opcodes::FOR:
    case Opcodes::FOREACH: {
        if (!IsLoopStatement(last) || As<BranchInstruction>(last)->branch == 1)
            return false;
        long long target = TargetOf(last);
        return target < l || target >= o;
    }
    default:
        return false;
    }
}

// An if statement over `test`, taking the body's statements.
FastTestList* NewIf(int offset, unsigned short lineNumber, long long exit, Instruction* test,
                    PtrList<Instruction>* body)
{
    FastTestList* node = new FastTestList(Opcodes::IFTHEN, offset, lineNumber, BranchFrom(offset, exit), test);
    if (body != nullptr)
        body->MoveAllTo(node->instructions);
    return node;
}

// Removes the gotos that jump forward no further than the statement that
// followed them; with `afterOffset` set, also a final one that jumps no
// further than the end of the list's region.
void RemoveForwardGotos(PtrList<Instruction>& list, bool atEnd, int afterOffset)
{
    if (list.count == 0)
        return;
    bool removed = false;
    for (unsigned int i = 0; i < list.count; i++) {
        Instruction* statement = list.items[i];
        if (!IsGoto(statement) || BranchOf(statement) <= 0)
            continue;
        long long target = TargetOf(statement);
        bool drop;
        if (i + 1 < list.count)
            drop = target <= list.items[i + 1]->offset;
        else
            drop = atEnd && afterOffset != -1 && target <= afterOffset;
        if (drop) {
            list.items[i] = nullptr;
            delete statement;
            removed = true;
        }
    }
    if (removed)
        Compact(list);
}

} // namespace

bool Structuring::IsGotoChainTo(Method* method, int from, int to)
{
    if (from == -1 || method == nullptr || method->code == nullptr)
        return false;
    const Array<unsigned char>& code = *method->code;
    long long current = from;
    for (int step = 0; step < 10; step++) {
        if (current == to)
            return true;
        if (current < 0 || current >= code.size)
            return false;
        unsigned int at = static_cast<unsigned int>(current);
        long long displacement;
        if (code.items[at] == Opcodes::GOTO) {
            if (static_cast<unsigned long long>(at) + 2 >= code.size)
                return false;
            displacement = static_cast<short>((code.items[at + 1] << 8) | code.items[at + 2]);
        } else if (code.items[at] == Opcodes::GOTO_W) {
            if (static_cast<unsigned long long>(at) + 4 >= code.size)
                return false;
            unsigned int raw = (static_cast<unsigned int>(code.items[at + 1]) << 24) |
                               (static_cast<unsigned int>(code.items[at + 2]) << 16) |
                               (static_cast<unsigned int>(code.items[at + 3]) << 8) | code.items[at + 4];
            displacement = static_cast<int>(raw);
        } else {
            return false;
        }
        current += displacement;
    }
    return false;
}

// if (c) goto L; return true; L: return false  -> return !c;
// if (c) goto L; return false; L: return true  -> return c;
void Structuring::ReconstructBooleanReturns(PtrList<Instruction>& list)
{
    if (list.count < 3)
        return;
    // Built at the first candidate: most lists have none.
    std::unique_ptr<EntryIndex> entries;
    for (int a = static_cast<int>(list.count) - 1; a >= 2;) {
        Instruction* second = list.Get(a);
        Instruction* first = list.Get(a - 1);
        Instruction* branch = list.Get(a - 2);
        IConst* secondValue = BooleanReturnConstant(second);
        IConst* firstValue = secondValue != nullptr ? BooleanReturnConstant(first) : nullptr;
        bool matches = firstValue != nullptr &&
                       (second->lineNumber == 0 || first->lineNumber >= second->lineNumber) &&
                       IsCondition(branch);
        if (matches) {
            long long target = TargetOf(branch);
            matches = target > first->offset && target <= second->offset;
        }
        // No other jump may land on the second return.
        if (matches && entries == nullptr)
            entries.reset(new EntryIndex(list, 0, 0x7fffffffLL));
        if (matches && entries->HighestEntry(first->offset, second->offset, branch->offset, 0x7fffffff) !=
                           first->offset)
            matches = false;
        if (!matches) {
            a--;
            continue;
        }
        if (firstValue->value == 1)
            InvertCondition(branch);
        delete list.Remove(a);
        list.Remove(a - 2);
        ReturnInstruction* result = As<ReturnInstruction>(first);
        Instruction* constant = result->valueref;
        result->valueref = branch;
        delete constant;
        if (a < 3)
            return;
        a -= 4;
    }
}

namespace {

// The statements after a conditional branch, kept last to first, so that
// taking the next one costs nothing however long the list: the if builder
// takes its blocks from the top.
class Pending {
public:
    // Takes the statements of the list from `from` on.
    Pending(PtrList<Instruction>& list, unsigned int from) : stack(list.count > from ? list.count - from : 0)
    {
        for (unsigned int i = list.count; i-- > from;) {
            stack.Add(list.items[i]);
            list.items[i] = nullptr;
        }
        if (list.count > from)
            list.count = from;
    }

    bool Empty() const { return stack.count == 0; }
    Instruction* Top() const { return stack.items[stack.count - 1]; }
    // The last statement of the list's rest.
    Instruction* Bottom() const { return stack.items[0]; }
    Instruction* Pop() { return stack.Remove(stack.count - 1); }

    // Moves the statements before the first one at or after `offset` to the
    // end of the destination.
    void TakeBefore(PtrList<Instruction>& destination, long long offset)
    {
        while (stack.count > 0 && Top()->offset < offset)
            destination.Add(Pop());
    }

    // Appends what is left to the list, in order.
    void PutBack(PtrList<Instruction>& list)
    {
        while (stack.count > 0)
            list.Add(Pop());
    }

private:
    PtrList<Instruction> stack;
};

struct IfContext {
    ClassFile* classFile;
    Method* method;
    LocalVariables* localVariables;
    Structuring::LabelMap* labels;
    int continueLow;
    int continueHigh;
    int loopEndOffset;
    int afterOffset;
    int breakOffset;
    int returnOffset;
};

// The if statement of the branch that ends the list (at `index`), with
// its blocks taken from the statements after it.
void BuildIfFrom(const IfContext& c, PtrList<Instruction>& list, unsigned int index, Instruction* branch,
                 Pending& rest);

} // namespace

void Structuring::AnalyzeIfs(ClassFile* classFile, Method* method, PtrList<Instruction>& list,
                             LocalVariables* localVariables, LabelMap* labels, int continueLow, int continueHigh,
                             int loopEndOffset, int afterOffset, int breakOffset, int returnOffset)
{
    IfContext c = {classFile, method,        localVariables, labels,     continueLow,
                   continueHigh, loopEndOffset, afterOffset,    breakOffset, returnOffset};
    // The list is rebuilt from the front; each if takes its blocks from the
    // statements still pending.
    Pending rest(list, 0);
    while (!rest.Empty()) {
        Instruction* statement = rest.Pop();
        list.Add(statement);
        if (IsCondition(statement))
            BuildIfFrom(c, list, list.count - 1, statement, rest);
    }
}

unsigned int Structuring::MoveStatementsBefore(PtrList<Instruction>& list, PtrList<Instruction>& destination,
                                               unsigned int from, unsigned int to, int offset)
{
    if (to > list.count)
        to = list.count;
    unsigned int end = from;
    while (end < to && list.items[end]->offset < offset)
        end++;
    // Nothing to move at the list's end or before a statement already past
    // the offset.
    if (end > from)
        list.MoveRange(destination, from, end);
    return list.count;
}

void Structuring::BuildIf(ClassFile* classFile, Method* method, PtrList<Instruction>& list,
                          LocalVariables* localVariables, LabelMap* labels, int continueLow, int continueHigh,
                          int loopEndOffset, int afterOffset, int breakOffset, int returnOffset, unsigned int index,
                          Instruction* branch)
{
    if (index >= list.count || list.items[index] != branch)
        throw new OutOfBoundException(wxT("Index out of bounds"));
    IfContext c = {classFile, method,        localVariables, labels,     continueLow,
                   continueHigh, loopEndOffset, afterOffset,    breakOffset, returnOffset};
    Pending rest(list, index + 1);
    try {
        BuildIfFrom(c, list, index, branch, rest);
    } catch (...) {
        rest.PutBack(list);
        throw;
    }
    rest.PutBack(list);
}

namespace {

// if (!c) goto L; a; b; L:           -> if (c) { a; b; }
// if (!c) goto L; a; goto M; L: d; M: -> if (c) { a; } else { d; }
void BuildIfFrom(const IfContext& c, PtrList<Instruction>& list, unsigned int index, Instruction* branch,
                 Pending& rest)
{
    long long l = TargetOf(branch);
    if (l <= branch->offset && InContinueInterval(l, c.continueLow, c.continueHigh) &&
        c.afterOffset == c.loopEndOffset)
        l = c.afterOffset;
    if (l <= branch->offset || (c.afterOffset != -1 && l > c.afterOffset))
        return;

    if (rest.Empty()) {
        list.items[index] = NewIf(branch->offset, branch->lineNumber, l, branch, nullptr);
        return;
    }

    std::unique_ptr<PtrList<Instruction>> thenBlock(new PtrList<Instruction>(4));
    rest.TakeBefore(*thenBlock, l);
    if (thenBlock->count == 0) {
        Structuring::InvertCondition(branch);
        list.items[index] = NewIf(branch->offset, branch->lineNumber, l, branch, nullptr);
        return;
    }

    Instruction* last = thenBlock->items[thenBlock->count - 1];
    int lastOffset = last->offset;
    long long u = Structuring::FindExitOffset(*thenBlock, thenBlock->count, branch->offset, lastOffset);
    // The offset of the list's last statement, the then-block taken out.
    int listEnd = rest.Empty() ? branch->offset : rest.Bottom()->offset;
    // Set when the then-block's final plain return stands for a jump to the
    // method's end; only then may it leave the block.
    bool returnAsJump = false;
    // A loop ending the then-block whose exit lies past L (javac's `if (p) {
    // while (c) ... } else ...`: the loop's own test jumps over the else)
    // leaves the then-block there, as a goto over the else would.
    if (u == -1 && IsLoopStatement(last) && As<BranchInstruction>(last)->branch != 1) {
        long long exit = TargetOf(last);
        if (exit > l)
            u = exit;
    }
    bool toElse = u != -1;
    if (u == -1 && thenBlock->count >= 2 && IsPlainReturn(last)) {
        bool reachesEnd = c.afterOffset == -1 || c.afterOffset == c.returnOffset ||
                          Structuring::IsGotoChainTo(c.method, NextOffset(c.method, listEnd), c.returnOffset);
        if (reachesEnd) {
            Instruction* before = thenBlock->items[thenBlock->count - 2];
            bool outOfLine = last->lineNumber < before->lineNumber ||
                             (!rest.Empty() && rest.Top()->lineNumber < last->lineNumber);
            if (outOfLine) {
                u = c.returnOffset != -1 ? c.returnOffset : static_cast<long long>(listEnd) + 1;
                returnAsJump = true;
                toElse = true;
            }
        }
    }

    if (toElse) {
        if (thenBlock->count == 1 && IsGoto(last)) {
            Structuring::ReplaceJumps(c.method, *thenBlock, c.labels, c.continueLow, c.continueHigh,
                                      c.loopEndOffset, c.afterOffset, c.breakOffset, c.returnOffset);
            Structuring::InvertCondition(branch);
            list.items[index] = NewIf(lastOffset, branch->lineNumber, l, branch, thenBlock.get());
            return;
        }

        long long o = u;
        if (u < branch->offset && InContinueInterval(u, c.continueLow, c.continueHigh) &&
            c.afterOffset == c.loopEndOffset)
            o = c.afterOffset;
        if (l < o && (c.afterOffset == -1 || o <= c.afterOffset ||
                      Structuring::IsGotoChainTo(c.method, NextOffset(c.method, listEnd), ToOffset(o)))) {
            bool jumpsOver = (IsGoto(last) && TargetOf(last) == u) || (returnAsJump && IsPlainReturn(last));
            std::unique_ptr<Instruction> takenOut;
            std::unique_ptr<PtrList<Instruction>> elseBlock(new PtrList<Instruction>(4));
            // A then-block that runs on into L (its jump to u sits earlier,
            // a labelled break out of an enclosing block) has no else: the
            // statements from L on follow the if for both paths.
            if (jumpsOver || EndsAbruptly(last, l, o)) {
                if (jumpsOver)
                    takenOut.reset(thenBlock->Remove(thenBlock->count - 1));
                rest.TakeBefore(*elseBlock, o);
            }
            if (elseBlock->count > 0) {
                int elseEnd = ToOffset(o);
                Structuring::AnalyzeList(c.classFile, c.method, *thenBlock, c.localVariables, c.labels,
                                         c.continueLow, c.continueHigh, c.loopEndOffset, branch->offset, elseEnd,
                                         c.breakOffset, c.returnOffset);
                Structuring::AnalyzeList(c.classFile, c.method, *elseBlock, c.localVariables, c.labels,
                                         c.continueLow, c.continueHigh, c.loopEndOffset, lastOffset, elseEnd,
                                         c.breakOffset, c.returnOffset);
                int w = elseBlock->count > 0 ? elseBlock->items[elseBlock->count - 1]->offset : lastOffset;
                Structuring::InvertCondition(branch);
                FastTest2Lists* node = new FastTest2Lists(Opcodes::IFTHENELSE, w, branch->lineNumber,
                                                          BranchFrom(w, o), branch);
                thenBlock->MoveAllTo(node->instructions);
                elseBlock->MoveAllTo(node->elseInstructions);
                list.items[index] = node;
                return;
            }
        }
    }

    Structuring::AnalyzeList(c.classFile, c.method, *thenBlock, c.localVariables, c.labels, c.continueLow,
                             c.continueHigh, c.loopEndOffset, branch->offset, ToOffset(l), c.breakOffset,
                             c.returnOffset);
    Structuring::InvertCondition(branch);
    list.items[index] = NewIf(lastOffset, branch->lineNumber, l, branch, thenBlock.get());
}

} // namespace

// goto L; L: s  -> s
void Structuring::RemoveGotosToNext(PtrList<Instruction>& list)
{
    RemoveForwardGotos(list, false, -1);
}

// s; goto E (E the end of the region)  -> s
void Structuring::RemoveForwardGotosAtEnd(PtrList<Instruction>& list, int afterOffset)
{
    RemoveForwardGotos(list, true, afterOffset);
}

void Structuring::AddDeclarations(PtrList<Instruction>& list, LocalVariables* localVariables, int beforeOffset)
{
    AddDeclarations(nullptr, list, localVariables, beforeOffset);
}

// The first of name2, name3... that no local of the method and no field of
// the class or its outer classes has becomes the entry's name.
void Structuring::GiveOwnName(ClassFile* classFile, LocalVariables* localVariables, LocalVariable* entry)
{
    if (classFile == nullptr || localVariables == nullptr || entry == nullptr || entry->nameIndex <= 0)
        return;
    ConstantPool& pool = classFile->constants;
    if (!pool.HasConstant(static_cast<unsigned int>(entry->nameIndex), Constant::TAG_UTF8))
        return;
    // The names of the method's locals and of the fields of the class and
    // its outer classes, gathered once.
    std::set<wxString> taken;
    for (unsigned int i = 0; i < localVariables->entries.count; i++) {
        LocalVariable* other = localVariables->entries.items[i];
        if (other != nullptr && other->nameIndex > 0 &&
            pool.HasConstant(static_cast<unsigned int>(other->nameIndex), Constant::TAG_UTF8))
            taken.insert(pool.GetConstantUtf8(static_cast<unsigned int>(other->nameIndex)));
    }
    unsigned int steps = 0;
    for (ClassFile* c = classFile; c != nullptr && steps < Limits::OWN_NAME_OUTER_CLASSES; c = c->outerClass, steps++) {
        for (unsigned int f = 0; f < c->fields.size; f++) {
            Field* field = c->fields.items[f];
            if (field != nullptr && c->constants.HasConstant(field->nameIndex, Constant::TAG_UTF8))
                taken.insert(c->constants.GetConstantUtf8(field->nameIndex));
        }
    }
    // Each taken name rules out one candidate at most, so one of the first
    // taken.size() + 1 is free.
    wxString base = pool.GetConstantUtf8(static_cast<unsigned int>(entry->nameIndex));
    for (size_t n = 2; n < taken.size() + 3; n++) {
        wxString name = base + wxString::Format(wxT("%lu"), static_cast<unsigned long>(n));
        if (taken.count(name) == 0) {
            entry->nameIndex = static_cast<int>(pool.AddConstantUtf8(name));
            return;
        }
    }
}

// x = v (first store of a variable whose scope ends in the list)  -> T x = v;
// a variable never stored in the list, scoped inside it           -> T x;
void Structuring::AddDeclarations(ClassFile* classFile, PtrList<Instruction>& list, LocalVariables* localVariables,
                                  int beforeOffset)
{
    if (list.count == 0 || localVariables == nullptr)
        return;
    long long lastOffset = list.items[list.count - 1]->offset;
    auto inScope = [&](LocalVariable* entry) {
        return entry != nullptr && entry->declarationFlag == 0 && entry->startPc > beforeOffset &&
               static_cast<long long>(entry->startPc) + entry->length - 1 <= lastOffset;
    };
    // The declaration of a first store, or null when it declares nothing.
    // Declarations made in this list: the entry and where it stands.
    // A declaration in a for header is seen by its loop alone (`inLoop`).
    struct Declared {
        LocalVariable* entry;
        int offset;
        bool inLoop;
    };
    List<Declared> declared(4);
    // The first offset declared in this list, outside for headers, of each
    // (slot, name, type): however many other variables share the slot.
    std::map<std::tuple<int, int, int>, int> firstOfVariable;
    auto record = [&](LocalVariable* entry, int offset, bool inLoop) {
        declared.Add(Declared{entry, offset, inLoop});
        if (inLoop)
            return;
        auto key = std::make_tuple(entry->slot, entry->nameIndex, entry->signatureIndex);
        auto found = firstOfVariable.find(key);
        if (found == firstOfVariable.end())
            firstOfVariable.emplace(key, offset);
        else
            found->second = std::min(found->second, offset);
    };
    // Whether a declaration of the same slot, name and type as the entry
    // already stands in this list at or before the entry's start.
    auto declaredBefore = [&](LocalVariable* entry) {
        if (entry->nameIndex < 0)
            return false;
        auto found = firstOfVariable.find(std::make_tuple(entry->slot, entry->nameIndex, entry->signatureIndex));
        return found != firstOfVariable.end() && found->second <= entry->startPc;
    };
    // A second variable of one name declared in this list (sibling blocks
    // that the structure flattens into one list) would clash with the
    // first: it takes a name of its own, the first free of name2, name3...
    // that no local and no field of the class or its outer classes has.
    // The declarations already made in the lists nested in this one (their
    // entry and offset): a variable of this list in scope there may not
    // share a name with them either. The whole tree is searched: a node is
    // seen once for each list that holds it, so no more often than the
    // statements nest.
    std::vector<std::pair<LocalVariable*, int>> nested;
    bool nestedCollected = false;
    auto collectNested = [&]() {
        nestedCollected = true;
        for (unsigned int i = 0; i < list.count; i++) {
            if (list.items[i] == nullptr)
                continue;
            TreeWalk walk(list.items[i]);
            TreeWalk::Entry node;
            while (walk.Pop(node)) {
                Instruction* current = *node.slot;
                if (current == nullptr)
                    continue;
                if (current->opcode == Opcodes::DECLARATION && current != list.items[i]) {
                    FastDeclaration* declaration = As<FastDeclaration>(current);
                    LocalVariable* entry =
                        localVariables->Find(static_cast<int>(declaration->index), declaration->offset);
                    if (entry != nullptr)
                        nested.emplace_back(entry, declaration->offset);
                }
                walk.PushChildren(node);
            }
        }
    };
    auto nameClashes = [&](LocalVariable* entry) {
        for (unsigned int k = 0; k < declared.count; k++) {
            const Declared& other = declared.items[k];
            if (!other.inLoop && other.entry != entry && other.entry->nameIndex == entry->nameIndex)
                return true;
        }
        if (!nestedCollected)
            collectNested();
        // Declared in this list, the variable is in scope to the list's end.
        for (const auto& other : nested)
            if (other.first != entry && other.first->nameIndex == entry->nameIndex && other.second > entry->startPc)
                return true;
        return false;
    };
    auto renameIfClashing = [&](LocalVariable* entry) {
        if (classFile == nullptr || entry->nameIndex <= 0 || !nameClashes(entry))
            return;
        Structuring::GiveOwnName(classFile, localVariables, entry);
    };
    // `loopEnd`: the last offset of the loop whose header holds the store,
    // -1 for a statement of the list.
    auto declare = [&](Instruction* store, long long loopEnd) -> FastDeclaration* {
        if (store == nullptr || (store->opcode != Opcodes::ISTORE && store->opcode != Opcodes::ASTORE &&
                                 store->opcode != Opcodes::STORE))
            return nullptr;
        StoreInstruction* node = As<StoreInstruction>(store);
        LocalVariable* entry = localVariables->Find(static_cast<int>(node->index), store->offset);
        if (!inScope(entry))
            return nullptr;
        // A variable used before its loop (an earlier loop's counter) or
        // still used after it is declared before the loop.
        if (loopEnd >= 0 && (entry->startPc < store->offset ||
                             static_cast<long long>(entry->startPc) + entry->length - 1 > loopEnd))
            return nullptr;
        entry->declarationFlag = 1;
        // A variable split over two ranges of one slot, declared already.
        if (declaredBefore(entry))
            return nullptr;
        renameIfClashing(entry);
        record(entry, store->offset, loopEnd >= 0);
        // `T[] a = {...}` only when T[] is the variable's own type: in any
        // other declaration the initialiser needs its "new".
        if (store->opcode == Opcodes::ASTORE && node->valueref != nullptr &&
            node->valueref->opcode == Opcodes::NEWINITARRAY && classFile != nullptr && entry->signatureIndex > 0) {
            InitArrayInstruction* init = As<InitArrayInstruction>(node->valueref);
            if (init->newArray != nullptr) {
                wxString arrayType = init->newArray->GetReturnedSignature(&classFile->constants, localVariables);
                const wxString& variableType =
                    classFile->constants.GetConstantUtf8(static_cast<unsigned int>(entry->signatureIndex));
                if (!arrayType.IsEmpty() && arrayType == variableType)
                    init->opcode = Opcodes::INITARRAY;
            }
        }
        return new FastDeclaration(Opcodes::DECLARATION, store->offset, store->lineNumber, node->index, store);
    };

    for (unsigned int i = 0; i < list.count; i++) {
        Instruction* statement = list.items[i];
        if (statement == nullptr)
            continue;
        if (statement->opcode == Opcodes::FOR) {
            FastFor* loop = As<FastFor>(statement);
            long long loopEnd = loop->offset;
            if (loop->inc != nullptr && loop->inc->offset > loopEnd)
                loopEnd = loop->inc->offset;
            for (unsigned int k = 0; k < loop->instructions.count; k++) {
                Instruction* inner = loop->instructions.items[k];
                if (inner != nullptr && inner->offset > loopEnd)
                    loopEnd = inner->offset;
            }
            FastDeclaration* declaration = declare(loop->init, loopEnd);
            if (declaration != nullptr)
                loop->init = declaration;
            continue;
        }
        FastDeclaration* declaration = declare(statement, -1);
        if (declaration != nullptr)
            list.items[i] = declaration;
    }

    PtrList<LocalVariable>& entries = localVariables->entries;
    // A bare declaration goes where its offset belongs, so rising offsets
    // stay rising.
    bool rising = OffsetsRise(list);
    for (unsigned int e = 0; e < entries.count; e++) {
        LocalVariable* entry = entries.items[e];
        if (!inScope(entry))
            continue;
        // The same variable split over two ranges of one slot (a compiler
        // may record one per branch) is one variable of the source: a
        // second declaration of its name in this list would not compile.
        if (declaredBefore(entry)) {
            entry->declarationFlag = 1;
            continue;
        }
        unsigned int at = FirstAtOrAfter(list, entry->startPc, rising);
        if (at >= list.count) {
            at = 0;
            rising = list.count == 0;
        }
        renameIfClashing(entry);
        list.Insert(at, new FastDeclaration(Opcodes::DECLARATION, entry->startPc, 0,
                                            static_cast<unsigned int>(entry->slot), nullptr));
        entry->declarationFlag = 1;
        record(entry, entry->startPc, false);
    }
}

// goto B (B the break target)            -> break;
// goto R (R leads to the final return)   -> return;
// goto C (C in the continue interval)    -> continue;
// goto X, if (c) goto X (anything else)  -> break X; if (c) break X;
void Structuring::ReplaceJumps(Method* method, PtrList<Instruction>& list, LabelMap* labels, int continueLow,
                               int continueHigh, int loopEndOffset, int afterOffset, int breakOffset,
                               int returnOffset)
{
    bool removed = false;
    try {
        for (unsigned int i = 0; i < list.count; i++) {
            Instruction* statement = list.items[i];
            if (statement == nullptr)
                continue;
            if (IsGoto(statement)) {
                long long target = TargetOf(statement);
                Instruction* replacement;
                if (InContinueInterval(target, continueLow, continueHigh)) {
                    if (afterOffset == loopEndOffset && i + 1 == list.count) {
                        list.items[i] = nullptr;
                        delete statement;
                        removed = true;
                        continue;
                    }
                    replacement = new FastInstruction(Opcodes::CONTINUE, statement->offset, statement->lineNumber,
                                                      nullptr);
                } else if (IsGotoChainTo(method, breakOffset, ToOffset(target))) {
                    replacement =
                        new FastInstruction(Opcodes::BREAK, statement->offset, statement->lineNumber, nullptr);
                } else if (IsGotoChainTo(method, ToOffset(target), returnOffset)) {
                    replacement = new Return(Opcodes::RETURN, statement->offset, statement->lineNumber);
                } else {
                    int label = ToOffset(target);
                    labels->Put(label, label);
                    list.items[i] = new FastInstruction(Opcodes::BREAKLABEL, statement->offset,
                                                        statement->lineNumber, statement);
                    continue;
                }
                list.items[i] = replacement;
                delete statement;
            } else if (IsCondition(statement)) {
                long long target = TargetOf(statement);
                unsigned short kind;
                if (InContinueInterval(target, continueLow, continueHigh)) {
                    kind = Opcodes::IFCONTINUE;
                } else if (IsGotoChainTo(method, breakOffset, ToOffset(target))) {
                    kind = Opcodes::IFBREAK;
                } else if (IsGotoChainTo(method, ToOffset(target), returnOffset)) {
                    std::unique_ptr<PtrList<Instruction>> body(new PtrList<Instruction>(1));
                    body->Add(new Return(Opcodes::RETURN, statement->offset, 0));
                    list.items[i] = NewIf(statement->offset, statement->lineNumber, target, statement, body.get());
                    continue;
                } else {
                    int label = ToOffset(target);
                    labels->Put(label, label);
                    kind = Opcodes::IFBREAKLABEL;
                }
                list.items[i] = new FastInstruction(kind, statement->offset, statement->lineNumber, statement);
            }
        }
    } catch (...) {
        if (removed)
            Compact(list);
        throw;
    }
    if (removed)
        Compact(list);
}

namespace {

// The loads of every DupStore found in a list's statements: which store,
// and the index of the statement that holds the load.
struct LoadSite {
    const DupStore* store;
    unsigned int statement;
};

void CollectLoads(PtrList<Instruction>& list, List<LoadSite>& sites)
{
    for (unsigned int i = 0; i < list.count; i++) {
        TreeWalk walk(list.items[i]);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* current = *entry.slot;
            if (current == nullptr || current->opcode == Opcodes::ASSERT)
                continue;
            if (current->opcode == Opcodes::DUPLOAD) {
                DupStore* store = As<DupLoad>(current)->dupStore;
                if (store != nullptr)
                    sites.Add(LoadSite{store, i});
                continue;
            }
            walk.PushChildren(entry);
        }
    }
    std::sort(sites.items, sites.items + sites.count, [](const LoadSite& a, const LoadSite& b) {
        return std::less<const DupStore*>()(a.store, b.store) || (a.store == b.store && a.statement < b.statement);
    });
}

} // namespace

// s = v; ... f(s) ...  (one use, in a later statement)  -> ... f(v) ...
// s = v;               (no use at all)                  -> (removed)
void Structuring::InlineSingleUseDupStores(PtrList<Instruction>& list)
{
    if (list.count == 0)
        return;
    // One walk finds every load; a store's loads are then looked up, not
    // searched for again.
    List<LoadSite> sites(16);
    CollectLoads(list, sites);
    auto sitesOf = [&](const DupStore* store, unsigned int& first) {
        const LoadSite* begin = std::lower_bound(
            sites.items, sites.items + sites.count, store,
            [](const LoadSite& a, const DupStore* s) { return std::less<const DupStore*>()(a.store, s); });
        const LoadSite* end = begin;
        while (end < sites.items + sites.count && end->store == store)
            end++;
        first = static_cast<unsigned int>(begin - sites.items);
        return static_cast<unsigned int>(end - begin);
    };

    bool removed = false;
    try {
        for (unsigned int i = 0; i < list.count; i++) {
            Instruction* statement = list.items[i];
            if (statement == nullptr || statement->opcode != Opcodes::DUPSTORE)
                continue;
            DupStore* store = As<DupStore>(statement);
            unsigned int first = 0;
            unsigned int found = sitesOf(store, first);
            unsigned int later = 0;
            unsigned int useAt = 0;
            for (unsigned int k = first; k < first + found; k++) {
                if (sites.items[k].statement > i) {
                    if (later == 0)
                        useAt = sites.items[k].statement;
                    later++;
                }
            }
            // A load anywhere else (an earlier statement, another list)
            // keeps the store: its value cannot move.
            if (later > 1 || store->CountLoads() != later)
                continue;
            if (later == 1) {
                Instruction* user = list.items[useAt];
                DupLoadReplacingVisitor visitor(store, store->objectref);
                visitor.Visit(user);
                if (visitor.parent == nullptr)
                    continue;
                store->objectref = nullptr;
            }
            list.items[i] = nullptr;
            removed = true;
            delete store;
        }
    } catch (...) {
        if (removed)
            Compact(list);
        throw;
    }
    if (removed)
        Compact(list);
}

void Structuring::RemoveFinalReturn(PtrList<Instruction>& list, unsigned int index)
{
    if (index >= list.count)
        throw new OutOfBoundException(wxT("Index out of bounds"));
    if (!IsPlainReturn(list.items[index]))
        return;
    delete list.Remove(index);
}
