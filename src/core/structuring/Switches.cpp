// Switch statements rebuilt from tableswitch and lookupswitch: the case
// groups and their statements, the switch's exit, and the enum and String
// switches that compilers lower to int switches.
#include "core/structuring/Structuring.h"

#include <cstdlib>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/classfile/ClassFile.h"
#include "core/classfile/LocalVariables.h"
#include "core/classfile/Method.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastInstruction.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastSwitch.h"
#include "core/structuring/StatementPredicates.h"
#include "core/util/Exception.h"
#include "core/util/Limits.h"
#include "core/structuring/DeclarationScopes.h"

namespace {

// The builders replace the switch at `index` by a FastSwitch and answer
// the index where it now sits (three lower for a String switch, whose
// hash switch and two stores before it are folded into it). The reach
// arguments, when the list's walk gives them, spare each switch a scan
// of the whole list: `headReach` is the farthest target of the jumps
// before the switch, `tailReach` the nearest target of the jumps among
// the list's last r statements at element r.
unsigned int BuildTableSwitch(const Structuring::MethodState& state, PtrList<Instruction>& list,
                              const ListContext& where, unsigned int index, class TableSwitch* statement,
                              long long headReach = 0x7fffffffffffffffLL,
                              const List<long long>* tailReach = nullptr);
unsigned int BuildLookupSwitch(const Structuring::MethodState& state, PtrList<Instruction>& list,
                               const ListContext& where, unsigned int index,
                               class LookupSwitch* statement,
                               long long headReach = 0x7fffffffffffffffLL,
                               const List<long long>* tailReach = nullptr);
// Sorts the pairs, hands the statements after the switch to them and
// analyses each group; `key` and the pairs move into the FastSwitch.
unsigned int BuildSwitch(const Structuring::MethodState& state, PtrList<Instruction>& list, const ListContext& where,
                         unsigned int index, unsigned short opcode, int offset, unsigned short lineNumber,
                         Instruction* key, PtrList<class FastSwitchPair>& pairs, unsigned int caseCount,
                         long long headReach = 0x7fffffffffffffffLL,
                         const List<long long>* tailReach = nullptr);
// Whether the int switch at `index` and the three statements before it
// are the compiler's form of a switch on a String; when they are, the
// pairs' keys become the String constants and the key the String.
bool MatchStringSwitch(ClassFile* classFile, LocalVariables* localVariables, PtrList<Instruction>& list,
                       unsigned int index, class Switch* statement, PtrList<class FastSwitchPair>& pairs);
// One step of a hash group: if (copy.equals("text")) index = n; records
// n -> the String constant, when the text's hash is `hash` and n is new.
// `cmp` is the test's comparison of the equals call with zero: CMP_NE
// when the store follows a true test, CMP_EQ when a false test leaves
// the group before the store.
bool MatchStringCase(class ConstantPool& constants, class ConstantMethodref* hashCode,
                     unsigned int indexSlot, unsigned int copySlot,
                     NumericToValueMap<unsigned int, unsigned int>& strings, int hash, Instruction* test,
                     Instruction* statement, unsigned char cmp = CMP_NE);

using StatementPredicates::IsJump;
using StatementPredicates::IsLoadOf;

Instruction* StatementAt(PtrList<Instruction>& list, unsigned int index)
{
    Instruction* statement = list.Get(index);
    if (statement == nullptr)
        throw new UnexpectedInstructionException();
    return statement;
}

// Calls onJump(jump) for every goto and conditional branch among the
// statements [from, to) of the list and in the bodies of the statements
// built there (also those that break, continue and label statements wrap),
// and onCase(target) for every target of the switches not built yet.
// Expressions and the conditions of built statements hold no jump of their
// own.
template <typename OnJump, typename OnCase>
void ForEachJump(PtrList<Instruction>& list, unsigned int from, unsigned int to, OnJump&& onJump, OnCase&& onCase)
{
    auto accept = [](const ChildSlot& slot) { return LeadsToStatementJumps(slot.role); };
    for (unsigned int i = from; i < to && i < list.count; i++) {
        Instruction* statement = list.items[i];
        // Most statements are plain expressions: no walk for them.
        if (statement == nullptr ||
            (!IsJump(statement->opcode) && statement->opcode != Opcodes::TABLESWITCH &&
             statement->opcode != Opcodes::LOOKUPSWITCH && !ChildSlots::IsStatement(statement->opcode)))
            continue;
        TreeWalk walk(statement);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            if (IsJump(node->opcode)) {
                onJump(As<BranchInstruction>(node));
            } else if (node->opcode == Opcodes::TABLESWITCH || node->opcode == Opcodes::LOOKUPSWITCH) {
                Switch* raw = As<Switch>(node);
                long long base = raw->offset;
                onCase(base + raw->defaultOffset);
                for (unsigned int k = 0; k < raw->offsets.size; k++)
                    onCase(base + raw->offsets.items[k]);
            } else if (ChildSlots::IsStatement(node->opcode)) {
                walk.PushChildren(entry, accept);
            }
        }
    }
}

// Calls f(target) for every jump target that ForEachJump finds.
template <typename F>
void ForEachJumpTarget(PtrList<Instruction>& list, unsigned int from, unsigned int to, F&& f)
{
    ForEachJump(list, from, to, [&](BranchInstruction* jump) { f(jump->GetTarget()); }, f);
}

// ---- Enum switches ----

// value.ordinal(), on any receiver.
bool IsOrdinalCall(ConstantPool& constants, Instruction* index)
{
    if (index == nullptr || index->opcode != Opcodes::INVOKEVIRTUAL)
        return false;
    Invokevirtual* call = As<Invokevirtual>(index);
    if (call->args.count != 0 || call->objectref == nullptr)
        return false;
    ConstantNameAndType* nameAndType =
        constants.GetConstantNameAndType(constants.GetConstantMethodref(call->index)->nameAndTypeIndex);
    return constants.GetConstantUtf8(nameAndType->nameIndex) == wxT("ordinal") &&
           constants.GetConstantUtf8(nameAndType->descriptorIndex) == wxT("()I");
}

// The names of the switch map called `name` in the class's own table,
// found by text; null when it has none.
List<unsigned int>* FindSwitchMapByName(ClassFile* classFile, const wxString& name)
{
    NumericToPtrMap<unsigned int, List<unsigned int>>& maps = classFile->switchMaps;
    ConstantPool& constants = classFile->constants;
    // The first in the map's walk order, whatever its table's size.
    List<unsigned int>* found = nullptr;
    maps.VisitInOrder([&](NumericToValueMap_MapEntry<unsigned int, List<unsigned int>*>* entry) {
        if (found == nullptr && entry->value != nullptr && constants.GetTag(entry->key) == Constant::TAG_UTF8 &&
            constants.GetConstantUtf8(entry->key) == name)
            found = entry->value;
    });
    return found;
}

// javac keeps the maps of every class of a source file in one synthetic
// class of the top-level class, so a nested or anonymous class switches
// through a map that its outer class's table holds. The map found by its
// name is copied into this class's table under `nameIndex`, its names
// added to this class's pool, so that the enum switch is written from this
// class's own table.
bool CopySwitchMap(ClassFile* classFile, unsigned int nameIndex, const wxString& name)
{
    ClassFile* holder = classFile;
    for (unsigned int steps = 0; holder != nullptr && steps < Limits::SWITCH_MAP_OUTER_CLASSES; steps++) {
        List<unsigned int>* names = FindSwitchMapByName(holder, name);
        if (names != nullptr) {
            std::unique_ptr<List<unsigned int>> copy(new List<unsigned int>(names->count));
            for (unsigned int i = 0; i < names->count; i++)
                copy->Add(classFile->constants.AddConstantUtf8(holder->constants.GetConstantUtf8(names->items[i])));
            classFile->switchMaps.Put(nameIndex, copy.release());
            return true;
        }
        holder = holder->outerClass;
    }
    return false;
}

