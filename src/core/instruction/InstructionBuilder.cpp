/*
 * Turns a method's bytecode into instruction trees. OperandStack keeps the pending values, with a
 * parallel list of tree depths that NewDepth caps at MAX_DEPTH. Before the walk, a pre-scan flags
 * branch targets, collects jsr targets and records, for each code byte, where the latest
 * value-yielding instruction starts. Walk then steps through the code and dispatches each opcode
 * to its entry in OpcodeHandlers, first pushing an ExceptionLoad at each handler start and a
 * ReturnAddressLoad at each jsr target. BuildInstructions turns any failure into the method's
 * error flag and hands every value left on the stack to `unattached`.
 */
#include "core/instruction/InstructionBuilder.h"

#include <cstdlib>
#include <memory>
#include <new>

#include "core/classfile/ClassFile.h"
#include "core/classfile/Method.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/OpcodeUtil.h"
#include "core/util/Exception.h"
#include "core/util/HeapStorage.h"
#include "core/util/TextBuffer.h"

// ---------------------------------------------------------------------------
// OperandStack

void OperandStack::Require(unsigned int n) const
{
    // `values` and `depths` are always pushed and dropped together, so checking one count covers
    // both.
    if (values.count < n)
        throw new EmptyStackException();
}

// 0 means the top: with values a, b, c pushed in that order, Peek(1) returns b.
Instruction* OperandStack::Peek(unsigned int fromTop) const
{
    Require(fromTop + 1);
    return values.items[values.count - 1 - fromTop];
}

unsigned int OperandStack::DepthOf(unsigned int fromTop) const
{
    Require(fromTop + 1);
    return depths.items[depths.count - 1 - fromTop];
}

// Any depth past MAX_DEPTH makes the whole method fail with this exception, caught in
// BuildInstructions.
unsigned int OperandStack::CheckDepth(unsigned int depth)
{
    if (depth > MAX_DEPTH)
        throw new UnexpectedInstructionException();
    return depth;
}

// The depth of a node built from the top n values is one more than the deepest of them: top depths
// 1, 3, 2 give 4, and n = 0 gives 1.
unsigned int OperandStack::NewDepth(unsigned int n) const
{
    Require(n);
    unsigned int deepest = 0;
    for (unsigned int i = 0; i < n; i++) {
        unsigned int d = depths.items[depths.count - 1 - i];
        if (d > deepest)
            deepest = d;
    }
    return CheckDepth(deepest + 1);
}

// Only raises the recorded depth; a smaller value leaves it unchanged.
void OperandStack::Raise(unsigned int fromTop, unsigned int depth)
{
    Require(fromTop + 1);
    unsigned int& current = depths.items[depths.count - 1 - fromTop];
    if (depth > current)
        current = depth;
}

// Removes the entries without deleting the values; whoever took them from Peek now owns them.
void OperandStack::Drop(unsigned int n)
{
    Require(n);
    values.count -= n;
    depths.count -= n;
}

namespace {

// Grows a list (by the containers' rule) so that n more elements fit.
template <typename T>
void ReserveRoom(List<T>& list, unsigned int n)
{
    // Summed in 64 bits so that count + n cannot wrap around before the comparison.
    unsigned long long needed = static_cast<unsigned long long>(list.count) + n;
    if (needed <= list.capacity)
        return;
    list.SetCapacity(HeapStorage::GrowCapacity(list.capacity, needed));
}

} // namespace

// Both lists get the same room, so the two Adds in Push fit into storage reserved ahead of the
// step.
void OperandStack::Reserve(unsigned int n)
{
    ReserveRoom(values, n);
    ReserveRoom(depths, n);
}

void OperandStack::Push(Instruction* value, unsigned int depth)
{
    values.Add(value);
    depths.Add(depth);
}

// ---------------------------------------------------------------------------
// Pre-scan

namespace {

// Targets outside the code are ignored rather than rejected.
void MarkTarget(Array<unsigned char>& jumpTargets, long long target)
{
    if (target >= 0 && target < static_cast<long long>(jumpTargets.size))
        jumpTargets.items[target] = 1;
}

// The same target may be added more than once; Walk skips the repeats after sorting.
void AddJsrTarget(List<unsigned int>& jsrTargets, long long target, unsigned int codeLength)
{
    if (target >= 0 && target < static_cast<long long>(codeLength))
        jsrTargets.Add(static_cast<unsigned int>(target));
}

} // namespace

