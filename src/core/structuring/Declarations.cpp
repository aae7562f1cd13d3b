// Declarations of the local variables whose scope ends in a statement list,
// and the names of their own that clashing variables are given.
#include "core/structuring/Structuring.h"
#include "core/structuring/DeclarationScopes.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/classfile/ClassFile.h"
#include "core/classfile/LocalVariables.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/StatementPredicates.h"
#include "core/util/Limits.h"

namespace {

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

// Deeper statement nesting than this leaves the declarations as they are.
const unsigned int MAX_SCOPE_DEPTH = 256;

// Deletes the given statements from the list and the lists nested in it.
void RemoveStatements(PtrList<Instruction>& list, const std::set<Instruction*>& gone, unsigned int depth)
{
    if (depth > MAX_SCOPE_DEPTH)
        return;
    unsigned int write = 0;
    for (unsigned int i = 0; i < list.count; i++) {
        Instruction* statement = list.items[i];
        if (statement != nullptr && gone.count(statement) != 0) {
            delete statement;
            continue;
        }
        list.items[write++] = statement;
        if (statement == nullptr)
            continue;
        TreeWalk walk(statement);
        TreeWalk::Entry node;
        auto notBody = [](const ChildSlot& slot) { return !ChildSlots::IsBody(slot); };
        while (walk.Pop(node)) {
            Instruction* current = *node.slot;
            if (current == nullptr)
                continue;
            walk.PushChildren(node, notBody);
            ChildSlots::ForEachBody(current, [&](PtrList<Instruction>& body, ChildRole) {
                RemoveStatements(body, gone, depth + 1);
                return true;
            });
        }
    }
    list.count = write;
}

// Whether a declaration sits where a plain store or nothing may take its
// place: a statement of a list, or the init of a for.
bool IsStatementOrForInit(const TreeWalk::Entry& node)
{
    Instruction* parent = node.parent;
    if (parent == nullptr)
        return false;
    if (parent->opcode == Opcodes::FOR && node.slot == &As<FastFor>(parent)->init)
        return true;
    bool inBody = false;
    ChildSlots::ForEachBody(parent, [&](PtrList<Instruction>& body, ChildRole) {
        if (body.count > 0 && node.slot >= body.items && node.slot < body.items + body.count)
            inBody = true;
        return !inBody;
    });
    return inBody;
}

// The variables that a statement of the list, or one nested in it, loads,
// stores or steps.
std::set<LocalVariable*> AccessedIn(PtrList<Instruction>& list, LocalVariables* localVariables)
{
    std::set<LocalVariable*> accessed;
    for (unsigned int i = 0; i < list.count; i++) {
        if (list.items[i] == nullptr)
            continue;
        TreeWalk walk(list.items[i]);
        TreeWalk::Entry node;
        while (walk.Pop(node)) {
            Instruction* current = *node.slot;
            if (current == nullptr)
                continue;
            if (StatementPredicates::IsSlotAccess(current->opcode)) {
                IndexInstruction* access = AsIf<IndexInstruction>(current);
                LocalVariable* entry = access == nullptr
                                           ? nullptr
                                           : localVariables->Find(static_cast<int>(access->index), current->offset);
                if (entry != nullptr)
                    accessed.insert(entry);
            }
            walk.PushChildren(node);
        }
    }
    return accessed;
}

} // namespace

void Structuring::AddDeclarations(PtrList<Instruction>& list, LocalVariables* localVariables, int beforeOffset)
{
    AddDeclarations(nullptr, list, localVariables, beforeOffset);
}