// Whether the key reads a switch map: map[value.ordinal()], where map is a
// getstatic of a "$SwitchMap$" field (javac) or a call of this class's
// "$SWITCH_TABLE$" method (ecj). A key of that shape whose map no table
// names throws: written as an int switch it would name a synthetic member.
bool IsEnumSwitchKey(ClassFile* classFile, Instruction* key)
{
    if (key == nullptr || key->opcode != Opcodes::ARRAYLOAD)
        return false;
    ConstantPool& constants = classFile->constants;
    ArrayLoadInstruction* load = As<ArrayLoadInstruction>(key);
    Instruction* map = load->arrayref;
    if (map == nullptr || !IsOrdinalCall(constants, load->indexref))
        return false;

    unsigned int nameIndex;
    const wxChar* prefix;
    bool ownMethod = true;
    if (map->opcode == Opcodes::GETSTATIC) {
        ConstantFieldref* fieldref = constants.GetConstantFieldref(As<GetStatic>(map)->index);
        nameIndex = constants.GetConstantNameAndType(fieldref->nameAndTypeIndex)->nameIndex;
        prefix = wxT("$SwitchMap$");
    } else if (map->opcode == Opcodes::INVOKESTATIC) {
        Invokestatic* call = As<Invokestatic>(map);
        if (call->args.count != 0)
            return false;
        ConstantMethodref* methodref = constants.GetConstantMethodref(call->index);
        nameIndex = constants.GetConstantNameAndType(methodref->nameAndTypeIndex)->nameIndex;
        ownMethod = constants.GetConstantClassName(methodref->classIndex) == classFile->thisClassName;
        prefix = wxT("$SWITCH_TABLE$");
    } else {
        return false;
    }
    if (ownMethod && classFile->switchMaps.Get(nameIndex) != nullptr)
        return true;
    const wxString& name = constants.GetConstantUtf8(nameIndex);
    if (!name.StartsWith(prefix))
        return false;
    // ecj's table belongs to the class that switches; only javac's maps
    // are shared with nested classes.
    if (map->opcode == Opcodes::GETSTATIC && CopySwitchMap(classFile, nameIndex, name))
        return true;
    throw new Exception(wxT("Switch map not found"));
}

// ---- String switches ----

// String.hashCode() of a text: 31 * h + c over its UTF-16 code units.
int JavaHashCode(const wxString& text)
{
    unsigned int hash = 0;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        unsigned long c = static_cast<unsigned long>((*it).GetValue());
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            hash = hash * 31 + static_cast<unsigned int>(0xD800 + (c >> 10));
            hash = hash * 31 + static_cast<unsigned int>(0xDC00 + (c & 0x3FF));
        } else {
            hash = hash * 31 + static_cast<unsigned int>(c);
        }
    }
    return static_cast<int>(hash);
}

bool IsIntConstant(Instruction* value, int expected)
{
    return value != nullptr && value->opcode == Opcodes::ICONST && As<IConst>(value)->value == expected;
}

// value.hashCode(), a call of java/lang/String.hashCode()I on any value.
ConstantMethodref* HashCodeMethod(ConstantPool& constants, Instruction* key)
{
    if (key == nullptr || key->opcode != Opcodes::INVOKEVIRTUAL)
        return nullptr;
    Invokevirtual* call = As<Invokevirtual>(key);
    if (call->args.count != 0 || call->objectref == nullptr)
        return nullptr;
    ConstantMethodref* methodref = constants.GetConstantMethodref(call->index);
    ConstantNameAndType* nameAndType = constants.GetConstantNameAndType(methodref->nameAndTypeIndex);
    if (methodref->returnedSignature != wxT("I") ||
        constants.GetConstantClassName(methodref->classIndex) != wxT("java/lang/String") ||
        constants.GetConstantUtf8(nameAndType->descriptorIndex) != wxT("()I") ||
        constants.GetConstantUtf8(nameAndType->nameIndex) != wxT("hashCode"))
        return nullptr;
    return methodref;
}

// copy.hashCode(), a call of java/lang/String.hashCode()I on the copy.
ConstantMethodref* HashCodeCall(ConstantPool& constants, Instruction* key, unsigned int copySlot)
{
    ConstantMethodref* methodref = HashCodeMethod(constants, key);
    if (methodref == nullptr || !IsLoadOf(As<Invokevirtual>(key)->objectref, Opcodes::ALOAD, copySlot))
        return nullptr;
    return methodref;
}

// The String constant of the test `copy.equals("text") cmp 0`, a call of
// String.equals on the copy; 0 when the test is of another shape.
unsigned int EqualsLiteral(ConstantPool& constants, ConstantMethodref* hashCode, unsigned int copySlot,
                           Instruction* test, unsigned char cmp)
{
    if (test == nullptr || test->opcode != Opcodes::IF)
        return 0;
    IfInstruction* branch = As<IfInstruction>(test);
    if (branch->cmp != cmp || branch->value == nullptr || branch->value->opcode != Opcodes::INVOKEVIRTUAL)
        return 0;
    Invokevirtual* call = As<Invokevirtual>(branch->value);
    if (call->args.count != 1 || !IsLoadOf(call->objectref, Opcodes::ALOAD, copySlot))
        return 0;
    Instruction* literal = call->args.items[0];
    if (literal == nullptr || literal->opcode != Opcodes::LDC)
        return 0;
    unsigned int literalIndex = As<Ldc>(literal)->index;
    if (literalIndex == 0 || !constants.HasConstant(literalIndex, Constant::TAG_STRING))
        return 0;
    ConstantMethodref* equals = constants.GetConstantMethodref(call->index);
    ConstantNameAndType* nameAndType = constants.GetConstantNameAndType(equals->nameAndTypeIndex);
    if (equals->classIndex != hashCode->classIndex ||
        constants.GetConstantUtf8(nameAndType->descriptorIndex) != wxT("(Ljava/lang/Object;)Z") ||
        constants.GetConstantUtf8(nameAndType->nameIndex) != wxT("equals"))
        return 0;
    return literalIndex;
}

bool IsBreak(Instruction* statement)
{
    return statement != nullptr && statement->opcode == Opcodes::BREAK;
}