void InstructionBuilder::FindJumpTargets(const Array<unsigned char>& code, Array<unsigned char>& jumpTargets,
                                         List<unsigned int>& jsrTargets)
{
    for (unsigned int i = 0; i < jumpTargets.size; i++)
        jumpTargets.items[i] = 0;
    long long length = code.size;
    long long p = 0;
    while (p < length) {
        unsigned int opcode = code.items[p];
        // Branch offsets are relative to the opcode byte: a goto at 10 with offset -4 targets 6.
        // Instructions of other lengths, including variable-length ones, are stepped over by
        // NextInstructionOffset without marking anything.
        short n = OpcodeUtil::OperandLengths[opcode];
        if (n == 2) {
            if ((opcode >= 153 && opcode <= 167) || opcode == 198 || opcode == 199)
                MarkTarget(jumpTargets, p + OpcodeUtil::ReadS16(code, p + 1));
            else if (opcode == 168)
                AddJsrTarget(jsrTargets, p + OpcodeUtil::ReadS16(code, p + 1), code.size);
            p += 3;
        } else if (n == 4) {
            if (opcode == 200)
                MarkTarget(jumpTargets, p + OpcodeUtil::ReadS32(code, p + 1));
            else if (opcode == 201)
                AddJsrTarget(jsrTargets, p + OpcodeUtil::ReadS32(code, p + 1), code.size);
            p += 5;
        } else {
            p = OpcodeUtil::NextInstructionOffset(code, static_cast<int>(p));
        }
    }
}

// The set of opcodes the builder counts as leaving a result on the stack; it only decides which
// offsets MapValueOffsets and FindLastValueOffset record.
bool InstructionBuilder::YieldsValue(unsigned int opcode)
{
    return (opcode >= 1 && opcode <= 53) || (opcode >= 89 && opcode <= 152) || opcode == 178 || opcode == 180
        || (opcode >= 182 && opcode <= 185) || (opcode >= 187 && opcode <= 190) || opcode == 192 || opcode == 193
        || opcode == 196 || opcode == 197;
}

// Fills every byte of an instruction, operands included, with the start of the latest
// value-yielding instruction at or before it, or -1 if there is none yet. For iconst_1 at 0
// followed by istore_1 at 1, bytes 0 and 1 both map to 0.
void InstructionBuilder::MapValueOffsets(const Array<unsigned char>& code, CodeMap& codeMap)
{
    long long length = code.size;
    long long p = 0;
    int last = -1;
    while (p < length) {
        if (YieldsValue(code.items[p]))
            last = static_cast<int>(p);
        long long next = OpcodeUtil::NextInstructionOffset(code, static_cast<int>(p));
        for (long long i = p; i < next && i < length; i++)
            codeMap.lastValueOffsets.items[i] = last;
        p = next;
    }
    codeMap.endOffset = p;
    codeMap.code = &code;
}

// Returns the start of the last value-yielding instruction in [from, to), or `from` when none is
// found or the shared budget runs out; each instruction visited costs one unit of budget.
int InstructionBuilder::FindLastValueOffset(const Array<unsigned char>& code, int from, int to, long long* budget)
{
    long long answer = from;
    long long p = from;
    // The farthest target of the forward jumps met so far (other than to `to`).
    long long farthest = -1;
    while (p < to) {
        if (p < 0 || p >= static_cast<long long>(code.size))
            ThrowOutOfBound();
        if (budget != nullptr && (*budget)-- <= 0)
            return from;
        unsigned int opcode = code.items[p];
        if (YieldsValue(opcode))
            answer = p;
        // A jump whose operands run past the code is left to the step below,
        // which reports it as the walk always has.
        long long target = -1;
        long long size = code.size;
        if (((opcode >= 153 && opcode <= 167) || opcode == 198 || opcode == 199) && p + 2 < size)
            target = p + OpcodeUtil::ReadS16(code, p + 1);
        else if (opcode == 200 && p + 4 < size)
            target = p + OpcodeUtil::ReadS32(code, p + 1);
        // A goto or goto_w to `to`, past `from`, ends the search when no forward jump seen so far
        // lands beyond it; whatever follows it is not scanned.
        if (target == to && p > from && (opcode == 167 || opcode == 200) && farthest <= p)
            break;
        // Remembers the farthest forward target other than `to`, so that a later goto to `to`
        // inside that range does not stop the search.
        if (target > p && target != to && target > farthest)
            farthest = target;
        p = OpcodeUtil::NextInstructionOffset(code, static_cast<int>(p));
    }
    return static_cast<int>(answer);
}

// An empty or reversed range answers `from` without scanning. All calls through one CodeMap draw
// on the same valueSearchBudget, which bounds their total work.
int CodeMap::LastValueOffset(int from, long long to)
{
    if (to <= from)
        return from;
    if (code == nullptr || to > 0x7fffffffLL)
        ThrowOutOfBound();
    return InstructionBuilder::FindLastValueOffset(*code, from, static_cast<int>(to), &valueSearchBudget);
}