// The first of name2, name3... that no local of the method and no field of
// the class or its outer classes has becomes the entry's name.
void GiveOwnName(ClassFile* classFile, LocalVariables* localVariables, LocalVariable* entry)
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
    // The last offset of the code the list holds: that of its last
    // statement, or of the deepest code inside it (a for-each body that
    // ends in a try whose finally reads the loop's variable); walked once,
    // when an entry ends past the last statement's own offset.
    long long deepLastOffset = -1;
    auto listEnd = [&]() {
        if (deepLastOffset < 0) {
            deepLastOffset = lastOffset;
            TreeWalk walk(list.items[list.count - 1]);
            TreeWalk::Entry node;
            while (walk.Pop(node)) {
                Instruction* current = *node.slot;
                if (current == nullptr)
                    continue;
                deepLastOffset = std::max(deepLastOffset, static_cast<long long>(current->offset));
                walk.PushChildren(node);
            }
        }
        return deepLastOffset;
    };
    auto inScope = [&](LocalVariable* entry) {
        if (entry == nullptr || entry->declarationFlag != 0 || entry->startPc <= beforeOffset)
            return false;
        long long end = static_cast<long long>(entry->startPc) + entry->length - 1;
        return end <= lastOffset || end <= listEnd();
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
    // How many declarations outside a for header each name has in `declared`
    // (an entry is recorded once, after its name is final).
    std::unordered_map<int, unsigned int> declaredNames;
    auto record = [&](LocalVariable* entry, int offset, bool inLoop) {
        declared.Add(Declared{entry, offset, inLoop});
        if (inLoop)
            return;
        declaredNames[entry->nameIndex]++;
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
    // entry, offset, and the index of the statement of this list that holds
    // them): a variable of this list in scope there may not share a name
    // with them either. The whole tree is searched: a node is seen once for
    // each list that holds it, so no more often than the statements nest.
    // `slot`: where the declaration sits, when a store or nothing may take
    // its place there; null elsewhere (a for-each variable, a resource).
    struct Nested {
        LocalVariable* entry;
        int offset;
        unsigned int index;
        Instruction** slot;
    };
    std::vector<Nested> nested;
    bool nestedCollected = false;
    // The bare declarations not yet in the list, by the index of the
    // statement they go before, in their order there: the list is rebuilt
    // once at the end instead of shifting its tail for each.
    std::vector<std::vector<Instruction*>> pending;
    auto collectNested = [&]() {
        nestedCollected = true;
        for (unsigned int i = 0; i < list.count; i++) {
            Instruction* statement = list.items[i];
            if (statement == nullptr)
                continue;
            TreeWalk walk(statement);
            TreeWalk::Entry node;
            while (walk.Pop(node)) {
                Instruction* current = *node.slot;
                if (current == nullptr)
                    continue;
                if (current->opcode == Opcodes::DECLARATION && current != statement) {
                    FastDeclaration* declaration = As<FastDeclaration>(current);
                    LocalVariable* entry =
                        localVariables->Find(static_cast<int>(declaration->index), declaration->offset);
                    if (entry != nullptr)
                        nested.push_back(
                            Nested{entry, declaration->offset, i, IsStatementOrForInit(node) ? node.slot : nullptr});
                }
                walk.PushChildren(node);
            }
        }
    };
    // Nested bare declarations that gave way to one of this list.
    std::set<Instruction*> removed;
    // Declared in this list, the variable is in scope to the list's end: over
    // every statement from its own on (`at`, the index of the statement the
    // declaration goes before or is), whatever the offsets of the
    // declarations nested there; declared in a for header (`inLoop`), over
    // that loop.
    auto clashesWith = [&](LocalVariable* entry, unsigned int at, bool inLoop, const Nested& other) {
        return other.entry != entry && other.entry->nameIndex == entry->nameIndex &&
               (other.offset > entry->startPc || (inLoop ? other.index == at : other.index >= at));
    };
    // A variable of one slot, name and type that javac -g splits into one
    // range per store (hoisted before an if or a switch whose branches
    // assign it) has its earlier ranges declared in the nested lists: they
    // are the one variable of the source, declared here once. Their nested
    // declarations become plain stores or go; false when one of them cannot
    // (another slot, name or type, a header that must declare, a clash in
    // this list).
    auto mergeNested = [&](LocalVariable* entry, unsigned int at) {
        if (declaredNames.count(entry->nameIndex) != 0)
            return false;
        bool any = false;
        for (const Nested& other : nested) {
            if (!clashesWith(entry, at, false, other))
                continue;
            if (other.slot == nullptr || other.index < at || other.entry->slot != entry->slot ||
                other.entry->signatureIndex != entry->signatureIndex || entry->signatureIndex <= 0)
                return false;
            any = true;
        }
        if (!any)
            return false;
        size_t write = 0;
        for (size_t n = 0; n < nested.size(); n++) {
            Nested other = nested[n];
            if (!clashesWith(entry, at, false, other)) {
                nested[write++] = other;
                continue;
            }
            FastDeclaration* old = As<FastDeclaration>(*other.slot);
            if (old->instruction != nullptr) {
                // `a = {...}` is no assignment: the initialiser takes its
                // "new" again.
                if (old->instruction->opcode == Opcodes::ASTORE) {
                    Instruction* value = As<StoreInstruction>(old->instruction)->valueref;
                    if (value != nullptr && value->opcode == Opcodes::INITARRAY)
                        value->opcode = Opcodes::NEWINITARRAY;
                }
                *other.slot = old->instruction;
                old->instruction = nullptr;
                delete old;
            } else {
                removed.insert(old);
            }
        }
        nested.resize(write);
        return true;
    };
    auto nameClashes = [&](LocalVariable* entry, unsigned int at, bool inLoop) {
        // The entry itself is not recorded yet: any recorded one is another.
        if (declaredNames.count(entry->nameIndex) != 0)
            return true;
        if (!nestedCollected)
            collectNested();
        for (const Nested& other : nested)
            if (clashesWith(entry, at, inLoop, other))
                return true;
        return false;
    };
    auto renameIfClashing = [&](LocalVariable* entry, unsigned int at, bool inLoop) {
        if (classFile == nullptr || entry->nameIndex <= 0 || !nameClashes(entry, at, inLoop))
            return;
        if (!inLoop && mergeNested(entry, at))
            return;
        GiveOwnName(classFile, localVariables, entry);
    };
    // `loopEnd`: the last offset of the loop whose header holds the store,
    // -1 for a statement of the list.
    auto declare = [&](Instruction* store, unsigned int at, long long loopEnd) -> FastDeclaration* {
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
        renameIfClashing(entry, at, loopEnd >= 0);
        record(entry, store->offset, loopEnd >= 0);
        // A for header's variable is in scope over its loop: a variable of
        // its name declared before the loop would clash with it.
        if (loopEnd >= 0 && nestedCollected)
            nested.push_back(Nested{entry, store->offset, at, nullptr});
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
            FastDeclaration* declaration = declare(loop->init, i, loopEnd);
            if (declaration != nullptr)
                loop->init = declaration;
            continue;
        }
        FastDeclaration* declaration = declare(statement, i, -1);
        if (declaration != nullptr)
            list.items[i] = declaration;
    }

    // Where a bare declaration at `offset` goes: before the first statement
    // of the list as it will be whose offset is at least `offset` (the
    // statement's index and the place among the declarations pending
    // there); false when there is none. While the offsets rise, the search
    // goes by halves over the list and then through the few declarations
    // pending at the index found.
    auto placeOf = [&](long long offset, bool rising, unsigned int& at, unsigned int& among) {
        if (rising) {
            at = FirstAtOrAfter(list, offset, true);
            if (at >= list.count)
                return false;
            among = 0;
            if (at < pending.size()) {
                while (among < pending[at].size() && pending[at][among]->offset < offset)
                    among++;
            }
            return true;
        }
        for (at = 0; at < list.count; at++) {
            for (among = 0; at < pending.size() && among < pending[at].size(); among++) {
                if (pending[at][among]->offset >= offset)
                    return true;
            }
            if (list.items[at]->offset >= offset)
                return true;
        }
        return false;
    };
    // The list with the pending declarations in their places, built once.
    auto placePending = [&]() {
        if (pending.empty())
            return;
        unsigned int added = 0;
        for (const auto& group : pending)
            added += static_cast<unsigned int>(group.size());
        // Filled from the end, each statement moves once: a slot is written
        // only after the statement it held has moved.
        unsigned int total = list.count + added;
        list.SetCapacity(total);
        unsigned int write = total;
        for (unsigned int i = list.count; i-- > 0;) {
            list.items[--write] = list.items[i];
            if (i < pending.size()) {
                for (size_t k = pending[i].size(); k-- > 0;)
                    list.items[--write] = pending[i][k];
            }
        }
        list.count = total;
        pending.clear();
    };

    PtrList<LocalVariable>& entries = localVariables->entries;
    // A bare declaration goes where its offset belongs, so rising offsets
    // stay rising.
    bool rising = OffsetsRise(list);
    // A variable that no statement here uses is not declared here, though
    // its range lies within the list's offsets: a catch block after a try
    // body whose variable is read after the try statement.
    std::set<LocalVariable*> accessed;
    bool accessedCollected = false;
    try {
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
            if (!accessedCollected) {
                accessed = AccessedIn(list, localVariables);
                accessedCollected = true;
            }
            if (accessed.count(entry) == 0)
                continue;
            unsigned int at = 0;
            unsigned int among = 0;
            // None after it: it goes first, and the offsets rise no more.
            if (!placeOf(entry->startPc, rising, at, among)) {
                at = 0;
                among = 0;
                rising = false;
            }
            renameIfClashing(entry, at, false);
            if (pending.empty())
                pending.resize(list.count);
            std::unique_ptr<Instruction> declaration(new FastDeclaration(
                Opcodes::DECLARATION, entry->startPc, 0, static_cast<unsigned int>(entry->slot), nullptr));
            std::vector<Instruction*>& group = pending[at];
            group.insert(group.begin() + among, declaration.get());
            declaration.release();
            entry->declarationFlag = 1;
            record(entry, entry->startPc, false);
        }
    } catch (...) {
        placePending();
        if (!removed.empty())
            RemoveStatements(list, removed, 0);
        throw;
    }
    placePending();
    if (!removed.empty())
        RemoveStatements(list, removed, 0);
}