// The body of one hash group: steps that each store one index when the copy
// equals one String of that hash, optionally ending in a break. A step is
//   if (copy.equals("a")) index = n;             (with or without a break
//                                                  after the store)
//   if (copy.equals("a")) index = n; else ...    (an else-if chain)
//   if (!copy.equals("a")) break; index = n;     (the group's last step)
// The Strings of one group differ, so at most one step stores.
bool MatchHashGroup(ConstantPool& constants, ConstantMethodref* hashCode, unsigned int indexSlot,
                    unsigned int copySlot, NumericToValueMap<unsigned int, unsigned int>& strings,
                    FastSwitchPair* pair)
{
    PtrList<Instruction>& group = pair->instructions;
    unsigned int count = group.count;
    if (count > 0 && IsBreak(group.items[count - 1]))
        count--;
    if (count == 0)
        return false;
    for (unsigned int i = 0; i < count; i++) {
        Instruction* step = group.items[i];
        if (step == nullptr)
            return false;
        if (step->opcode == Opcodes::IFBREAK) {
            if (i + 2 != count ||
                !MatchStringCase(constants, hashCode, indexSlot, copySlot, strings, pair->key,
                                 As<FastInstruction>(step)->instruction, group.items[i + 1], CMP_EQ))
                return false;
            return true;
        }
        // The else-if chain is walked in a loop: its length comes from the
        // file.
        while (step != nullptr) {
            if (step->opcode != Opcodes::IFTHEN && step->opcode != Opcodes::IFTHENELSE)
                return false;
            FastTestList* test = As<FastTestList>(step);
            unsigned int body = test->instructions.count;
            if (body == 2 && IsBreak(test->instructions.items[1]))
                body = 1;
            if (body != 1 ||
                !MatchStringCase(constants, hashCode, indexSlot, copySlot, strings, pair->key,
                                 test->test, test->instructions.items[0]))
                return false;
            if (step->opcode == Opcodes::IFTHEN)
                break;
            PtrList<Instruction>& elseList = As<FastTest2Lists>(step)->elseInstructions;
            if (elseList.count != 1)
                return false;
            step = elseList.items[0];
        }
    }
    return true;
}

// ecj's String switch: the copy `copy = s` (the line's statement before the
// switch), then switch (copy.hashCode()) whose cases jump straight into one
// equals chain per hash,
//   if (copy.equals("a")) goto A; if (copy.equals("b")) goto B; goto D;
// (the last chain may fall into D instead of its goto), D being the
// default's start, and on to the case bodies. The pairs become "a" -> A,
// "b" -> B and the default D; the copy and the chains go and the switch
// reads s. Everything is checked before anything changes.
bool MatchEcjStringSwitch(ClassFile* classFile, Method* method, LocalVariables* localVariables,
                          PtrList<Instruction>& list, unsigned int index, Switch* statement,
                          PtrList<FastSwitchPair>& pairs, const ListContext& where, bool& copyStatement)
{
    if (index >= list.count || statement->key == nullptr || pairs.count < 2)
        return false;
    ConstantPool& constants = classFile->constants;
    ConstantMethodref* hashCode = HashCodeMethod(constants, statement->key);
    if (hashCode == nullptr)
        return false;
    // The copy is a statement of its own before the switch (the call then
    // reads the copy, or the local the copy was taken from), or an
    // assignment inside the call: switch ((copy = s).hashCode()).
    Instruction* receiver = As<Invokevirtual>(statement->key)->objectref;
    Instruction** value = nullptr;
    unsigned int copySlot = 0;
    Instruction* copy = index >= 1 ? list.items[index - 1] : nullptr;
    copyStatement = false;
    if (receiver->opcode == Opcodes::ASSIGNMENT) {
        AssignmentInstruction* assignment = As<AssignmentInstruction>(receiver);
        if (assignment->value1 == nullptr || assignment->value1->opcode != Opcodes::ASTORE ||
            assignment->value2 == nullptr || assignment->operator_ != wxT("="))
            return false;
        copySlot = As<StoreInstruction>(assignment->value1)->index;
        value = &assignment->value2;
    } else if (copy != nullptr && copy->opcode == Opcodes::ASTORE && copy->lineNumber == statement->lineNumber &&
               As<StoreInstruction>(copy)->valueref != nullptr) {
        StoreInstruction* copyStore = As<StoreInstruction>(copy);
        copySlot = copyStore->index;
        value = &copyStore->valueref;
        // The dup of the value may stay on the call: copy = s; switch
        // (s.hashCode()), s being a local that nothing changes in between.
        bool readsCopy = IsLoadOf(receiver, Opcodes::ALOAD, copySlot);
        bool readsSource = (*value)->opcode == Opcodes::ALOAD &&
                           IsLoadOf(receiver, Opcodes::ALOAD, As<LoadInstruction>(*value)->index);
        if (!readsCopy && !readsSource)
            return false;
        copyStatement = true;
    } else {
        return false;
    }
    FastSwitchPair* defaultPair = nullptr;
    std::vector<FastSwitchPair*> cases;
    for (unsigned int k = 0; k < pairs.count; k++) {
        if (pairs.items[k]->isDefault)
            defaultPair = pairs.items[k];
        else
            cases.push_back(pairs.items[k]);
    }
    if (defaultPair == nullptr)
        return false;
    long long exit = defaultPair->offset;
    // A chain leaves for the default's start, or for where the goto that
    // stands there leads: without a default the switch's end is the jump
    // that ends the branch of an if over its else (or on to the loop's next
    // round), and ecj sends the chains straight to that jump's target while
    // the hash switch's default still names the jump. The bytecode's goto
    // chain makes the two targets one.
    auto leavesToDefault = [&](long long target) {
        return target == exit ||
               (target > exit && target <= 0x7fffffffLL &&
                Structuring::IsGotoChainTo(method, static_cast<int>(exit), static_cast<int>(target)));
    };
    std::sort(cases.begin(), cases.end(),
              [](const FastSwitchPair* a, const FastSwitchPair* b) { return a->offset < b->offset; });

    // The chains, one after the other, from the statement after the switch.
    std::vector<std::pair<unsigned int, int>> found; // literal, target
    unsigned int j = index + 1;
    long long previous = statement->offset;
    for (size_t c = 0; c < cases.size(); c++) {
        FastSwitchPair* pair = cases[c];
        if (j >= list.count || list.items[j] == nullptr || pair->offset <= previous ||
            pair->offset > list.items[j]->offset)
            return false;
        bool ended = false;
        unsigned int tests = 0;
        while (j < list.count && !ended) {
            Instruction* step = list.items[j];
            if (step == nullptr)
                return false;
            // The last chain's last test, inverted because its body follows
            // it: if (!copy.equals("z")) goto D; Z: ...
            if (c + 1 == cases.size() && step->opcode == Opcodes::IF && As<IfInstruction>(step)->cmp == CMP_EQ &&
                j + 1 < list.count &&
                list.items[j + 1] != nullptr && leavesToDefault(As<BranchInstruction>(step)->GetTarget())) {
                unsigned int literal = EqualsLiteral(constants, hashCode, copySlot, step, CMP_EQ);
                if (literal == 0)
                    return false;
                const wxString& text = constants.GetConstantUtf8(constants.GetConstantString(literal)->stringIndex);
                if (JavaHashCode(text) != pair->key)
                    return false;
                found.emplace_back(literal, list.items[j + 1]->offset);
                tests++;
                previous = step->offset;
                j++;
                ended = true;
                continue;
            }
            // One test, or tests of one target already joined by ||.
            std::vector<Instruction*> members;
            if (step->opcode == Opcodes::COMPLEXCONDITIONALBRANCH) {
                ComplexConditionalBranchInstruction* joined = As<ComplexConditionalBranchInstruction>(step);
                if (joined->cmp != LOGICAL_OR && joined->branches.count > 1)
                    return false;
                members.assign(joined->branches.items, joined->branches.items + joined->branches.count);
            } else if (step->opcode == Opcodes::IF) {
                members.push_back(step);
            }
            if (!members.empty()) {
                long long target = As<BranchInstruction>(step)->GetTarget();
                if (target <= step->offset || target > 0x7fffffffLL)
                    return false;
                for (Instruction* member : members) {
                    unsigned int literal = EqualsLiteral(constants, hashCode, copySlot, member, CMP_NE);
                    if (literal == 0)
                        return false;
                    const wxString& text =
                        constants.GetConstantUtf8(constants.GetConstantString(literal)->stringIndex);
                    if (JavaHashCode(text) != pair->key)
                        return false;
                    found.emplace_back(literal, static_cast<int>(target));
                    tests++;
                }
                previous = step->offset;
                j++;
                continue;
            }
            if (step->opcode == Opcodes::GOTO && leavesToDefault(As<BranchInstruction>(step)->GetTarget())) {
                previous = step->offset;
                j++;
                ended = true;
                continue;
            }
            // Only the last chain may fall into the default's start.
            if (c + 1 == cases.size() && previous < exit && exit <= step->offset) {
                ended = true;
                continue;
            }
            return false;
        }
        if (!ended || tests == 0)
            return false;
    }
    // The bodies start after the chains; the chains' own statements are
    // entered from the switch only.
    if (exit <= previous)
        return false;
    // A chain may jump past the case's body straight on to where the body
    // goes (a continue or a break of an enclosing statement): no case
    // label stands for that, and the switch stays as it is. The one target
    // past the list that a label does stand for is where the list runs on
    // to (that statement, or the loop's continue when the list runs on
    // into it too): the case sits past every statement of the list, which
    // the groups before it take, so the switch ends the list and the case
    // is an empty one at the switch's end (case "b": break; as the last
    // statement of a loop body, whose test goes straight on to the loop's
    // next round).
    long long listEnd = list.items[list.count - 1]->offset;
    auto runsOn = [&](long long t) {
        return where.afterOffset != -1 && t > listEnd &&
               (t == where.afterOffset || (where.Continues(t) && where.Continues(where.afterOffset)));
    };
    for (auto& f : found) {
        long long t = f.second;
        if (runsOn(t))
            continue;
        if (t <= previous || t > listEnd || where.Continues(t) || (where.afterOffset != -1 && t > where.afterOffset))
            return false;
    }
    for (size_t a = 0; a < found.size(); a++)
        for (size_t b = a + 1; b < found.size(); b++)
            if (found[a].first == found[b].first)
                return false;
    bool entered = false;
    auto enters = [&](long long t) {
        if (t > statement->offset && t <= previous)
            entered = true;
    };
    ForEachJumpTarget(list, 0, index, enters);
    ForEachJumpTarget(list, j, list.count, enters);
    if (entered)
        return false;

    for (unsigned int k = pairs.count; k-- > 0;) {
        if (!pairs.items[k]->isDefault)
            delete pairs.Remove(k);
    }
    // Labels of one body stand together, in the order of the bodies: two
    // strings of different hashes may share a body ("go", "start") with
    // another hash's case between their chains.
    std::stable_sort(found.begin(), found.end(),
                     [](const std::pair<unsigned int, int>& a, const std::pair<unsigned int, int>& b) {
                         return a.second < b.second;
                     });
    for (auto& f : found)
        pairs.Add(new FastSwitchPair(0, static_cast<int>(f.first), f.second));
    for (unsigned int k = index + 1; k < j; k++)
        Instruction::DeleteTree(list.Remove(index + 1));
    if (localVariables != nullptr)
        localVariables->Remove(static_cast<int>(copySlot), copyStatement ? copy->offset : statement->offset);
    Instruction* key = *value;
    *value = nullptr;
    Instruction::DeleteTree(statement->key);
    statement->key = key;
    return true;
}