// Compares instead of subtracting, so values above INT_MAX cannot wrap the result.
int InstructionBuilder::CompareUnsignedInts(const void* a, const void* b)
{
    unsigned int x = *static_cast<const unsigned int*>(a);
    unsigned int y = *static_cast<const unsigned int*>(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

namespace {

int CompareInts(int x, int y)
{
    return x < y ? -1 : (x > y ? 1 : 0);
}

} // namespace

// Orders by handler offset, breaking ties by end, then start, then index, so entries that share a
// handler sit next to one another.
int InstructionBuilder::CompareCodeExceptionsByHandler(const void* a, const void* b)
{
    const CodeException* x = *static_cast<CodeException* const*>(a);
    const CodeException* y = *static_cast<CodeException* const*>(b);
    int c = CompareInts(x->handlerPc, y->handlerPc);
    if (c == 0)
        c = CompareInts(x->endPc, y->endPc);
    if (c == 0)
        c = CompareInts(x->startPc, y->startPc);
    if (c == 0)
        c = CompareInts(x->index, y->index);
    return c;
}

// ---------------------------------------------------------------------------
// The walk

namespace {

// Cursor over the LineNumberTable: the line in force and the next offset
// where it changes. Entries with equal start offsets follow one another; the
// last of them wins.
class LineCursor {
public:
    // The first entry's line is in force from offset 0, even when that entry starts later.
    explicit LineCursor(PtrArray<LineNumber>* table) : table(table), next(0), nextStart(-1), line(0)
    {
        // A table without entries is treated as no table.
        if (table == nullptr || table->size == 0) {
            this->table = nullptr;
            return;
        }
        line = Entry(0)->lineNumber;
        next = 1;
        Advance(Entry(0)->startPc);
    }

    unsigned short Line() const { return line; }

    // Moves only when `offset` equals the next start exactly, so it must be called with increasing
    // offsets.
    void MoveTo(long long offset)
    {
        if (table == nullptr || offset != nextStart)
            return;
        line = Entry(next)->lineNumber;
        unsigned int start = Entry(next)->startPc;
        next++;
        Advance(start);
    }

private:
    PtrArray<LineNumber>* table;
    unsigned int next;
    long long nextStart;
    unsigned short line;

    LineNumber* Entry(unsigned int i) const
    {
        LineNumber* entry = table->Get(i);
        if (entry == nullptr)
            ThrowOutOfBound();
        return entry;
    }

    // Applies the following entries that start at `start`, then looks at the
    // first entry with another start.
    void Advance(unsigned int start)
    {
        while (next < table->size && Entry(next)->startPc == start) {
            line = Entry(next)->lineNumber;
            next++;
        }
        // -1 marks that no entry remains, and MoveTo never matches it.
        nextStart = next < table->size ? static_cast<long long>(Entry(next)->startPc) : -1;
    }
};

// Cursor over the exception table sorted by handler offset.
class HandlerCursor {
public:
    // Sorts the method's own exception table in place; a null entry fails the whole build.
    explicit HandlerCursor(PtrArray<CodeException>* table) : table(table), next(0), nextHandler(-1)
    {
        if (table == nullptr || table->size == 0)
            return;
        for (unsigned int i = 0; i < table->size; i++)
            if (table->items[i] == nullptr)
                ThrowOutOfBound();
        std::qsort(table->items, table->size, sizeof(CodeException*),
                   InstructionBuilder::CompareCodeExceptionsByHandler);
        nextHandler = table->items[0]->handlerPc;
    }

    // The entry whose handler starts at offset, or null; the cursor then
    // moves past every entry with that handler offset.
    CodeException* Take(long long offset)
    {
        // Returns the first entry in sorted order for that handler and skips the others, so each
        // handler offset gets a single ExceptionLoad.
        if (nextHandler < 0 || offset != nextHandler)
            return nullptr;
        CodeException* entry = table->items[next];
        while (next < table->size && table->items[next]->handlerPc == entry->handlerPc)
            next++;
        nextHandler = next < table->size ? table->items[next]->handlerPc : -1;
        return entry;
    }

private:
    PtrArray<CodeException>* table;
    unsigned int next;
    long long nextHandler;
};

// The signature index of the caught exception of a handler: 0 for a catch of
// everything, else the Utf8 "L" + class name + ";", found or added.
unsigned int CatchSignatureIndex(ConstantPool& constants, TextBuffer& buffer, unsigned int catchType)
{
    // For a class named java/lang/Exception this yields the Utf8 "Ljava/lang/Exception;". The
    // buffer is reset, not reallocated, on each call.
    if (catchType == 0)
        return 0;
    const wxString& name = constants.GetConstantClassName(catchType);
    buffer.length = 0;
    buffer.Append(wxChar('L'));
    buffer.Append(name);
    buffer.Append(wxChar(';'));
    return constants.AddConstantUtf8(buffer.ToString());
}

// The JVM's bound on the length of a method's code; the builder checks it
// again because it may be handed any method.
const unsigned int MAX_CODE_LENGTH = 65535;

// Room that one step of the walk may need: two markers and the most that any
// handler pushes or appends.
const unsigned int STEP_ROOM = 16;

void Walk(ClassFile* classFile, Method* method, List<Instruction*>& allInstructions, OperandStack& stack,
          PtrList<Instruction>& unattached)
{
    const Array<unsigned char>& code = *method->code;
    // Longer code is rejected before any offset is narrowed to int.
    if (code.size > MAX_CODE_LENGTH)
        ThrowOutOfBound();
    PtrList<Instruction>& statements = method->statements;

    LineCursor lines(method->lineNumbers);

    CodeMap codeMap(code.size);
    List<unsigned int> jsrTargets(10);
    InstructionBuilder::FindJumpTargets(code, codeMap.jumpTargets, jsrTargets);
    InstructionBuilder::MapValueOffsets(code, codeMap);
    // Sorted so that jsrIndex only moves forward as p grows.
    if (jsrTargets.count > 1)
        std::qsort(jsrTargets.items, jsrTargets.count, sizeof(unsigned int), InstructionBuilder::CompareUnsignedInts);
    unsigned int jsrIndex = 0;

    HandlerCursor handlers(method->codeExceptions);
    TextBuffer buffer(100);

    long long length = code.size;
    long long p = 0;
    while (p < length) {
        unsigned int opcode = code.items[p];
        InstructionBuilder::OpcodeHandler handler = InstructionBuilder::OpcodeHandlers[opcode];
        // A byte with no handler is passed over one byte at a time.
        if (handler == nullptr) {
            p++;
            continue;
        }
        int offset = static_cast<int>(p);

        // Room is reserved before the handler runs. The room for `unattached` also covers the
        // whole stack, so BuildInstructions can move the leftover values without growing the list.
        ReserveRoom(statements, STEP_ROOM);
        ReserveRoom(allInstructions, STEP_ROOM);
        stack.Reserve(STEP_ROOM);
        ReserveRoom(unattached, stack.Count() + STEP_ROOM);

        // The caught value is pushed with depth 1 before the handler's first instruction runs, so
        // that instruction finds it on the stack.
        CodeException* entry = handlers.Take(p);
        if (entry != nullptr) {
            unsigned int signatureIndex = CatchSignatureIndex(classFile->constants, buffer, entry->catchType);
            Instruction* load = new ExceptionLoad(Opcodes::EXCEPTIONLOAD, offset, lines.Line(),
                                                  static_cast<unsigned int>(-1), signatureIndex);
            stack.Push(load, 1);
            allInstructions.Add(load);
        }
        if (jsrIndex < jsrTargets.count && jsrTargets.items[jsrIndex] == p) {
            stack.Push(new ReturnAddressLoad(Opcodes::RETURNADDRESSLOAD, offset, lines.Line()), 1);
            while (jsrIndex < jsrTargets.count && jsrTargets.items[jsrIndex] == p)
                jsrIndex++;
        }
        // Updated before the call, so the handler receives the line in force at this offset.
        lines.MoveTo(p);

        int consumed = handler(classFile, method, statements, allInstructions, stack, code, offset, lines.Line(),
                               codeMap);
        // The handler returns how many operand bytes it read, with a negative count taken as 0,
        // and the opcode byte adds one: bipush returns 1, so p advances by 2.
        p += static_cast<long long>(consumed < 0 ? 0 : consumed) + 1;
    }
}

} // namespace

// A null method or a method without code leaves everything untouched. After a failure, the
// statements built so far stay in the method and its containsError is set.
void InstructionBuilder::BuildInstructions(ClassFile* classFile, Method* method, List<Instruction*>& allInstructions,
                                           PtrList<Instruction>& unattached)
{
    if (method == nullptr || method->code == nullptr)
        return;
    OperandStack stack;
    try {
        Walk(classFile, method, allInstructions, stack, unattached);
    } catch (Exception* e) {
        delete e;
        method->containsError = 1;
    } catch (...) {
        method->containsError = 1;
    }
    // Values that no statement consumed stay alive with the caller. Every
    // step of the walk reserved room for them, so the moves cannot fail.
    for (unsigned int i = 0; i < stack.values.count; i++) {
        if (unattached.count < unattached.capacity)
            unattached.Add(stack.values.items[i]);
    }
    // Only the counts are cleared; the values themselves now belong to `unattached`.
    stack.values.count = 0;
    stack.depths.count = 0;
}