namespace {

// Where a node stands: the statement lists that hold it, from the method's
// own, each with the index of the statement that holds it there.
struct Step {
    PtrList<Instruction>* list;
    unsigned int index;
};
typedef std::vector<Step> Path;

struct Occurrence {
    Path path;
    Instruction* node;
};

struct VariableUses {
    std::vector<Occurrence> accesses;
    // Declarations that are statements of a list, and those of a header
    // (for init, for-each variable, resource), which are left alone.
    std::vector<Occurrence> declarations;
    bool inHeader = false;
    bool stored = false;
};

bool IsLocalStore(unsigned short opcode)
{
    return opcode == Opcodes::ISTORE || opcode == Opcodes::ASTORE || opcode == Opcodes::STORE ||
           opcode == Opcodes::IINC;
}

class ScopeCollector {
public:
    ScopeCollector(LocalVariables* localVariables) : localVariables(localVariables) {}

    // False when the tree is too deep to be looked at.
    bool CollectList(PtrList<Instruction>& list)
    {
        if (path.size() >= MAX_SCOPE_DEPTH)
            return false;
        for (unsigned int i = 0; i < list.count; i++) {
            Instruction* statement = list.items[i];
            if (statement == nullptr)
                continue;
            path.push_back(Step{&list, i});
            bool ok = CollectStatement(statement);
            path.pop_back();
            if (!ok)
                return false;
        }
        return true;
    }