// ---- Building ----

// The pair's target, checked: a case that jumps to or before its own
// switch, or outside the code, leaves no group to hold.
int PairOffset(Method* method, const Switch* statement, int relative)
{
    long long target = static_cast<long long>(statement->offset) + relative;
    long long codeLength = (method != nullptr && method->code != nullptr) ? method->code->size : 0x10000LL;
    if (target <= statement->offset || target >= codeLength)
        throw new Exception(wxT("Switch target outside its switch"));
    return static_cast<int>(target);
}

unsigned int BuildPairs(const Structuring::MethodState& state, PtrList<Instruction>& list, const ListContext& where,
                        unsigned int index, Switch* statement, PtrList<FastSwitchPair>& pairs, long long headReach,
                        const List<long long>* tailReach)
{
    ClassFile* classFile = state.classFile;
    LocalVariables* localVariables = state.localVariables;
    pairs.Add(new FastSwitchPair(1, 0, PairOffset(state.method, statement, statement->defaultOffset)));

    unsigned short opcode = IsEnumSwitchKey(classFile, statement->key) ? Opcodes::ENUMSWITCH : Opcodes::SWITCH;
    bool copyStatement = false;
    if (opcode == Opcodes::SWITCH && classFile->majorVersion > 50 && statement->key != nullptr &&
        statement->key->opcode == Opcodes::ILOAD && index > 2 &&
        MatchStringSwitch(classFile, localVariables, list, index, statement, pairs)) {
        // The string copy, the index store and the hash switch.
        for (unsigned int k = 0; k < 3; k++)
            Instruction::DeleteTree(list.Remove(index - 3));
        index -= 3;
        opcode = Opcodes::STRINGSWITCH;
    } else if (opcode == Opcodes::SWITCH && classFile->majorVersion > 50 && statement->key != nullptr &&
               statement->key->opcode == Opcodes::INVOKEVIRTUAL &&
               MatchEcjStringSwitch(classFile, state.method, localVariables, list, index, statement, pairs,
                                    where, copyStatement)) {
        // The string copy; the chains are gone already.
        if (copyStatement) {
            Instruction::DeleteTree(list.Remove(index - 1));
            index -= 1;
        }
        opcode = Opcodes::STRINGSWITCH;
    }
    Instruction* key = statement->key;
    statement->key = nullptr;
    return BuildSwitch(state, list, where, index, opcode, statement->offset,
                       statement->lineNumber, key, pairs, statement->offsets.size, headReach,
                       tailReach);
}

// The smallest target by which a group leaves the switch: at or beyond the
// last pair's start, neither a continue of the enclosing loop nor beyond the
// enclosing region, and not a group's own fall-through into the next group.
// Only when there is no other, a jump into the last pair's start is the
// exit: that pair is then the missing default, whose start is the switch's
// end (switch (x) { case 1: a(); break; }).
int FindSwitchExit(PtrList<FastSwitchPair>& pairs, const ListContext& where)
{
    long long exit = -1;
    bool fallsOutOfTheLastPair = false;
    long long lastStart = pairs.items[pairs.count - 1]->offset;
    for (unsigned int k = 0; k + 1 < pairs.count; k++) {
        long long fallThrough = pairs.items[k + 1]->offset;
        ForEachJumpTarget(pairs.items[k]->instructions, 0, pairs.items[k]->instructions.count, [&](long long t) {
            if (t < lastStart || t > 0x7fffffffLL)
                return;
            if (where.Continues(t))
                return;
            if (where.afterOffset != -1 && t > where.afterOffset)
                return;
            if (t == fallThrough) {
                fallsOutOfTheLastPair = fallsOutOfTheLastPair || t == lastStart;
                return;
            }
            if (exit == -1 || t < exit)
                exit = t;
        });
    }
    if (exit == -1 && fallsOutOfTheLastPair)
        exit = lastStart;
    return static_cast<int>(exit);
}

// Inside the switch a group jumps only within itself or to the next
// group's start; anything else (ecj's String switch jumps from its equals
// tests into the case bodies) has no break or fall-through to stand for it.
void CheckGroupJumps(PtrList<FastSwitchPair>& pairs, int switchOffset, int exitOffset, int regionEnd)
{
    for (unsigned int k = 0; k < pairs.count; k++) {
        long long low = pairs.items[k]->offset;
        long long high = k + 1 < pairs.count ? pairs.items[k + 1]->offset : regionEnd;
        PtrList<Instruction>& group = pairs.items[k]->instructions;
        ForEachJumpTarget(group, 0, group.count, [&](long long t) {
            if (t <= switchOffset || t >= regionEnd || t == exitOffset || (low <= t && t <= high))
                return;
            throw new Exception(wxT("Jump into another case group"));
        });
    }
}

// No jump of the list around the switch may land inside its groups. Only
// the list's own statements are read; a jump from deeper inside a
// statement that enters a group is left to the jump step, which fails it.
// The reach of the jumps before and after, when known, spares the scan.
void CheckOutsideJumps(PtrList<Instruction>& list, unsigned int index, int switchOffset, int last,
                       long long headReach, long long tailReach)
{
    auto check = [&](unsigned int from, unsigned int to) {
        for (unsigned int i = from; i < to; i++) {
            Instruction* statement = list.items[i];
            if (statement == nullptr || !IsJump(statement->opcode))
                continue;
            long long t = As<BranchInstruction>(statement)->GetTarget();
            if (switchOffset < t && t <= last)
                throw new Exception(wxT("Jump into a case group"));
        }
    };
    if (headReach > switchOffset)
        check(0, index);
    if (tailReach <= last)
        check(index + 1, list.count);
}

// The nearest target of the jumps among the list's last r statements, for
// every r: element r of the result.
void ComputeTailReach(PtrList<Instruction>& list, List<long long>& reach)
{
    long long nearest = 0x7fffffffffffffffLL;
    reach.Add(nearest);
    for (unsigned int i = list.count; i-- > 0;) {
        Instruction* statement = list.items[i];
        if (statement != nullptr && IsJump(statement->opcode)) {
            long long t = As<BranchInstruction>(statement)->GetTarget();
            if (t < nearest)
                nearest = t;
        }
        reach.Add(nearest);
    }
}

// A group's final goto to the exit is its break.
void ReplaceFinalGotoByBreak(PtrList<Instruction>& group, int exitOffset)
{
    if (group.count == 0)
        return;
    Instruction* tail = group.items[group.count - 1];
    if (tail == nullptr || tail->opcode != Opcodes::GOTO || As<Goto>(tail)->GetTarget() != exitOffset)
        return;
    group.items[group.count - 1] = new FastInstruction(Opcodes::BREAK, tail->offset, tail->lineNumber, nullptr);
    Instruction::DeleteTree(tail);
}

// Puts a group's final break, taken off for the analysis, back at its end,
// also when the analysis throws.
class BreakHolder {
public:
    explicit BreakHolder(PtrList<Instruction>& group) : group(group), tail(nullptr)
    {
        if (group.count > 0 && group.items[group.count - 1] != nullptr &&
            group.items[group.count - 1]->opcode == Opcodes::BREAK)
            tail = group.Remove(group.count - 1);
    }
    ~BreakHolder()
    {
        if (tail != nullptr)
            group.Add(tail);
    }
    BreakHolder(const BreakHolder&) = delete;
    BreakHolder& operator=(const BreakHolder&) = delete;

private:
    PtrList<Instruction>& group;
    Instruction* tail;
};

// All groups of a switch share one scope: a local declared in a group is in
// scope in the groups after it. javac -g records the locals of braced groups
// (case 1: { int k; } case 2: { String k; }) as ranges of their own, which
// the structure leaves undelimited, so a later group's declaration of an
// earlier group's name would clash: the later variable takes a name of its
// own. A declaration anywhere in a later group's tree counts, since the
// earlier variable is in scope there too.
void RenameClashingCaseLocals(ClassFile* classFile, LocalVariables* localVariables,
                              PtrList<FastSwitchPair>& groups)
{
    if (classFile == nullptr || localVariables == nullptr)
        return;
    // The locals of the earlier groups, by name: every node of the later
    // groups is looked up once, however many locals are in scope.
    std::unordered_map<int, std::vector<LocalVariable*>> inScope;
    auto entryOf = [&](Instruction* node) -> LocalVariable* {
        if (node == nullptr || node->opcode != Opcodes::DECLARATION)
            return nullptr;
        FastDeclaration* declaration = As<FastDeclaration>(node);
        return localVariables->Find(static_cast<int>(declaration->index), declaration->offset);
    };
    auto clashes = [&](LocalVariable* entry) {
        auto found = inScope.find(entry->nameIndex);
        if (found == inScope.end())
            return false;
        for (LocalVariable* other : found->second)
            if (other != entry)
                return true;
        return false;
    };
    // A renamed local that is in scope already moves to its new name.
    auto rename = [&](LocalVariable* entry) {
        int old = entry->nameIndex;
        GiveOwnName(classFile, localVariables, entry);
        auto found = inScope.find(old);
        if (entry->nameIndex == old || found == inScope.end())
            return;
        std::vector<LocalVariable*>& named = found->second;
        size_t moved = static_cast<size_t>(std::count(named.begin(), named.end(), entry));
        named.erase(std::remove(named.begin(), named.end(), entry), named.end());
        inScope[entry->nameIndex].insert(inScope[entry->nameIndex].end(), moved, entry);
    };
    for (unsigned int k = 0; k < groups.count; k++) {
        PtrList<Instruction>& group = groups.items[k]->instructions;
        if (!inScope.empty()) {
            for (unsigned int i = 0; i < group.count; i++) {
                if (group.items[i] == nullptr)
                    continue;
                TreeWalk walk(group.items[i]);
                TreeWalk::Entry node;
                while (walk.Pop(node)) {
                    LocalVariable* entry = entryOf(*node.slot);
                    if (entry != nullptr && entry->nameIndex > 0 && clashes(entry))
                        rename(entry);
                    walk.PushChildren(node);
                }
            }
        }
        for (unsigned int i = 0; i < group.count; i++) {
            LocalVariable* entry = entryOf(group.items[i]);
            if (entry != nullptr && entry->nameIndex > 0)
                inScope[entry->nameIndex].push_back(entry);
        }
    }
}

// The index of the first of the pairs whose start lies beyond the list's
// region (after its last statement and past the offset it runs on to):
// they end the sorted groups; the groups' count when there is none. A
// switch all of whose cases leave the list is not one this builder lays
// out: the method fails.
unsigned int FirstOutsidePair(PtrList<Instruction>& list, const ListContext& where,
                              PtrList<FastSwitchPair>& groups)
{
    if (where.afterOffset == -1 || list.count == 0)
        return groups.count;
    Instruction* lastStatement = list.items[list.count - 1];
    long long listEnd = lastStatement != nullptr ? lastStatement->offset : 0x7fffffffLL;
    unsigned int first = groups.count;
    while (first > 0 && groups.items[first - 1]->offset > where.afterOffset &&
           groups.items[first - 1]->offset > listEnd)
        first--;
    if (first == 0)
        throw new Exception(wxT("Every case of the switch leaves its list"));
    return first;
}

// Whether the group's last statement never runs on: a return, a throw or
// an unconditional jump.
bool EndsInJump(PtrList<Instruction>& group)
{
    if (group.count == 0 || group.items[group.count - 1] == nullptr)
        return false;
    switch (group.items[group.count - 1]->opcode) {
    case Opcodes::RETURN:
    case Opcodes::VALUERETURN:
    case Opcodes::ATHROW:
    case Opcodes::BREAK:
    case Opcodes::CONTINUE:
    case Opcodes::BREAKLABEL:
    case Opcodes::GOTO:
        return true;
    default:
        return false;
    }
}