    std::map<LocalVariable*, VariableUses> uses;

private:
    bool CollectStatement(Instruction* statement)
    {
        TreeWalk walk(statement);
        TreeWalk::Entry node;
        auto notBody = [](const ChildSlot& slot) { return !ChildSlots::IsBody(slot); };
        while (walk.Pop(node)) {
            Instruction* current = *node.slot;
            if (current == nullptr)
                continue;
            if (current->opcode == Opcodes::DECLARATION) {
                FastDeclaration* declaration = As<FastDeclaration>(current);
                LocalVariable* entry = localVariables->Find(static_cast<int>(declaration->index), current->offset);
                if (entry != nullptr) {
                    VariableUses& of = uses[entry];
                    if (current == statement)
                        of.declarations.push_back(Occurrence{path, current});
                    else
                        of.inHeader = true;
                }
            } else if (StatementPredicates::IsSlotAccess(current->opcode)) {
                IndexInstruction* access = AsIf<IndexInstruction>(current);
                LocalVariable* entry =
                    access == nullptr ? nullptr : localVariables->Find(static_cast<int>(access->index), current->offset);
                if (entry != nullptr) {
                    VariableUses& of = uses[entry];
                    of.accesses.push_back(Occurrence{path, current});
                    if (IsLocalStore(current->opcode))
                        of.stored = true;
                }
            }
            walk.PushChildren(node, notBody);
            bool ok = true;
            ChildSlots::ForEachBody(current, [&](PtrList<Instruction>& body, ChildRole) {
                ok = CollectList(body);
                return ok;
            });
            if (!ok)
                return false;
        }
        return true;
    }