// Whether the group's last statement surely runs on: an expression, a
// declaration or a conditional jump (whatever is built of blocks is not
// looked into).
bool EndsRunningOn(PtrList<Instruction>& group)
{
    if (group.count == 0 || group.items[group.count - 1] == nullptr)
        return false;
    unsigned short opcode = group.items[group.count - 1]->opcode;
    switch (opcode) {
    case Opcodes::IFCONTINUE:
    case Opcodes::IFBREAK:
    case Opcodes::IFBREAKLABEL:
    case Opcodes::DECLARATION:
        return true;
    case Opcodes::RETURN:
    case Opcodes::VALUERETURN:
    case Opcodes::ATHROW:
    case Opcodes::GOTO:
    case Opcodes::JSR:
    case Opcodes::RET:
    case Opcodes::TABLESWITCH:
    case Opcodes::LOOKUPSWITCH:
        return false;
    default:
        return opcode < Opcodes::WHILE;
    }
}

// Each start of the outside pairs becomes a group that jumps there (the
// jump then reads as the break, continue or return that leaves the list).
// Pairs that share a start share the group, which the last of them holds.
// No group of the list may fall into them: they follow the list's groups
// when the last of those ends in a jump, or surely runs on (it then gets
// the break that stands for its falling out of the switch), else they are
// written first.
void PlaceOutsidePairs(const Structuring::MethodState& state, PtrList<FastSwitchPair>& groups,
                       PtrList<FastSwitchPair>& outside, int switchOffset, const ListContext& where)
{
    if (outside.count == 0)
        return;
    for (unsigned int k = 0; k < outside.count; k++) {
        FastSwitchPair* pair = outside.items[k];
        if (k + 1 < outside.count && outside.items[k + 1]->offset == pair->offset)
            continue;
        std::unique_ptr<Instruction> jump(
            new Goto(Opcodes::GOTO, switchOffset, 0, pair->offset - switchOffset));
        pair->instructions.Add(jump.get());
        jump.release();
        Structuring::ReplaceJumps(state.method, pair->instructions, state.labels, where);
    }
    FastSwitchPair* lastGroup = groups.items[groups.count - 1];
    bool after = EndsInJump(lastGroup->instructions);
    if (!after && (lastGroup->instructions.count == 0 || EndsRunningOn(lastGroup->instructions))) {
        std::unique_ptr<Instruction> leave(
            new FastInstruction(Opcodes::BREAK, lastGroup->offset, 0, nullptr));
        lastGroup->instructions.Add(leave.get());
        leave.release();
        after = true;
    }
    // The room is made first, so that no pair is ever owned by no list.
    groups.SetCapacity(groups.count + outside.count);
    if (after) {
        outside.MoveAllTo(groups);
        return;
    }
    List<FastSwitchPair*> moved(groups.count + outside.count);
    outside.MoveAllTo(moved);
    groups.MoveAllTo(moved);
    moved.MoveAllTo(groups);
}

} // namespace

// tableswitch / lookupswitch, each followed by its groups' statements
//   -> switch (key) { case k: ...; break; default: ... }
void Structuring::AnalyzeSwitches(const MethodState& state, PtrList<Instruction>& list, const ListContext& where)
{
    // The statements after a switch stay as read until the walk reaches
    // them, so the reach of the list's last r statements holds throughout;
    // the statements before it never change once passed.
    List<long long> tailReach(list.count + 1);
    ComputeTailReach(list, tailReach);
    long long headReach = -1;
    for (unsigned int i = 0; i < list.count; i++) {
        Instruction* statement = list.items[i];
        if (statement == nullptr)
            continue;
        if (statement->opcode == Opcodes::TABLESWITCH) {
            i = BuildTableSwitch(state, list, where, i, As<TableSwitch>(statement), headReach, &tailReach);
        } else if (statement->opcode == Opcodes::LOOKUPSWITCH) {
            i = BuildLookupSwitch(state, list, where, i, As<LookupSwitch>(statement), headReach, &tailReach);
        } else if (IsJump(statement->opcode)) {
            long long t = As<BranchInstruction>(statement)->GetTarget();
            if (t > headReach)
                headReach = t;
        }
    }
}

namespace {

unsigned int BuildTableSwitch(const Structuring::MethodState& state, PtrList<Instruction>& list,
                              const ListContext& where, unsigned int index, TableSwitch* statement,
                              long long headReach,
                              const List<long long>* tailReach)
{
    PtrList<FastSwitchPair> pairs(statement->offsets.size + 1);
    for (unsigned int i = 0; i < statement->offsets.size; i++) {
        int key = static_cast<int>(static_cast<long long>(statement->low) + i);
        pairs.Add(new FastSwitchPair(0, key, PairOffset(state.method, statement, statement->offsets.items[i])));
    }
    return BuildPairs(state, list, where, index, statement, pairs, headReach, tailReach);
}

unsigned int BuildLookupSwitch(const Structuring::MethodState& state, PtrList<Instruction>& list,
                               const ListContext& where, unsigned int index, LookupSwitch* statement,
                               long long headReach,
                               const List<long long>* tailReach)
{
    if (statement->keys.size != statement->offsets.size)
        throw new UnexpectedInstructionException();
    PtrList<FastSwitchPair> pairs(statement->offsets.size + 1);
    for (unsigned int i = 0; i < statement->offsets.size; i++)
        pairs.Add(new FastSwitchPair(0, statement->keys.items[i],
                                     PairOffset(state.method, statement, statement->offsets.items[i])));
    return BuildPairs(state, list, where, index, statement, pairs, headReach, tailReach);
}

// Moves the statements [start, runEnds[last]) of the list into the groups,
// group k taking those up to runEnds[k], with one move of the list's rest.
// The groups' room is made first: once the statements leave the list,
// nothing throws before each is in its group.
void TakeRuns(PtrList<Instruction>& list, unsigned int start, PtrList<FastSwitchPair>& groups,
              const List<unsigned int>& runEnds)
{
    if (runEnds.count == 0 || runEnds.items[runEnds.count - 1] == start)
        return;
    unsigned int from = start;
    for (unsigned int k = 0; k < runEnds.count; k++) {
        PtrList<Instruction>& group = groups.items[k]->instructions;
        unsigned long long total = static_cast<unsigned long long>(group.count) + (runEnds.items[k] - from);
        if (total > 0xFFFFFFFFull)
            throw std::bad_alloc();
        group.SetCapacity(static_cast<unsigned int>(total));
        from = runEnds.items[k];
    }
    List<Instruction*> taken(from - start);
    list.MoveRange(taken, start, from);
    from = start;
    for (unsigned int k = 0; k < runEnds.count; k++) {
        for (unsigned int i = from; i < runEnds.items[k]; i++)
            groups.items[k]->instructions.Add(taken.items[i - start]);
        from = runEnds.items[k];
    }
}

// The jumps to `exit` among the statements [from, to) of the list and in
// the bodies of the statements built there (as ForEachJump walks them) join
// `jumps`; false when a switch not built yet names `exit` among its cases.
bool CollectJumpsTo(PtrList<Instruction>& list, unsigned int from, unsigned int to, long long exit,
                    std::vector<BranchInstruction*>& jumps)
{
    bool named = false;
    ForEachJump(
        list, from, to,
        [&](BranchInstruction* jump) {
            if (jump->GetTarget() == exit)
                jumps.push_back(jump);
        },
        [&](long long target) { named = named || target == exit; });
    return !named;
}

// The statements [next, stop) of the list end the switch's last group, and
// a jump from around the switch enters the list after them but before the
// exit, which the groups' jumps pass over. When the statement before
// `stop` is a goto to the exit (ecj's jump over an else: it sends the
// breaks of a switch that ends the if's branch straight on past the else),
// that goto stays after the switch (`stop` moves before it) and becomes
// its exit: every jump of the groups to the exit lands on it instead, and
// it leads on there.
// When that statement cannot complete (a return, a throw, a jump away from
// the switch and the entered statements: javac emits no goto over the else
// after it), the switch keeps the far exit and is marked as leaving past
// the statements after it: only an if-else whose then-branch it ends and
// which ends at the exit may take it (the breaks then leave the if), else
// the method fails.
// Anything else would turn those jumps into breaks that run the entered
// statements: the switch fails.
void SplitFinalGoto(PtrList<Instruction>& list, unsigned int next, unsigned int& stop,
                    PtrList<FastSwitchPair>& groups, int& exitOffset, FastSwitch* node)
{
    Instruction* final = stop > next ? list.items[stop - 1] : nullptr;
    if (final != nullptr && stop < list.count) {
        bool cannotComplete = final->opcode == Opcodes::RETURN || final->opcode == Opcodes::VALUERETURN ||
                              final->opcode == Opcodes::ATHROW;
        if (final->opcode == Opcodes::GOTO) {
            long long target = As<Goto>(final)->GetTarget();
            cannotComplete = target <= node->offset || target > exitOffset;
        }
        if (cannotComplete) {
            node->leavesPastElse = true;
            return;
        }
    }
    bool fits = final != nullptr && final->opcode == Opcodes::GOTO && As<Goto>(final)->GetTarget() == exitOffset;
    std::vector<BranchInstruction*> jumps;
    fits = fits && CollectJumpsTo(list, next, stop - 1, exitOffset, jumps);
    for (unsigned int k = 0; fits && k < groups.count; k++) {
        PtrList<Instruction>& group = groups.items[k]->instructions;
        fits = CollectJumpsTo(group, 0, group.count, exitOffset, jumps);
    }
    if (!fits)
        throw new Exception(wxT("Switch break past a statement entered from around it"));
    for (BranchInstruction* jump : jumps)
        jump->branch = final->offset - jump->offset;
    exitOffset = final->offset;
    stop--;
}

unsigned int BuildSwitch(const Structuring::MethodState& state, PtrList<Instruction>& list, const ListContext& where,
                         unsigned int index, unsigned short opcode, int offset,
                         unsigned short lineNumber, Instruction* key, PtrList<FastSwitchPair>& pairs,
                         unsigned int, long long headReach, const List<long long>* tailReach)
{
    // The FastSwitch takes the switch's place first, so that whatever
    // throws below leaves every statement owned by exactly one list.
    std::unique_ptr<FastSwitch> holder(new FastSwitch(opcode, offset, lineNumber, 1, key));
    if (index >= list.count)
        ThrowIndexOutOfBounds();
    std::qsort(pairs.items, pairs.count, sizeof(FastSwitchPair*), Structuring::ComparePairs);
    pairs.MoveAllTo(holder->pairs);
    FastSwitch* node = holder.get();
    Instruction* old = list.items[index];
    list.items[index] = holder.release();
    Instruction::DeleteTree(old);

    PtrList<FastSwitchPair>& groups = node->pairs;
    if (groups.count == 0 || key == nullptr)
        throw new UnexpectedInstructionException();
    unsigned int next = index + 1;
    // The cases that land beyond the list's region leave it (javac puts
    // the default that leaves an endless loop after the loop's closing
    // goto): they take no statement of the list, bound the run of the last
    // case that does, and are laid out apart once the runs are taken.
    PtrList<FastSwitchPair> outside;
    unsigned int firstOutside = FirstOutsidePair(list, where, groups);
    FastSwitchPair* lastPair = groups.items[groups.count - 1];
    if (next >= list.count) {
        // Nothing follows in this list: every case must fall out at once.
        if (groups.items[0]->offset != groups.items[firstOutside - 1]->offset)
            throw new Exception(wxT("Switch target outside its list"));
        if (firstOutside < groups.count)
            groups.MoveRange(outside, firstOutside, groups.count);
        PlaceOutsidePairs(state, groups, outside, offset,
                          where.CaseGroup(node->test->offset, where.afterOffset, -1));
        return index;
    }

    // The statements below each next pair's start, group by group. The runs
    // are found first and leave the list in one move, so that the rest of
    // the list moves once however many groups there are.
    int last = offset;
    List<unsigned int> runEnds(groups.count);
    unsigned int from = next;
    for (unsigned int k = 0; k + 1 < groups.count; k++) {
        FastSwitchPair* pair = groups.items[k];
        int limit = groups.items[k + 1]->offset;
        unsigned int end = from;
        while (end < list.count && StatementAt(list, end)->offset < limit)
            end++;
        runEnds.Add(end);
        if (end == from)
            continue;
        if (list.items[from]->offset < pair->offset)
            throw new Exception(wxT("Statement between a switch and its cases"));
        last = list.items[end - 1]->offset;
        from = end;
    }
    TakeRuns(list, next, groups, runEnds);

    // The last group runs to the exit, or to the first statement that a jump
    // from around the switch enters.
    int exitOffset = FindSwitchExit(groups, where);
    int regionEnd = lastPair->offset;
    if (firstOutside < groups.count) {
        // A case that leaves the list is no exit of the switch: the groups
        // that jump there leave the list too.
        exitOffset = -1;
        regionEnd = groups.items[firstOutside]->offset;
        groups.MoveRange(outside, firstOutside, groups.count);
        lastPair = groups.items[groups.count - 1];
    }
    if (exitOffset != -1) {
        long long end = exitOffset;
        auto lower = [&](Instruction* statement) {
            if (statement != nullptr && IsJump(statement->opcode)) {
                long long t = As<BranchInstruction>(statement)->GetTarget();
                if (t > last && t < end)
                    end = t;
            }
        };
        if (headReach > last) {
            for (unsigned int i = index; i-- > 0;)
                lower(list.items[i]);
        }
        // The walk back from the list's end only matters when some jump
        // there reaches below the exit.
        unsigned int tailCount = list.count - next;
        bool tailReachesBack = tailReach == nullptr || tailCount >= tailReach->count ||
                               tailReach->items[tailCount] < end;
        for (unsigned int i = list.count; tailReachesBack && i-- > next;) {
            Instruction* statement = StatementAt(list, i);
            if (statement->offset <= end || statement->offset <= last)
                break;
            lower(statement);
        }
        unsigned int stop = next;
        while (stop < list.count && StatementAt(list, stop)->offset < end)
            stop++;
        // A jump from around the switch enters a statement before the exit,
        // which the groups' jumps to the exit pass over.
        if (end < exitOffset && stop < list.count && StatementAt(list, stop)->offset < exitOffset)
            SplitFinalGoto(list, next, stop, groups, exitOffset, node);
        if (stop > next) {
            last = list.items[stop - 1]->offset;
            list.MoveRange(lastPair->instructions, next, stop);
        }
        regionEnd = static_cast<int>(end);
        for (unsigned int k = 0; k < groups.count; k++)
            ReplaceFinalGotoByBreak(groups.items[k]->instructions, exitOffset);
    }
    CheckGroupJumps(groups, offset, exitOffset, regionEnd);
    long long tail = 0x7fffffffffffffffLL;
    if (tailReach == nullptr)
        tail = -1;
    else if (list.count - index - 1 < tailReach->count)
        tail = tailReach->items[list.count - index - 1];
    else
        tail = -1;
    CheckOutsideJumps(list, index, offset, last, headReach, tail);

    node->offset = last;
    node->branch = exitOffset == -1 ? 1 : exitOffset - last;

    // Each group is a list of its own: it starts after the group before it,
    // ends where the next group starts (its fall-through), and a break in
    // it leaves to the exit.
    int before = node->test->offset;
    int after = index + 1 < list.count ? StatementAt(list, index + 1)->offset : where.afterOffset;
    for (unsigned int k = 0; k < groups.count; k++) {
        PtrList<Instruction>& group = groups.items[k]->instructions;
        if (group.count == 0)
            continue;
        int groupAfter = after;
        for (unsigned int j = k + 1; j < groups.count; j++) {
            if (groups.items[j]->offset > groups.items[k]->offset) {
                groupAfter = groups.items[j]->offset;
                break;
            }
        }
        int groupLast = StatementAt(group, group.count - 1)->offset;
        {
            BreakHolder finalBreak(group);
            if (group.count > 0)
                Structuring::AnalyzeList(state, group, where.CaseGroup(before, groupAfter, exitOffset));
        }
        before = groupLast;
    }
    PlaceOutsidePairs(state, groups, outside, offset, where.CaseGroup(before, after, exitOffset));
    RenameClashingCaseLocals(state.classFile, state.localVariables, groups);
    return index;
}

// javac's switch on a String s:
//   String copy = s; int index = -1;
//   switch (copy.hashCode()) { case h: if (copy.equals("a")) index = 0; ... }
//   switch (index) { case 0: ... }
//   -> switch (s) { case "a": ... }
bool MatchStringSwitch(ClassFile* classFile, LocalVariables* localVariables, PtrList<Instruction>& list,
                       unsigned int index, Switch* statement, PtrList<FastSwitchPair>& pairs)
{
    if (index < 3 || index >= list.count || statement->key == nullptr || statement->key->opcode != Opcodes::ILOAD)
        return false;
    ConstantPool& constants = classFile->constants;
    unsigned short line = statement->key->lineNumber;
    Instruction* copy = list.items[index - 3];
    Instruction* init = list.items[index - 2];
    Instruction* hash = list.items[index - 1];
    if (copy == nullptr || copy->opcode != Opcodes::ASTORE || copy->lineNumber != line || init == nullptr ||
        init->opcode != Opcodes::ISTORE || init->lineNumber != line || hash == nullptr ||
        hash->opcode != Opcodes::SWITCH || hash->lineNumber != line)
        return false;
    StoreInstruction* copyStore = As<StoreInstruction>(copy);
    StoreInstruction* indexStore = As<StoreInstruction>(init);
    unsigned int indexSlot = As<LoadInstruction>(statement->key)->index;
    unsigned int copySlot = copyStore->index;
    if (copyStore->valueref == nullptr || indexStore->index != indexSlot || !IsIntConstant(indexStore->valueref, -1))
        return false;
    FastSwitch* hashSwitch = As<FastSwitch>(hash);
    ConstantMethodref* hashCode = HashCodeCall(constants, hashSwitch->test, copySlot);
    if (hashCode == nullptr || hashSwitch->pairs.count == 0)
        return false;

    // Everything is checked before anything changes: a case the hash groups
    // do not name, or an index stored for two Strings, keeps both switches.
    NumericToValueMap<unsigned int, unsigned int> strings(128);
    for (unsigned int k = hashSwitch->pairs.count; k-- > 0;) {
        FastSwitchPair* pair = hashSwitch->pairs.items[k];
        if (pair->isDefault) {
            if (pair->instructions.count != 0)
                return false;
            continue;
        }
        if (!MatchHashGroup(constants, hashCode, indexSlot, copySlot, strings, pair))
            return false;
    }
    // A case whose index no String stores is never taken; when its target
    // is also another case's (a tableswitch's gap sent to the default), it
    // goes, else it holds code of its own and both switches stay.
    auto isDead = [&](FastSwitchPair* pair) {
        return !pair->isDefault && strings.Get(static_cast<unsigned int>(pair->key)) == nullptr;
    };
    NumericToValueMap<unsigned int, unsigned int> liveOffsets(16);
    for (unsigned int k = 0; k < pairs.count; k++) {
        if (!isDead(pairs.items[k]))
            liveOffsets.Put(static_cast<unsigned int>(pairs.items[k]->offset), 1);
    }
    for (unsigned int k = 0; k < pairs.count; k++) {
        if (isDead(pairs.items[k]) && liveOffsets.Get(static_cast<unsigned int>(pairs.items[k]->offset)) == nullptr)
            return false;
    }
    for (unsigned int k = pairs.count; k-- > 0;) {
        if (isDead(pairs.items[k]))
            delete pairs.Remove(k);
    }

    for (unsigned int k = pairs.count; k-- > 0;) {
        FastSwitchPair* pair = pairs.items[k];
        if (!pair->isDefault)
            pair->key = static_cast<int>(strings.Get(static_cast<unsigned int>(pair->key))->value);
    }
    if (localVariables != nullptr) {
        localVariables->Remove(static_cast<int>(indexSlot), statement->key->offset);
        localVariables->Remove(static_cast<int>(copySlot), copy->offset);
    }
    Instruction::DeleteTree(statement->key);
    statement->key = copyStore->valueref;
    copyStore->valueref = nullptr;
    return true;
}

// if (copy.equals("text")) index = n;  with "text".hashCode() == hash
bool MatchStringCase(ConstantPool& constants, ConstantMethodref* hashCode, unsigned int indexSlot,
                     unsigned int copySlot, NumericToValueMap<unsigned int, unsigned int>& strings,
                     int hash, Instruction* test, Instruction* statement, unsigned char cmp)
{
    if (statement == nullptr || statement->opcode != Opcodes::ISTORE)
        return false;
    unsigned int literalIndex = EqualsLiteral(constants, hashCode, copySlot, test, cmp);
    if (literalIndex == 0)
        return false;
    StoreInstruction* store = As<StoreInstruction>(statement);
    Instruction* value = store->valueref;
    if (store->index != indexSlot || value == nullptr ||
        (value->opcode != Opcodes::BIPUSH && value->opcode != Opcodes::SIPUSH && value->opcode != Opcodes::ICONST))
        return false;
    unsigned int n = static_cast<unsigned int>(As<IConst>(value)->value);
    if (strings.Get(n) != nullptr)
        return false;
    const wxString& text = constants.GetConstantUtf8(constants.GetConstantString(literalIndex)->stringIndex);
    if (JavaHashCode(text) != hash)
        return false;
    strings.Put(n, literalIndex);
    return true;
}

} // namespace

int Structuring::ComparePairs(const void* a, const void* b)
{
    const FastSwitchPair* p = *static_cast<FastSwitchPair* const*>(a);
    const FastSwitchPair* q = *static_cast<FastSwitchPair* const*>(b);
    if (p->offset != q->offset)
        return p->offset < q->offset ? -1 : 1;
    if (p->isDefault != q->isDefault)
        return p->isDefault ? 1 : -1;
    if (p->key != q->key)
        return p->key < q->key ? -1 : 1;
    return 0;
}