    LocalVariables* localVariables;
    Path path;
};

// Whether a place lies in the scope of a declaration that is a statement:
// in its list at or after it, or inside a statement there.
bool InScopeOf(const Path& place, const Path& declaration)
{
    if (declaration.empty())
        return false;
    const Step& at = declaration.back();
    for (const Step& step : place)
        if (step.list == at.list)
            return step.index >= at.index;
    return false;
}

bool FieldNamed(ClassFile* classFile, const wxString& name)
{
    unsigned int steps = 0;
    for (ClassFile* c = classFile; c != nullptr && steps < Limits::OWN_NAME_OUTER_CLASSES; c = c->outerClass, steps++) {
        for (unsigned int f = 0; f < c->fields.size; f++) {
            Field* field = c->fields.items[f];
            if (field != nullptr && c->constants.HasConstant(field->nameIndex, Constant::TAG_UTF8) &&
                c->constants.GetConstantUtf8(field->nameIndex) == name)
                return true;
        }
    }
    return false;
}

// Whether a statement of the list from `first` on creates an object of a
// class nested in this one or holds a lambda: a body written inside the
// method, where a field read by its simple name would mean a local of that
// name in scope. Elsewhere the writer qualifies every field that a local of
// the method names.
bool MayHoldClassBody(ClassFile* classFile, PtrList<Instruction>& list, unsigned int first)
{
    ConstantPool& pool = classFile->constants;
    for (unsigned int i = first; i < list.count; i++) {
        if (list.items[i] == nullptr)
            continue;
        TreeWalk walk(list.items[i]);
        TreeWalk::Entry node;
        while (walk.Pop(node)) {
            Instruction* current = *node.slot;
            if (current == nullptr)
                continue;
            if (current->opcode == Opcodes::INVOKEDYNAMIC)
                return true;
            if (current->opcode == Opcodes::INVOKENEW) {
                unsigned int index = As<InvokeNew>(current)->index;
                if (!pool.HasConstant(index, Constant::TAG_METHODREF))
                    return true;
                ConstantMethodref* methodref = pool.GetConstantMethodref(index);
                if (!pool.HasConstant(methodref->classIndex, Constant::TAG_CLASS) ||
                    classFile->GetInnerClassFile(pool.GetConstantClassName(methodref->classIndex)) != nullptr)
                    return true;
            }
            walk.PushChildren(node);
        }
    }
    return false;
}

} // namespace

void FitDeclarationScopes(ClassFile* classFile, PtrList<Instruction>& statements, LocalVariables* localVariables)
{
    if (classFile == nullptr || localVariables == nullptr || statements.count == 0)
        return;
    ScopeCollector collector(localVariables);
    if (!collector.CollectList(statements))
        return;
    ConstantPool& pool = classFile->constants;
    // A range that is only read and declared bare (a compiler records the
    // reads after a synchronized block or a try as a range of their own)
    // reads what the nearest earlier range of its slot that stores it
    // wrote: they are one variable, whose uses are gathered under that range
    // so that one declaration sees them all. The walk back passes only
    // ranges of the same name and type that are themselves only read (or
    // left without uses, or already gathered); any other range between them
    // is another variable, and an earlier variable of the same name in a
    // sibling block is never reached.
    std::unordered_map<unsigned int, std::vector<LocalVariable*>> bySlot;
    for (unsigned int e = localVariables->firstLocalIndex; e < localVariables->entries.count; e++) {
        LocalVariable* entry = localVariables->entries.items[e];
        if (entry != nullptr && entry->exceptionFlag == 0)
            bySlot[entry->slot].push_back(entry);
    }
    for (auto& slot : bySlot)
        std::stable_sort(slot.second.begin(), slot.second.end(),
                         [](const LocalVariable* a, const LocalVariable* b) { return a->startPc < b->startPc; });
    // Past this many ranges between a read and its store the ranges stay
    // as they are, which bounds the walk on crafted tables.
    const size_t kMaxRangesBack = 64;
    for (unsigned int e = localVariables->firstLocalIndex; e < localVariables->entries.count; e++) {
        LocalVariable* reader = localVariables->entries.items[e];
        if (reader == nullptr || reader->exceptionFlag != 0 || reader->nameIndex <= 0 || reader->signatureIndex <= 0)
            continue;
        auto found = collector.uses.find(reader);
        if (found == collector.uses.end())
            continue;
        VariableUses& readerUses = found->second;
        if (readerUses.inHeader || readerUses.stored || readerUses.accesses.empty() ||
            readerUses.declarations.empty())
            continue;
        bool bare = true;
        for (const Occurrence& declaration : readerUses.declarations)
            bare = bare && As<FastDeclaration>(declaration.node)->instruction == nullptr;
        if (!bare)
            continue;
        const std::vector<LocalVariable*>& ranges = bySlot[reader->slot];
        size_t at = std::lower_bound(ranges.begin(), ranges.end(), reader,
                                     [](const LocalVariable* a, const LocalVariable* b) {
                                         return a->startPc < b->startPc;
                                     }) -
                    ranges.begin();
        LocalVariable* writer = nullptr;
        for (size_t steps = 0; at > 0 && steps < kMaxRangesBack; steps++) {
            LocalVariable* earlier = ranges[--at];
            if (earlier->nameIndex != reader->nameIndex || earlier->signatureIndex != reader->signatureIndex)
                break;
            auto of = collector.uses.find(earlier);
            if (of == collector.uses.end())
                continue;
            if (of->second.inHeader)
                break;
            if (of->second.stored) {
                writer = earlier;
                break;
            }
        }
        if (writer == nullptr)
            continue;
        VariableUses& into = collector.uses[writer];
        into.accesses.insert(into.accesses.end(), readerUses.accesses.begin(), readerUses.accesses.end());
        into.declarations.insert(into.declarations.end(), readerUses.declarations.begin(),
                                 readerUses.declarations.end());
        collector.uses.erase(reader);
    }
    std::vector<Instruction*> removed;
    for (unsigned int e = localVariables->firstLocalIndex; e < localVariables->entries.count; e++) {
        LocalVariable* entry = localVariables->entries.items[e];
        if (entry == nullptr || entry->exceptionFlag != 0 || entry->nameIndex <= 0 ||
            !pool.HasConstant(static_cast<unsigned int>(entry->nameIndex), Constant::TAG_UTF8))
            continue;
        auto found = collector.uses.find(entry);
        if (found == collector.uses.end())
            continue;
        VariableUses& of = found->second;
        if (of.inHeader || !of.stored || of.accesses.empty())
            continue;
        bool fits = !of.declarations.empty();
        for (const Occurrence& access : of.accesses) {
            bool covered = false;
            for (const Occurrence& declaration : of.declarations)
                covered = covered || InScopeOf(access.path, declaration.path);
            fits = fits && covered;
        }
        for (size_t a = 0; a < of.declarations.size() && fits; a++)
            for (size_t b = 0; b < of.declarations.size() && fits; b++)
                if (a != b && InScopeOf(of.declarations[b].path, of.declarations[a].path))
                    fits = false;
        // A declaration without a value beside another one of the variable
        // (declared with its store inside a synchronized block or a try,
        // and again, bare, after it) reads what the other one stored: one
        // declaration that sees both.
        if (of.declarations.size() > 1)
            for (const Occurrence& declaration : of.declarations)
                if (As<FastDeclaration>(declaration.node)->instruction == nullptr)
                    fits = false;
        if (fits)
            continue;
        // The innermost list that holds every access and declaration, and
        // the first statement there that holds one.
        std::vector<const Path*> places;
        for (const Occurrence& access : of.accesses)
            places.push_back(&access.path);
        for (const Occurrence& declaration : of.declarations)
            places.push_back(&declaration.path);
        size_t depth = 0;
        for (;; depth++) {
            bool same = true;
            for (const Path* place : places)
                same = same && place->size() > depth && (*place)[depth].list == (*places[0])[depth].list;
            if (!same)
                break;
        }
        if (depth == 0)
            continue;
        size_t level = depth - 1;
        PtrList<Instruction>* target = (*places[0])[level].list;
        unsigned int first = (*places[0])[level].index;
        for (const Path* place : places)
            first = std::min(first, (*place)[level].index);
        Path where(places[0]->begin(), places[0]->begin() + static_cast<long>(level));
        where.push_back(Step{target, first});

        // A field of the name would be hidden from the class bodies among
        // the statements the declaration now precedes; another local of the
        // name would clash.
        const wxString& name = pool.GetConstantUtf8(static_cast<unsigned int>(entry->nameIndex));
        if (FieldNamed(classFile, name) && MayHoldClassBody(classFile, *target, first))
            continue;
        bool clash = false;
        for (const auto& other : collector.uses) {
            if (other.first == entry || other.first->nameIndex <= 0 ||
                !pool.HasConstant(static_cast<unsigned int>(other.first->nameIndex), Constant::TAG_UTF8) ||
                pool.GetConstantUtf8(static_cast<unsigned int>(other.first->nameIndex)) != name)
                continue;
            for (const Occurrence& access : other.second.accesses)
                clash = clash || InScopeOf(access.path, where);
            for (const Occurrence& declaration : other.second.declarations)
                clash = clash || InScopeOf(declaration.path, where) || InScopeOf(where, declaration.path);
            if (other.second.inHeader)
                clash = true;
        }
        if (clash)
            continue;

        // The old declarations give way: a declared store stays a store.
        for (const Occurrence& declaration : of.declarations) {
            const Step& at = declaration.path.back();
            FastDeclaration* old = As<FastDeclaration>(declaration.node);
            if (old->instruction != nullptr) {
                at.list->items[at.index] = old->instruction;
                old->instruction = nullptr;
                delete old;
            } else {
                removed.push_back(old);
            }
        }
        Instruction* head = target->items[first];
        StoreInstruction* store = nullptr;
        if (head != nullptr && (head->opcode == Opcodes::ISTORE || head->opcode == Opcodes::ASTORE ||
                                head->opcode == Opcodes::STORE)) {
            store = As<StoreInstruction>(head);
            if (localVariables->Find(static_cast<int>(store->index), head->offset) != entry)
                store = nullptr;
        }
        if (store != nullptr) {
            target->items[first] =
                new FastDeclaration(Opcodes::DECLARATION, head->offset, head->lineNumber, store->index, head);
        } else {
            int offset = entry->startPc;
            std::unique_ptr<Instruction> declaration(new FastDeclaration(
                Opcodes::DECLARATION, offset, 0, static_cast<unsigned int>(entry->slot), nullptr));
            target->Insert(first, declaration.get());
            declaration.release();
            // The paths into this list past the insertion moved by one.
            for (auto& other : collector.uses) {
                for (Occurrence& occurrence : other.second.accesses)
                    for (Step& step : occurrence.path)
                        if (step.list == target && step.index >= first)
                            step.index++;
                for (Occurrence& occurrence : other.second.declarations)
                    for (Step& step : occurrence.path)
                        if (step.list == target && step.index >= first)
                            step.index++;
            }
        }
        entry->declarationFlag = 1;
        of.declarations.clear();
        of.inHeader = true; // declared now: no later variable of its name may clash with it unseen
    }
    // The bare declarations that gave way leave their lists.
    if (removed.empty())
        return;
    std::set<Instruction*> gone(removed.begin(), removed.end());
    RemoveStatements(statements, gone, 0);
}
