#include "core/analysis/LocalVariableInference.h"

#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "core/analysis/CastInsertingVisitor.h"
#include "core/analysis/ReceiverOverloads.h"
#include "core/analysis/SlotWebs.h"
#include "core/analysis/TypeSignatureUtil.h"
#include "core/analysis/VariableNameGenerator.h"
#include "core/classfile/AttributeLookup.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/ChildSlots.h"
#include "core/instruction/InstructionListUtil.h"
#include "core/instruction/InstructionUtil.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/OpcodeUtil.h"
#include "core/instruction/SignatureRules.h"
#include "core/structuring/StatementPredicates.h"
#include "core/util/Limits.h"
#include "core/util/StringConstants.h"

// ---------------------------------------------------------------------------
// Masks

unsigned short LocalVariableInference::StoredValueMask(const wxString& signature)
{
    if (signature.empty())
        return 0;
    switch (static_cast<wxChar>(signature[0])) {
    case wxT('B'):
        return TYPE_BYTE | TYPE_SHORT | TYPE_INT;
    case wxT('C'):
        return TYPE_CHAR | TYPE_SHORT | TYPE_INT;
    case wxT('I'):
        return TYPE_INT;
    case wxT('S'):
        return TYPE_SHORT | TYPE_INT;
    case wxT('X'):
        return TYPE_ALL;
    case wxT('Y'):
        return TYPE_CHAR | TYPE_BYTE | TYPE_SHORT | TYPE_INT;
    case wxT('Z'):
        return TYPE_BOOLEAN;
    default:
        return 0;
    }
}

unsigned short LocalVariableInference::ExpectedTypeMask(const wxString& signature)
{
    if (signature.empty())
        return 0;
    switch (static_cast<wxChar>(signature[0])) {
    case wxT('B'):
        return TYPE_BYTE;
    case wxT('C'):
        return TYPE_CHAR;
    case wxT('I'):
    case wxT('Y'):
        return TYPE_CHAR | TYPE_BYTE | TYPE_SHORT | TYPE_INT;
    case wxT('S'):
        return TYPE_BYTE | TYPE_SHORT;
    case wxT('X'):
        return TYPE_ALL;
    case wxT('Z'):
        return TYPE_BOOLEAN;
    default:
        return 0;
    }
}

wxString LocalVariableInference::MaskToSignature(unsigned short mask)
{
    if (mask & TYPE_INT)
        return StringConstants::SIGNATURE_I;
    if (mask & TYPE_SHORT)
        return StringConstants::SIGNATURE_S;
    if (mask & TYPE_CHAR)
        return StringConstants::SIGNATURE_C;
    if (mask & TYPE_BYTE)
        return StringConstants::SIGNATURE_B;
    if (mask & TYPE_BOOLEAN)
        return StringConstants::SIGNATURE_Z;
    return StringConstants::SIGNATURE_I;
}

// ---------------------------------------------------------------------------
// Index by slot

LocalVariableIndex::LocalVariableIndex(LocalVariables* localVariables) : localVariables(localVariables), direct(true)
{
    PtrList<LocalVariable>& entries = localVariables->entries;
    int previousSlot = -1;
    for (unsigned int i = 0; i < entries.count; i++) {
        LocalVariable* entry = entries.items[i];
        // Only a collection sorted by slot, without holes, can be inserted
        // into directly.
        if (entry == nullptr || entry->slot < previousSlot)
            direct = false;
        if (entry == nullptr || entry->slot < 0)
            continue;
        previousSlot = entry->slot;
        size_t slot = static_cast<size_t>(entry->slot);
        if (slot >= bySlot.size())
            bySlot.resize(slot + 1);
        Slot& list = bySlot[slot];
        if (!list.entries.empty() && list.entries.back()->startPc > entry->startPc)
            list.ordered = false;
        list.entries.push_back(entry);
    }
    if (direct) {
        counts.assign(bySlot.size() + 1, 0);
        for (size_t slot = 0; slot < bySlot.size(); slot++)
            for (size_t k = 0; k < bySlot[slot].entries.size(); k++)
                Count(static_cast<int>(slot));
    }
}

void LocalVariableIndex::Count(int slot)
{
    for (size_t i = static_cast<size_t>(slot) + 1; i < counts.size(); i += i & (~i + 1))
        counts[i]++;
}

unsigned int LocalVariableIndex::CountBelow(int slot) const
{
    unsigned int total = 0;
    for (size_t i = std::min(static_cast<size_t>(slot), counts.size() - 1); i > 0; i -= i & (~i + 1))
        total += counts[i];
    return total;
}

size_t LocalVariableIndex::UpperBound(const Slot& slot, int pc) const
{
    auto after = std::upper_bound(slot.entries.begin(), slot.entries.end(), pc,
                                  [](int value, const LocalVariable* lv) { return value < lv->startPc; });
    return static_cast<size_t>(after - slot.entries.begin());
}

void LocalVariableIndex::Add(LocalVariable* entry)
{
    if (entry == nullptr)
        return;
    if (entry->slot < 0) {
        localVariables->Add(entry);
        return;
    }
    size_t slot = static_cast<size_t>(entry->slot);
    if (slot >= bySlot.size())
        bySlot.resize(slot + 1);
    if (direct && slot + 1 >= counts.size()) {
        // Rebuilt at least twice as large, so that slots met in rising order
        // cost linear time in all.
        counts.assign(std::max(slot + 2, 2 * counts.size()), 0);
        for (size_t s = 0; s < bySlot.size(); s++)
            for (size_t k = 0; k < bySlot[s].entries.size(); k++)
                Count(static_cast<int>(s));
    }
    // The place LocalVariables::Add chooses: before the first entry of the
    // slot that starts later.
    Slot& list = bySlot[slot];
    size_t position = 0;
    if (list.ordered) {
        position = UpperBound(list, entry->startPc);
    } else {
        while (position < list.entries.size() && list.entries[position]->startPc <= entry->startPc)
            position++;
    }
    if (direct) {
        localVariables->entries.Insert(CountBelow(entry->slot) + static_cast<unsigned int>(position), entry);
        Count(entry->slot);
    } else {
        localVariables->Add(entry);
    }
    list.entries.insert(list.entries.begin() + static_cast<std::ptrdiff_t>(position), entry);
}

void LocalVariableIndex::LengthChanged()
{
    localVariables->Changed();
}

void LocalVariableIndex::StartMoved(const LocalVariable* entry)
{
    localVariables->Changed();
    if (entry->slot >= 0 && static_cast<size_t>(entry->slot) < bySlot.size())
        bySlot[static_cast<size_t>(entry->slot)].ordered = false;
}

LocalVariable* LocalVariableIndex::Find(int slot, int pc) const
{
    if (slot < 0 || static_cast<size_t>(slot) >= bySlot.size())
        return nullptr;
    const Slot& list = bySlot[static_cast<size_t>(slot)];
    size_t end = list.ordered ? UpperBound(list, pc) : list.entries.size();
    for (size_t i = end; i-- > 0;) {
        LocalVariable* lv = list.entries[i];
        if (lv->startPc <= pc && static_cast<long long>(pc) < static_cast<long long>(lv->startPc) + lv->length)
            return lv;
    }
    return nullptr;
}

LocalVariable* LocalVariableIndex::FindStartingBefore(int slot, int pc) const
{
    if (slot < 0 || static_cast<size_t>(slot) >= bySlot.size())
        return nullptr;
    const Slot& list = bySlot[static_cast<size_t>(slot)];
    if (list.ordered) {
        size_t end = UpperBound(list, pc);
        return end == 0 ? nullptr : list.entries[end - 1];
    }
    for (size_t i = list.entries.size(); i-- > 0;) {
        if (list.entries[i]->startPc <= pc)
            return list.entries[i];
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// The analysis of one method

namespace {

const int PENDING_REFERENCE = -1;
// Passes of the typing of locals whose stores read locals typed later.
const unsigned int kMaxPendingPasses = 8;
const int PENDING_INT = -2;
const int CONFLICTING_REFERENCE = -3;

const unsigned short TYPE_BOOLEAN = LocalVariableInference::TYPE_BOOLEAN;
const unsigned short TYPE_ALL = LocalVariableInference::TYPE_ALL;

// The JVM refuses methods with more than 255 parameter slots; a crafted
// descriptor or Signature with tens of thousands would only cost time.
const unsigned int MAX_PARAMETERS = 255;

// The slot an instruction's index names; -1 for none (an exception load
// without a slot yet, a crafted index beyond any slot).
int SlotOf(const Instruction* node)
{
    unsigned int index = As<IndexInstruction>(node)->index;
    return index > 0xFFFF ? -1 : static_cast<int>(index);
}

bool IsIntLoad(const Instruction* node)
{
    return node != nullptr && node->opcode == Opcodes::ILOAD;
}

bool IsRefLoad(const Instruction* node)
{
    return node != nullptr && node->opcode == Opcodes::ALOAD;
}

// The type inference starts a scan at each instruction that names a slot.
using StatementPredicates::IsSlotAccess;

// Calls `use` with each argument of a call, first to last, and the
// parameter type the descriptor gives it; arguments past the descriptor's
// parameters are left out.
template <typename Use>
void ForEachArgument(ConstantPool* pool, Instruction* node, Use use)
{
    InvokeInstruction* invoke = As<InvokeInstruction>(node);
    wxArrayString* parameters = invoke->GetParameterSignatures(pool);
    if (parameters == nullptr)
        return;
    unsigned int n = std::min(invoke->args.count, static_cast<unsigned int>(parameters->GetCount()));
    for (unsigned int a = 0; a < n; a++)
        use(invoke->args.items[a], (*parameters)[a]);
}

Instruction* StoreValue(Instruction* node)
{
    return As<StoreInstruction>(node)->valueref;
}

// The value a copy of the dup family stands for: the saved value, through a
// chain of copies (a = b = c stores copies of one value); the value itself
// when it is no copy, null for a copy of nothing or a chain too long.
//   iSavedFields = (fields = grown)  ->  fields takes what grown holds
Instruction* CopiedValue(Instruction* value)
{
    for (unsigned int steps = 0; steps < Limits::COPY_CHAIN_TYPING; steps++) {
        if (value == nullptr || value->opcode != Opcodes::DUPLOAD)
            return value;
        DupStore* store = As<DupLoad>(value)->dupStore;
        if (store == nullptr)
            return nullptr;
        value = store->objectref;
    }
    return nullptr;
}

// Extends an entry so that its range covers pc.
void Extend(LocalVariableIndex& index, LocalVariable* lv, int pc)
{
    if (pc < lv->startPc) {
        index.StartMoved(lv);
        lv->length += lv->startPc - pc;
        lv->startPc = pc;
    }
    if (static_cast<long long>(pc) >= static_cast<long long>(lv->startPc) + lv->length) {
        index.LengthChanged();
        lv->length = pc - lv->startPc + 1;
    }
}

// The candidates left after narrowing by `by`; a step that would leave none
// is not taken (Java's typing never empties the set of a real program, so an
// empty intersection means the evidence is wrong, not the local).
void Narrow(LocalVariable* lv, unsigned short by)
{
    unsigned short narrowed = lv->typeMask & by;
    if (narrowed != 0)
        lv->typeMask = narrowed;
}

// Walks the tree of &, | and ^ at `value`: calls `leaf` with each operand,
// and enters the operands that `leaf` does not take (returns false for) as
// trees of their own. The whole tree is walked: a constant left out would
// stay a number beside booleans (true & 1 does not compile). Each node of
// such a tree is walked from the one value that holds the tree, so the
// walks of a method together stay linear in its nodes.
template <typename Leaf>
void ForEachLogicalOperand(Instruction* value, Leaf leaf)
{
    std::vector<Instruction*> pending(1, value);
    while (!pending.empty()) {
        Instruction* node = pending.back();
        pending.pop_back();
        if (node == nullptr || node->opcode != Opcodes::BINARYOPERATOR)
            continue;
        BinaryOperatorInstruction* op = As<BinaryOperatorInstruction>(node);
        if (op->operator_ != wxT("&") && op->operator_ != wxT("|") && op->operator_ != wxT("^"))
            continue;
        for (Instruction* operand : {op->value1, op->value2}) {
            if (!leaf(operand))
                pending.push_back(operand);
        }
    }
}

class Analysis {
public:
    Analysis(ClassFile* classFile, Method* method, VariableNameGenerator* generator,
             PtrList<Instruction>* statements, List<Instruction*>* all)
        : classFile(classFile), method(method), pool(&classFile->constants), lv(&method->localVariables),
          generator(generator), statements(statements), all(all), index(&method->localVariables), codeLength(0)
    {
    }

    void Run();

private:
    // Steps of the analysis, in the order Run calls them.
    void AddParameterEntries();
    void AddMonitorEntries();
    void ExtendTableEntries();
    void InferTypes();
    void ScanFromFirstUse(int slot, unsigned int position);
    void RetypeIntConstants();
    void AddCatchVariables();
    void NameUnnamedEntries();
    void MergeTableRanges();

    // Helpers.
    bool IsInstance() const { return (method->accessFlags & Base::ACC_STATIC) == 0; }
    bool IsConstructor() const { return method->nameIndex == pool->initIndex && pool->initIndex != 0; }
    bool HasOuterInstance() const
    {
        if (classFile->outerClass == nullptr || (classFile->accessFlags & Base::ACC_STATIC) != 0)
            return false;
        if (!IsConstructor() || !classFile->IsAnonymous())
            return true;
        // A local or anonymous class of a static context has no enclosing
        // instance: its constructors' first parameter is none.
        wxArrayString parameters;
        TypeSignatureUtil::GetParameterSignatures(&parameters, pool->GetConstantUtf8(method->descriptorIndex));
        return parameters.GetCount() > 0 && parameters[0] == OuterSignature();
    }
    // The enclosing class's type as the binary name gives it.
    wxString OuterSignature() const
    {
        int dollar = classFile->signature.Find(wxT('$'), true);
        if (dollar != wxNOT_FOUND)
            return classFile->signature.Left(static_cast<size_t>(dollar)) + wxT(";");
        return classFile->outerClass->signature; // a name without '$': the recorded outer class
    }
    int AnonymousDepth() const;
    LocalVariable* NewEntry(int startPc, int length, int nameIndex, int signatureIndex, int slot);
    int SignatureIndex(const wxString& signature);
    wxString SignatureText(const LocalVariable* entry) const;
    wxString ValueSignature(Instruction* value);
    bool SignatureAppearsOnce(int signatureIndex);
    void ExtendToUse(int slot, int pc);
    void BuildWebs();
    int WebOf(const LocalVariable* entry) const;
    LocalVariable* Before(int slot, int pc);
    void BuildSlotPositions();
    void ExpectedUse(int slot, Instruction* value, const wxString& type);
    void NarrowComparison(int slot, Instruction* node, Instruction* a, Instruction* b);
    void WidenCastLocals();
    void RetypeOverloadedReceivers();
    void TypeReceiversByCallOwner();
    void NoteNarrowStep(int slot, Instruction* node);
    void TypeNarrowSteppedLocals();
    void WidenStoredArrayLocal(ArrayStoreInstruction* store);
    void TypePendingStores();
    bool IsParameterEntry(const LocalVariable* entry) const;
    void IntStore(int slot, Instruction* store);
    unsigned short ReceivingMask(Instruction* value);
    void ReferenceStore(int slot, Instruction* store);
    void WideStore(int slot, Instruction* store);
    wxString ArrayElementType(Instruction* arrayStore);
    wxString FieldDescriptor(unsigned int fieldrefIndex) const;
    void RunFixpoint();
    void ResolveTypes();
    void RetypeConstant(Instruction* constant, const wxString& signature);
    void RetypeBooleanOperands(Instruction* value, const wxString& signature);
    void RetypeTernaryConstants();

    ClassFile* classFile;
    Method* method;
    ConstantPool* pool;
    LocalVariables* lv;
    VariableNameGenerator* generator;
    PtrList<Instruction>* statements;
    List<Instruction*>* all;
    LocalVariableIndex index;
    int codeLength;
    // The method's Signature when it has a usable one, else its descriptor.
    wxString text;
    wxString returnedSignature;
    // Per slot, the positions in the all-instructions list of the
    // instructions that use the slot themselves or through a direct operand:
    // the only ones the first-use scan of the slot can change anything for.
    std::vector<std::vector<unsigned int>> slotPositions;
    // Signature index to the number of locals (from the first local index)
    // that carry it, counted up to 2; valid while `counting` holds.
    std::unordered_map<int, int> signatureCounts;
    bool counting = false;
    // The first local index is set and follows the insertions.
    bool firstLocalSet = false;
    // The method came with a LocalVariableTable.
    bool hadTable = false;
    // The variables the code keeps in each slot, and the one each entry
    // stands for (entries without one are missing from the map).
    SlotWebs webs;
    std::unordered_map<const LocalVariable*, int> webOfEntry;
    // Locals typed Object by a use before any store typed them: any
    // reference stored later fits that use.
    std::set<const LocalVariable*> typedByObjectUse;
    // Stores into a typed local of a load of a local not typed yet (its
    // slot is scanned later): checked against that local's type once every
    // slot is scanned (CheckDeferredLoads).
    std::vector<std::pair<LocalVariable*, Instruction*>> deferredLoads;
    void CheckDeferredLoads();
    // Int stores whose value's type was not known when the store's slot was
    // scanned (the slot of the value's local is scanned later): a baload of
    // an array local not typed yet (byte[] and boolean[] are read alike), or
    // a load of an int local not met yet. The stored local's type is
    // settled once every slot is scanned (SettleElementStores).
    struct ElementStore {
        int slot;
        int offset;
        Instruction* value;
    };
    std::vector<ElementStore> elementStores;
    bool OfUntypedArray(Instruction* value);
    void SettleElementStores();
    void TypeCheckedGenericLocals();
    // Per slot and web, the entries that stand for it, in creation order.
    std::unordered_map<long long, std::vector<LocalVariable*>> entriesOfWeb;
    void SetWeb(LocalVariable* entry, int web);
    // The ranges a LocalVariableTable gave its entries, before they are
    // fitted to the real uses.
    struct TableRange {
        LocalVariable* entry;
        int startPc;
        long long endPc;
    };
    std::vector<std::vector<TableRange>> tableRanges; // by slot
    // The entries the LocalVariableTable gave: their types are the
    // method's own, which no store or use the scan meets changes.
    std::set<const LocalVariable*> tableEntries;
    LocalVariable* InTableRange(int slot, int pc) const;
    // The first value of each conditional expression by the offset of its
    // second value; filled at the first reference store.
    std::map<int, Instruction*> ternaryFirstValues;
    // Every first value by the offset of its second value: the arms of
    // nested conditionals (a ? b : n > 2) share the last value, 0.
    std::multimap<int, Instruction*> ternaryFirstValuesAll;
    bool ternaryFirstValuesListed = false;
    bool TakesTwoReferenceTypes(Instruction* value, int storeOffset, wxString* commonArray, bool* initialised);
    void ListTernaryFirstValues();
    int NullSecondValueType(Instruction* value);
    wxString SuperClassOf(const wxString& descriptor) const;
    bool ReachesClass(const wxString& type, const wxString& target) const;
    wxString CommonArrayType(const wxString& a, const wxString& b) const;
    // Locals typed by the common array type of a conditional: the store
    // (slot and offset), the type given and the type the local had before.
    struct ConditionalArray {
        int slot;
        int offset;
        int signature;
        int fallback;
    };
    std::vector<ConditionalArray> conditionalArrays;
    void CheckConditionalArrayUses();
    // Int locals stepped through a conversion to a narrow type (c++ or
    // c += k on a char), with the mask of that type.
    std::map<LocalVariable*, unsigned short> narrowSteps;
    // Those of them stepped by an x++ or ++x inside an expression: the
    // increment is written without its conversion, so only the narrow type
    // keeps its value (an int b++ would pass 127 to 128, a byte wraps).
    std::set<LocalVariable*> narrowIncrements;
    // The int locals stepped by an iinc (x += 100, x++ on an int, as a
    // statement or inside an expression): the compilers step a byte, short
    // or char local with a load, an add, a conversion and a store, never
    // with an iinc, so such a local is an int whatever else is stored in it.
    std::set<LocalVariable*> iincSteps;
    void NoteIincStep(int slot, Instruction* node);
};

LocalVariable* Analysis::NewEntry(int startPc, int length, int nameIndex, int signatureIndex, int slot)
{
    LocalVariable* entry = new LocalVariable(startPc, length, nameIndex, signatureIndex, slot);
    unsigned int count = lv->entries.count;
    LocalVariable* firstLocal =
        firstLocalSet && lv->firstLocalIndex < count ? lv->entries.items[lv->firstLocalIndex] : nullptr;
    index.Add(entry);
    SetWeb(entry, webs.WebAt(slot, startPc));
    // An entry for a slot below a parameter's (the hidden name and ordinal
    // of an enum constructor, which no table lists) sorts among the
    // parameters: the first local index moves with it, so that the
    // parameters stay parameters and the locals locals.
    // An entry that lands exactly at the first local index sorts after
    // every parameter: it is the first local now, not a parameter.
    if (firstLocalSet) {
        bool before = firstLocal != nullptr ? lv->entries.items[lv->firstLocalIndex] != firstLocal
                                            : lv->entries.items[count] != entry;
        if (before && lv->entries.items[lv->firstLocalIndex] != entry)
            lv->firstLocalIndex++;
    }
    if (counting) {
        int& count = signatureCounts[signatureIndex];
        if (count < 2)
            count++;
    }
    return entry;
}

int Analysis::SignatureIndex(const wxString& signature)
{
    return signature.empty() ? PENDING_REFERENCE : static_cast<int>(pool->AddConstantUtf8(signature));
}

wxString Analysis::SignatureText(const LocalVariable* entry) const
{
    if (SignatureRules::IsPendingType(entry->signatureIndex) || entry->signatureIndex < 0)
        return wxString();
    return pool->GetConstantUtf8(static_cast<unsigned int>(entry->signatureIndex));
}

// The value's type as its node gives it, with the lookups of the loads done
// through the index.
wxString Analysis::ValueSignature(Instruction* value)
{
    if (value == nullptr)
        return wxString();
    if (ILoad* load = dynamic_cast<ILoad*>(value)) {
        LocalVariable* entry = index.Find(SlotOf(load), load->offset);
        return entry == nullptr ? wxString() : SignatureText(entry);
    }
    if (ALoad* load = dynamic_cast<ALoad*>(value)) {
        LocalVariable* entry = index.Find(SlotOf(load), load->offset);
        if (entry == nullptr || entry->signatureIndex <= 0)
            return StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT;
        return SignatureText(entry);
    }
    // A copy has the type of the value its store saved; that value's load
    // is looked up through the index too (thousands of copied locks would
    // otherwise each scan the whole table).
    if (value->opcode == Opcodes::DUPLOAD) {
        DupLoad* load = As<DupLoad>(value);
        for (unsigned int steps = 0; steps < Limits::COPY_CHAIN_TYPING; steps++) {
            DupStore* store = load->dupStore;
            if (store == nullptr)
                throw new Exception(wxT("DupLoad without DupStore"));
            if (store->objectref == nullptr)
                return wxString();
            if (store->objectref->opcode != Opcodes::DUPLOAD)
                return ValueSignature(store->objectref);
            load = As<DupLoad>(store->objectref);
        }
        throw new Exception(wxT("Chain of copies too long"));
    }
    return value->GetReturnedSignature(pool, lv);
}

int Analysis::AnonymousDepth() const
{
    int depth = 0;
    unsigned int steps = 0;
    for (ClassFile* c = classFile;
         c != nullptr && !c->displaySuperType.empty() && steps < Limits::ANONYMOUS_OUTER_CLASSES;
         c = c->outerClass, steps++)
        depth++;
    return depth;
}

void Analysis::Run()
{
    generator->ClearLocalVariableNames();
    codeLength = method->code != nullptr ? static_cast<int>(method->code->size) : 0;

    wxString descriptor = pool->GetConstantUtf8(method->descriptorIndex);
    text = descriptor;
    AttributeSignature* signature = AttributeLookup::GetSignature(method->attributes);
    if (signature != nullptr)
        text = pool->GetConstantUtf8(signature->signatureIndex);
    unsigned int descriptorCount = TypeSignatureUtil::CountParameters(descriptor);
    unsigned int textCount = TypeSignatureUtil::CountParameters(text);
    if (descriptorCount > MAX_PARAMETERS || textCount > MAX_PARAMETERS)
        throw new Exception(wxT("Too many parameters"));
    // The Signature of an inner or local class's constructor leaves out the
    // outer instance and the captured values that the descriptor lists; the
    // slots follow the descriptor. (An enum constructor has its own rule.)
    if (signature != nullptr && IsConstructor() && (classFile->accessFlags & Base::ACC_ENUM) == 0 &&
        textCount < descriptorCount)
        text = descriptor;

    hadTable = lv->entries.count > 0;
    if (lv->entries.count > 0) {
        // A LocalVariableTable's names are the method's own: no generated
        // name may repeat one (javac leaves some temporaries out of it).
        for (unsigned int i = 0; i < lv->entries.count; i++) {
            LocalVariable* entry = lv->entries.items[i];
            if (entry != nullptr && entry->nameIndex > 0 &&
                pool->HasConstant(static_cast<unsigned int>(entry->nameIndex), Constant::TAG_UTF8))
                generator->ReserveLocalVariableName(pool->GetConstantUtf8(static_cast<unsigned int>(entry->nameIndex)));
        }
        unsigned int expected = (IsInstance() ? 1 : 0) + TypeSignatureUtil::CountParameters(text);
        if (lv->entries.count < expected)
            AddParameterEntries();
        // A table that lacks parameter entries the method cannot have added
        // leaves fewer entries than parameters: every entry of a parameter's
        // slot is a parameter, and the locals follow (javac -g leaves the
        // enclosing instance of a private inner class's constructor out).
        wxArrayString slots;
        TypeSignatureUtil::GetParameterSignatures(&slots, descriptor);
        int end = IsInstance() ? 1 : 0;
        for (size_t k = 0; k < slots.GetCount(); k++)
            end += slots[k] == wxT("D") || slots[k] == wxT("J") ? 2 : 1;
        unsigned int leading = 0;
        while (leading < lv->entries.count &&
               (lv->entries.items[leading] == nullptr || lv->entries.items[leading]->slot < end))
            leading++;
        lv->firstLocalIndex = std::min(expected, leading);
        firstLocalSet = true;
        if (method->code == nullptr || all == nullptr) {
            NameUnnamedEntries();
            return;
        }
        BuildWebs();
        AddMonitorEntries();
        ExtendTableEntries();
    } else {
        if (IsInstance())
            NewEntry(0, codeLength, static_cast<int>(pool->AddConstantUtf8(wxT("this"))),
                     static_cast<int>(pool->AddConstantUtf8(classFile->signature)), 0);
        if (IsConstructor() && HasOuterInstance()) {
            NewEntry(0, codeLength, static_cast<int>(pool->AddConstantUtf8(wxT("this$1"))),
                     static_cast<int>(pool->AddConstantUtf8(OuterSignature())), 1);
        }
        AddParameterEntries();
        lv->firstLocalIndex = lv->entries.count;
        firstLocalSet = true;
        if (method->code == nullptr || all == nullptr) {
            NameUnnamedEntries();
            return;
        }
        BuildWebs();
        AddMonitorEntries();
    }
    returnedSignature = TypeSignatureUtil::GetReturnedSignature(text);
    InferTypes();
    RetypeIntConstants();
    AddCatchVariables();
    MergeTableRanges();
    NameUnnamedEntries();
}

// A compiler may record one variable as several ranges of one slot (javac
// gives `int g;` assigned in each branch of an if chain a range per branch).
// Successive table entries of one slot, name and type that stand for the
// same variable of the code become one entry, declared once.
void Analysis::MergeTableRanges()
{
    if (tableRanges.empty())
        return;
    PtrList<LocalVariable>& entries = lv->entries;
    // The entries of other slots (a catch variable, a variable of the
    // branch) may stand between two ranges of one variable: each entry is
    // matched with the last earlier entry of its slot.
    std::unordered_map<int, LocalVariable*> lastOfSlot;
    // A slot stored at one place only holds one variable: its ranges are
    // one variable also where no webs were built for it.
    std::unordered_map<int, int> storesOfSlot;
    if (all != nullptr) {
        for (unsigned int i = 0; i < all->count; i++) {
            Instruction* node = all->items[i];
            if (node->opcode == Opcodes::ISTORE || node->opcode == Opcodes::ASTORE || node->opcode == Opcodes::STORE ||
                node->opcode == Opcodes::IINC)
                storesOfSlot[SlotOf(node)]++;
            else if (node->opcode == Opcodes::PREINCREMENT || node->opcode == Opcodes::POSTINCREMENT) {
                // The builder also increments array elements and fields
                // in place; only a local's increment stores a slot.
                Instruction* value = As<IncInstruction>(node)->value;
                if (value != nullptr && IsSlotAccess(value->opcode))
                    storesOfSlot[SlotOf(value)]++;
            }
        }
    }
    auto storedOnce = [&](int slot) {
        auto found = storesOfSlot.find(slot);
        return all != nullptr && found != storesOfSlot.end() && found->second == 1;
    };
    for (unsigned int i = lv->firstLocalIndex; i < entries.count;) {
        LocalVariable* entry = entries.items[i];
        if (entry == nullptr) {
            i++;
            continue;
        }
        auto found = lastOfSlot.find(entry->slot);
        LocalVariable* previous = found == lastOfSlot.end() ? nullptr : found->second;
        int web = WebOf(entry);
        // A range no access of the code falls in (javac's range over a
        // synchronized block's exit handler) stands for no variable of its
        // own: the ranges around it may still be one variable.
        if (web < 0 && previous != nullptr && WebOf(previous) >= 0 && previous->nameIndex == entry->nameIndex &&
            previous->signatureIndex == entry->signatureIndex && entry->exceptionFlag == 0) {
            i++;
            continue;
        }
        bool oneVariable = web >= 0 ? WebOf(previous) == web : previous != nullptr && WebOf(previous) < 0 &&
                                                                    storedOnce(entry->slot);
        if (previous == nullptr || !oneVariable || previous->nameIndex != entry->nameIndex || previous->nameIndex < 0 ||
            previous->signatureIndex != entry->signatureIndex || previous->exceptionFlag != 0 ||
            entry->exceptionFlag != 0) {
            lastOfSlot[entry->slot] = entry;
            i++;
            continue;
        }
        long long end = std::max(static_cast<long long>(previous->startPc) + previous->length,
                                 static_cast<long long>(entry->startPc) + entry->length);
        previous->startPc = std::min(previous->startPc, entry->startPc);
        previous->length = static_cast<int>(end - previous->startPc);
        delete entries.Remove(i);
    }
    // The merged ranges changed in place: the lookups index them anew.
    lv->Changed();
}

void Analysis::AddParameterEntries()
{
    wxArrayString parameters;
    TypeSignatureUtil::GetParameterSignatures(&parameters, text);
    size_t count = parameters.GetCount();
    if (count == 0)
        return;
    int slot = IsInstance() ? 1 : 0;
    size_t skip = 0;
    if (IsConstructor()) {
        if ((classFile->accessFlags & Base::ACC_ENUM) != 0) {
            if (AttributeLookup::GetSignature(method->attributes) == nullptr)
                skip = 2;
            else
                slot = 3;
        } else if (HasOuterInstance()) {
            skip = 1;
        }
    }
    int depth = AnonymousDepth();
    for (size_t k = 0; k < count; k++) {
        const wxString& parameter = parameters[k];
        if (k >= skip && index.Find(slot, 0) == nullptr) {
            size_t same = 0;
            for (size_t j = skip; j < count && same < 2; j++)
                if (parameters[j] == parameter)
                    same++;
            wxString name = generator->GenerateParameterName(parameter, same == 1, depth);
            NewEntry(0, codeLength, static_cast<int>(pool->AddConstantUtf8(name)),
                     static_cast<int>(pool->AddConstantUtf8(parameter)), slot);
        }
        slot += (parameter == wxT("D") || parameter == wxT("J")) ? 2 : 1;
    }
}

// The temporaries that hold a synchronized block's lock:
//   astore s (of the lock or its dup) ; monitorenter (aload s | dupload)
//   ... aload s ; monitorexit
// A lock's monitorexits are those of its slot up to the next store to the
// slot: a compiler reuses the slot for the next variable (the lock of a
// later copy of the block in each finally copy, a catch variable), which
// the lock's entry must not cover. The entry has no name yet: the lock
// variable is taken out with the synchronized statement, and one that
// stays is named like any other local.
void Analysis::AddMonitorEntries()
{
    // Per slot, the positions of the monitorexits of an aload of it, and
    // of the stores to it.
    std::unordered_map<int, std::vector<unsigned int>> exits;
    std::unordered_map<int, std::vector<unsigned int>> stores;
    for (unsigned int i = 0; i < all->count; i++) {
        Instruction* node = all->items[i];
        if (node->opcode == Opcodes::ASTORE || node->opcode == Opcodes::ISTORE || node->opcode == Opcodes::STORE) {
            int slot = SlotOf(node);
            if (slot >= 0)
                stores[slot].push_back(i);
            continue;
        }
        if (node->opcode != Opcodes::MONITOREXIT)
            continue;
        Instruction* lock = As<MonitorExit>(node)->objectref;
        if (IsRefLoad(lock))
            exits[SlotOf(lock)].push_back(i);
    }
    for (unsigned int i = 1; i + 1 < all->count; i++) {
        Instruction* node = all->items[i];
        if (node->opcode != Opcodes::MONITORENTER)
            continue;
        Instruction* lock = As<MonitorEnter>(node)->objectref;
        Instruction* previous = all->items[i - 1];
        if (lock == nullptr || previous->opcode != Opcodes::ASTORE)
            continue;
        Instruction* stored = StoreValue(previous);
        int slot = SlotOf(previous);
        if (lock->opcode == Opcodes::DUPLOAD) {
            if (stored == nullptr || stored->opcode != Opcodes::DUPLOAD ||
                As<DupLoad>(stored)->dupStore != As<DupLoad>(lock)->dupStore)
                continue;
        } else if (lock->opcode != Opcodes::ALOAD || SlotOf(lock) != slot) {
            continue;
        }
        if (slot < 0)
            continue;
        int base = previous->offset;
        auto found = exits.find(slot);
        if (found == exits.end())
            continue;
        const std::vector<unsigned int>& positions = found->second;
        auto after = std::upper_bound(positions.begin(), positions.end(), i);
        auto end = positions.end();
        auto slotStores = stores.find(slot);
        if (slotStores != stores.end()) {
            auto next = std::upper_bound(slotStores->second.begin(), slotStores->second.end(), i);
            if (next != slotStores->second.end())
                end = std::lower_bound(after, positions.end(), *next);
        }
        size_t exitCount = static_cast<size_t>(end - after);
        if (exitCount == 0)
            continue;
        Instruction* lastExit = all->items[*(end - 1)];
        int length = As<MonitorExit>(lastExit)->objectref->offset - base;
        int start = base;
        if (exitCount == 1) {
            if (after == positions.begin())
                continue;
            int o = all->items[*(after - 1)]->offset;
            length += base - o;
            start = o;
        }
        if (length <= 0)
            continue;
        LocalVariable* existing = index.Find(slot, start);
        if (existing != nullptr && static_cast<long long>(existing->startPc) + existing->length >=
                                       static_cast<long long>(start) + length)
            continue;
        int object = static_cast<int>(pool->AddConstantUtf8(StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT));
        NewEntry(start, length, -1, object, slot);
    }
}

// A table entry stands for the variable of the first access it covers; a
// later access of another variable of the slot (a hidden temporary the
// table does not list) is left to the inference.
void Analysis::ExtendToUse(int slot, int pc)
{
    LocalVariable* entry = index.Find(slot, pc);
    if (entry == nullptr)
        entry = index.Find(slot, OpcodeUtil::NextInstructionOffset(*method->code, pc));
    if (entry != nullptr) {
        int web = webs.WebAt(slot, pc);
        if (web >= 0 && WebOf(entry) < 0)
            SetWeb(entry, web);
    } else {
        // The table's own range says which variable an access belongs to;
        // only an access outside every range is matched by its variable.
        entry = InTableRange(slot, pc);
        if (entry == nullptr)
            entry = InTableRange(slot, OpcodeUtil::NextInstructionOffset(*method->code, pc));
        // The range's first access (javac starts a range after a handler
        // past the store, at a load) tells its variable, as above.
        int web = webs.WebAt(slot, pc);
        if (entry != nullptr && web >= 0 && WebOf(entry) < 0)
            SetWeb(entry, web);
        if (entry == nullptr)
            entry = Before(slot, pc);
    }
    if (entry != nullptr)
        Extend(index, entry, pc);
}

// The last table entry of the slot whose recorded range holds pc.
LocalVariable* Analysis::InTableRange(int slot, int pc) const
{
    if (slot < 0 || static_cast<size_t>(slot) >= tableRanges.size())
        return nullptr;
    const std::vector<TableRange>& ranges = tableRanges[static_cast<size_t>(slot)];
    for (size_t i = ranges.size(); i-- > 0;) {
        if (ranges[i].startPc <= pc && pc < ranges[i].endPc)
            return ranges[i].entry;
    }
    return nullptr;
}

// The method's parameters hold the values the caller passed: their slots
// are never split.
void Analysis::BuildWebs()
{
    if (method->code == nullptr)
        return;
    wxArrayString parameters;
    TypeSignatureUtil::GetParameterSignatures(&parameters, pool->GetConstantUtf8(method->descriptorIndex));
    int firstSlot = IsInstance() ? 1 : 0;
    for (size_t k = 0; k < parameters.GetCount(); k++)
        firstSlot += (parameters[k] == wxT("D") || parameters[k] == wxT("J")) ? 2 : 1;
    // A store whose value reads the slot it stores into goes on with the
    // variable it read (x = x + 1, s = s + t): one variable, not two.
    std::vector<SlotWebs::Join> joins;
    // ecj builds new StringBuilder(String.valueOf(s)): the constructor call
    // that reads the slot is a statement of its own on the saved new
    // object, which the store's value reaches only through that object.
    std::unordered_map<const DupStore*, std::vector<Instruction*>> constructorCalls;
    for (unsigned int i = 0; i < all->count; i++) {
        Instruction* node = all->items[i];
        if (node->opcode != Opcodes::INVOKESPECIAL)
            continue;
        Instruction* target = As<InvokeNoStaticInstruction>(node)->objectref;
        if (target != nullptr && target->opcode == Opcodes::DUPLOAD && As<DupLoad>(target)->dupStore != nullptr)
            constructorCalls[As<DupLoad>(target)->dupStore].push_back(node);
    }
    for (unsigned int i = 0; i < all->count; i++) {
        Instruction* node = all->items[i];
        // The builder turns a narrow local's update inside an expression
        // (load, step, cast, store) into x++ or ++x at the store's offset:
        // that store reads the local it writes.
        if (node->opcode == Opcodes::PREINCREMENT || node->opcode == Opcodes::POSTINCREMENT) {
            Instruction* target = As<IncInstruction>(node)->value;
            if (target != nullptr && target->opcode == Opcodes::ILOAD && SlotOf(target) >= firstSlot)
                joins.push_back(SlotWebs::Join{SlotOf(target), node->offset, target->offset});
            continue;
        }
        if (node->opcode != Opcodes::ISTORE && node->opcode != Opcodes::ASTORE && node->opcode != Opcodes::STORE)
            continue;
        int slot = SlotOf(node);
        Instruction* value = StoreValue(node);
        if (slot < firstSlot || value == nullptr)
            continue;
        // A copy of a value the dup family saved (x++ on a long is load,
        // dup2, add, store) is read through the saved value. Deep values
        // are cut short: a join only ever merges variables.
        std::vector<Instruction*> roots(1, value);
        unsigned int seen = 0;
        for (size_t r = 0; r < roots.size() && r < Limits::JOIN_VALUE_ROOTS; r++) {
            TreeWalk walk(roots[r]);
            TreeWalk::Entry entry;
            for (; walk.Pop(entry) && seen < Limits::JOIN_VALUE_NODES; seen++) {
                Instruction* part = *entry.slot;
                if (part == nullptr)
                    continue;
                if (part->opcode == Opcodes::DUPLOAD) {
                    DupStore* saved = As<DupLoad>(part)->dupStore;
                    if (saved != nullptr && saved->objectref != nullptr)
                        roots.push_back(saved->objectref);
                    auto calls = saved != nullptr ? constructorCalls.find(saved) : constructorCalls.end();
                    if (calls != constructorCalls.end()) {
                        for (Instruction* call : calls->second) {
                            PtrList<Instruction>& args = As<InvokeNoStaticInstruction>(call)->args;
                            for (unsigned int a = 0; a < args.count; a++)
                                roots.push_back(args.items[a]);
                        }
                    }
                    continue;
                }
                if ((part->opcode == Opcodes::ILOAD || part->opcode == Opcodes::ALOAD ||
                     part->opcode == Opcodes::LOAD) &&
                    SlotOf(part) == slot)
                    joins.push_back(SlotWebs::Join{slot, node->offset, part->offset});
                walk.PushChildren(entry);
            }
        }
    }
    webs.Build(*method->code, method->codeExceptions, firstSlot, joins);
}

int Analysis::WebOf(const LocalVariable* entry) const
{
    auto found = webOfEntry.find(entry);
    return found == webOfEntry.end() ? -1 : found->second;
}

void Analysis::SetWeb(LocalVariable* entry, int web)
{
    if (web < 0 || entry->slot < 0)
        return;
    webOfEntry[entry] = web;
    entriesOfWeb[(static_cast<long long>(entry->slot) << 32) | static_cast<unsigned int>(web)].push_back(entry);
}

// The entry of the access of `slot` at `pc`: the last one starting at or
// before it, unless that one stands for another variable of the slot; then
// the last of the access's own variable.
LocalVariable* Analysis::Before(int slot, int pc)
{
    LocalVariable* last = index.FindStartingBefore(slot, pc);
    int web = webs.WebAt(slot, pc);
    if (web < 0 || last == nullptr)
        return last;
    int other = WebOf(last);
    if (other < 0 || other == web)
        return last;
    auto found = entriesOfWeb.find((static_cast<long long>(slot) << 32) | static_cast<unsigned int>(web));
    if (found == entriesOfWeb.end())
        return nullptr;
    const std::vector<LocalVariable*>& own = found->second;
    for (size_t i = own.size(); i-- > 0;)
        if (own[i]->startPc <= pc)
            return own[i];
    return nullptr;
}

bool Analysis::SignatureAppearsOnce(int signatureIndex)
{
    if (!counting) {
        signatureCounts.clear();
        for (unsigned int i = lv->firstLocalIndex; i < lv->entries.count; i++) {
            LocalVariable* entry = lv->entries.items[i];
            if (entry == nullptr)
                continue;
            int& count = signatureCounts[entry->signatureIndex];
            if (count < 2)
                count++;
        }
        counting = true;
    }
    auto found = signatureCounts.find(signatureIndex);
    return found != signatureCounts.end() && found->second == 1;
}

void Analysis::ExtendTableEntries()
{
    for (unsigned int i = lv->firstLocalIndex; i < lv->entries.count; i++)
        if (lv->entries.items[i] != nullptr) {
            LocalVariable* entry = lv->entries.items[i];
            if (entry->slot >= 0 && entry->slot <= 0xFFFF) {
                size_t slot = static_cast<size_t>(entry->slot);
                if (slot >= tableRanges.size())
                    tableRanges.resize(slot + 1);
                tableRanges[slot].push_back(
                    TableRange{entry, entry->startPc, static_cast<long long>(entry->startPc) + entry->length});
                tableEntries.insert(entry);
            }
            entry->length = 1;
        }
    lv->Changed();
    for (unsigned int i = 0; i < all->count; i++) {
        Instruction* node = all->items[i];
        switch (node->opcode) {
        case Opcodes::ILOAD:
        case Opcodes::ALOAD:
        case Opcodes::ISTORE:
        case Opcodes::IINC:
        case Opcodes::LOAD:
        case Opcodes::STORE:
            ExtendToUse(SlotOf(node), node->offset);
            break;
        case Opcodes::PREINCREMENT:
        case Opcodes::POSTINCREMENT: {
            Instruction* value = As<IncInstruction>(node)->value;
            if (value != nullptr && (value->opcode == Opcodes::ILOAD || value->opcode == Opcodes::LOAD))
                ExtendToUse(SlotOf(value), value->offset);
            break;
        }
        case Opcodes::ASTORE: {
            Instruction* value = StoreValue(node);
            int slot = SlotOf(node);
            int offset = node->offset;
            if (value != nullptr && value->opcode == Opcodes::EXCEPTIONLOAD) {
                unsigned int catchType = As<ExceptionLoad>(value)->signatureIndex;
                if (catchType == 0 || index.Find(slot, offset) != nullptr)
                    break;
                LocalVariable* next = index.Find(slot, OpcodeUtil::NextInstructionOffset(*method->code, offset));
                if (next != nullptr) {
                    // The catch variable is the store's variable: a later
                    // variable of the slot that no table entry lists (a
                    // for-each's hidden length) is not taken for it.
                    int web = webs.WebAt(slot, offset);
                    if (web >= 0 && WebOf(next) < 0)
                        SetWeb(next, web);
                    Extend(index, next, offset);
                    break;
                }
                LocalVariable* entry = NewEntry(offset, 1, -1, static_cast<int>(catchType), slot);
                entry->exceptionFlag = 1;
                entry->declarationFlag = 1;
                wxString name = generator->GenerateLocalVariableName(pool->GetConstantUtf8(catchType),
                                                                     SignatureAppearsOnce(entry->signatureIndex));
                entry->nameIndex = static_cast<int>(pool->AddConstantUtf8(name));
                break;
            }
            if (value != nullptr && value->opcode == Opcodes::DUPLOAD && i + 1 < all->count &&
                all->items[i + 1]->opcode == Opcodes::MONITORENTER) {
                if (index.Find(slot, offset) != nullptr)
                    break;
                Instruction* lock = As<MonitorEnter>(all->items[i + 1])->objectref;
                if (lock != nullptr && lock->opcode == Opcodes::DUPLOAD &&
                    As<DupLoad>(lock)->dupStore == As<DupLoad>(value)->dupStore) {
                    int object = static_cast<int>(pool->AddConstantUtf8(StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT));
                    NewEntry(offset, 1, -1, object, slot);
                } else {
                    ExtendToUse(slot, offset);
                }
                break;
            }
            ExtendToUse(slot, offset);
            break;
        }
        default:
            break;
        }
    }
}

// Positions per slot of the instructions the first-use scan reacts to.
void Analysis::BuildSlotPositions()
{
    auto note = [this](int slot, unsigned int position) {
        if (slot < 0)
            return;
        size_t s = static_cast<size_t>(slot);
        if (s >= slotPositions.size())
            slotPositions.resize(s + 1);
        std::vector<unsigned int>& positions = slotPositions[s];
        if (positions.empty() || positions.back() != position)
            positions.push_back(position);
    };
    auto noteIntLoad = [&](Instruction* value, unsigned int position) {
        if (IsIntLoad(value))
            note(SlotOf(value), position);
    };
    auto noteLoad = [&](Instruction* value, unsigned int position) {
        if (IsIntLoad(value) || IsRefLoad(value))
            note(SlotOf(value), position);
    };
    for (unsigned int i = 0; i < all->count; i++) {
        Instruction* node = all->items[i];
        if (IsSlotAccess(node->opcode) || node->opcode == Opcodes::EXCEPTIONLOAD) {
            note(SlotOf(node), i);
            continue;
        }
        switch (node->opcode) {
        case Opcodes::PREINCREMENT:
        case Opcodes::POSTINCREMENT: {
            Instruction* value = As<IncInstruction>(node)->value;
            if (value != nullptr && (value->opcode == Opcodes::ILOAD || value->opcode == Opcodes::LOAD))
                note(SlotOf(value), i);
            break;
        }
        case Opcodes::INVOKEVIRTUAL:
        case Opcodes::INVOKESPECIAL:
        case Opcodes::INVOKESTATIC:
        case Opcodes::INVOKEINTERFACE: {
            PtrList<Instruction>& args = As<InvokeInstruction>(node)->args;
            for (unsigned int a = 0; a < args.count; a++)
                noteLoad(args.items[a], i);
            break;
        }
        case Opcodes::VALUERETURN:
            noteLoad(As<ReturnInstruction>(node)->valueref, i);
            break;
        case Opcodes::IFCMP: {
            IfCmp* compare = As<IfCmp>(node);
            noteIntLoad(compare->value1, i);
            noteIntLoad(compare->value2, i);
            break;
        }
        case Opcodes::BINARYOPERATOR: {
            BinaryOperatorInstruction* op = As<BinaryOperatorInstruction>(node);
            noteIntLoad(op->value1, i);
            noteIntLoad(op->value2, i);
            break;
        }
        case Opcodes::ARRAYSTORE:
            noteIntLoad(As<ArrayStoreInstruction>(node)->valueref, i);
            break;
        default:
            break;
        }
    }
}

void Analysis::InferTypes()
{
    BuildSlotPositions();
    for (unsigned int i = 0; i < all->count; i++) {
        Instruction* node = all->items[i];
        if (IsSlotAccess(node->opcode))
            ScanFromFirstUse(SlotOf(node), i);
    }
    TypePendingStores();
    CheckDeferredLoads();
    SettleElementStores();
    TypeCheckedGenericLocals();
    RunFixpoint();
    TypeNarrowSteppedLocals();
    WidenCastLocals();
    CheckConditionalArrayUses();
    RetypeOverloadedReceivers();
    TypeReceiversByCallOwner();
    ResolveTypes();
}

// Expected use of a value where `type` is expected: an iload of the slot
// narrows its candidates, an aload of an untyped reference takes the type.
void Analysis::ExpectedUse(int slot, Instruction* value, const wxString& type)
{
    if (value == nullptr || type.empty())
        return;
    if (IsIntLoad(value) && SlotOf(value) == slot) {
        LocalVariable* entry = Before(slot, value->offset);
        if (entry != nullptr && entry->signatureIndex == PENDING_INT)
            Narrow(entry, LocalVariableInference::ExpectedTypeMask(type));
    } else if (IsRefLoad(value) && SlotOf(value) == slot) {
        LocalVariable* entry = Before(slot, value->offset);
        wxChar first = static_cast<wxChar>(type[0]);
        if (entry != nullptr && entry->signatureIndex == PENDING_REFERENCE &&
            (first == wxT('L') || first == wxT('[') || first == wxT('T'))) {
            entry->signatureIndex = static_cast<int>(pool->AddConstantUtf8(type));
            if (type == StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT)
                typedByObjectUse.insert(entry);
        } else if (entry != nullptr && type == StringConstants::DESCRIPTOR_JAVA_LANG_STRING &&
                   typedByObjectUse.count(entry) != 0) {
            // Typed Object by an earlier use (ecj's String.valueOf(Object)
            // of a concatenation's first operand), then passed where a
            // String is expected without a cast: it is a String, a final
            // class, so no other use or overload sees another type.
            typedByObjectUse.erase(entry);
            entry->signatureIndex = static_cast<int>(pool->AddConstantUtf8(type));
        }
    }
}

// What a comparison or an operator says of two int operands: only whether
// they are boolean. Any other type may meet any other (a char is compared
// with an int, a byte added to an int), so no type is copied and no masks
// are intersected.
void Analysis::NarrowComparison(int slot, Instruction* node, Instruction* a, Instruction* b)
{
    bool aOfSlot = IsIntLoad(a) && SlotOf(a) == slot;
    bool bOfSlot = IsIntLoad(b) && SlotOf(b) == slot;
    if (!aOfSlot && !bOfSlot)
        return;
    LocalVariable* ea = IsIntLoad(a) ? Before(SlotOf(a), a->offset) : nullptr;
    LocalVariable* eb = IsIntLoad(b) ? Before(SlotOf(b), b->offset) : nullptr;
    // 1: boolean, 0: not boolean, -1: not known.
    auto booleanness = [this](LocalVariable* entry, Instruction* operand) -> int {
        if (entry != nullptr) {
            if (entry->signatureIndex == PENDING_INT) {
                if (entry->typeMask == TYPE_BOOLEAN)
                    return 1;
                return (entry->typeMask & TYPE_BOOLEAN) == 0 ? 0 : -1;
            }
            if (SignatureRules::IsPendingType(entry->signatureIndex))
                return -1;
            wxString signature = SignatureText(entry);
            if (signature.empty())
                return -1;
            return signature[0] == wxT('Z') ? 1 : (LocalVariableInference::StoredValueMask(signature) != 0 ? 0 : -1);
        }
        wxString signature = ValueSignature(operand);
        if (signature.length() != 1)
            return -1;
        switch (static_cast<wxChar>(signature[0])) {
        case wxT('Z'):
            return 1;
        case wxT('B'):
        case wxT('C'):
        case wxT('I'):
        case wxT('S'):
        case wxT('Y'):
            return 0;
        default:
            return -1;
        }
    };
    auto agree = [](LocalVariable* entry, int other) {
        if (entry == nullptr || entry->signatureIndex != PENDING_INT)
            return;
        if (other == 1)
            Narrow(entry, TYPE_BOOLEAN);
        else if (other == 0)
            Narrow(entry, TYPE_ALL & ~TYPE_BOOLEAN);
    };
    if (ea != nullptr)
        Extend(index, ea, node->offset);
    if (eb != nullptr)
        Extend(index, eb, node->offset);
    int aKind = booleanness(ea, a);
    int bKind = booleanness(eb, b);
    agree(ea, bKind);
    agree(eb, aKind);
}

void Analysis::IntStore(int slot, Instruction* store)
{
    Instruction* value = StoreValue(store);
    int offset = store->offset;
    LocalVariable* e = Before(slot, offset);
    wxString signature = ValueSignature(value);
    unsigned short mask = LocalVariableInference::StoredValueMask(signature);
    // A value of no int type (a crafted store) says nothing of the local.
    if (mask == 0)
        mask = TYPE_ALL;
    // The constant that ends a conditional expression (the 0 of a ? b : n > 2)
    // stands for the whole of it: the first values of the conditionals it
    // ends go into the local as well, so a boolean there (b, a call that
    // returns one) leaves the local a boolean, an int an int. A value whose
    // type says nothing (a local not typed yet) narrows nothing.
    if (value != nullptr && SignatureRules::IsIntConstant(value->opcode)) {
        ListTernaryFirstValues();
        auto range = ternaryFirstValuesAll.equal_range(value->offset);
        for (auto it = range.first; it != range.second; ++it) {
            unsigned short first = LocalVariableInference::StoredValueMask(ValueSignature(it->second));
            if (first != 0 && (mask & first) != 0)
                mask = static_cast<unsigned short>(mask & first);
        }
    }
    // Any other value that ends conditional expressions: the local receives
    // the conditional, so it must take every one of its values, not only the
    // last (int i = k > 0 ? c : b, of a char and a byte, is an int; a byte
    // local would not take c). A load of a local not typed yet counts as
    // every type it may still have.
    bool conditional = false;
    if (value != nullptr && !SignatureRules::IsIntConstant(value->opcode)) {
        ListTernaryFirstValues();
        auto range = ternaryFirstValuesAll.equal_range(value->offset);
        if (range.first != range.second) {
            unsigned short taken = ReceivingMask(value);
            for (auto it = range.first; it != range.second; ++it) {
                unsigned short first = ReceivingMask(it->second);
                if (first != 0 && (taken & first) != 0)
                    taken = static_cast<unsigned short>(taken & first);
            }
            if (taken != TYPE_ALL) {
                mask = taken;
                conditional = true;
            }
        }
    }
    // An element of an array not typed yet may be a boolean as well.
    if (signature == StringConstants::SIGNATURE_B && OfUntypedArray(value)) {
        mask = static_cast<unsigned short>(mask | TYPE_BOOLEAN);
        elementStores.push_back(ElementStore{slot, offset, value});
    } else if (IsIntLoad(value) && index.Find(SlotOf(value), value->offset) == nullptr) {
        elementStores.push_back(ElementStore{slot, offset, value});
    }
    if (e == nullptr) {
        if (signature.empty() && !conditional) {
            LocalVariable* loaded = IsIntLoad(value) ? index.Find(SlotOf(value), value->offset) : nullptr;
            mask = (loaded != nullptr && loaded->signatureIndex == PENDING_INT && loaded->typeMask != 0)
                       ? loaded->typeMask
                       : static_cast<unsigned short>(TYPE_ALL);
        }
        NewEntry(offset, 1, -1, PENDING_INT, slot)->typeMask = mask;
        return;
    }
    if (signature.empty() && !conditional) {
        Extend(index, e, offset);
        return;
    }
    if (e->signatureIndex == PENDING_INT) {
        unsigned short common = static_cast<unsigned short>(mask & e->typeMask);
        if (common != 0) {
            e->typeMask = common;
            Extend(index, e, offset);
            return;
        }
    } else if (!SignatureRules::IsPendingType(e->signatureIndex)) {
        if ((mask & LocalVariableInference::StoredValueMask(SignatureText(e))) != 0) {
            Extend(index, e, offset);
            return;
        }
    }
    NewEntry(offset, 1, -1, PENDING_INT, slot)->typeMask = mask;
}

// The int types a local may have to take the value: those of its type, or,
// for a load of a local not typed yet, those that take every type the local
// may still have (a char or a byte local: short or int). TYPE_ALL when the
// value says nothing.
unsigned short Analysis::ReceivingMask(Instruction* value)
{
    wxString signature = ValueSignature(value);
    if (!signature.empty()) {
        unsigned short mask = LocalVariableInference::StoredValueMask(signature);
        return mask != 0 ? mask : static_cast<unsigned short>(TYPE_ALL);
    }
    LocalVariable* loaded = IsIntLoad(value) ? index.Find(SlotOf(value), value->offset) : nullptr;
    if (loaded == nullptr || loaded->signatureIndex != PENDING_INT || loaded->typeMask == 0)
        return TYPE_ALL;
    static const unsigned short kTypes[] = {
        LocalVariableInference::TYPE_CHAR, LocalVariableInference::TYPE_BYTE, LocalVariableInference::TYPE_SHORT,
        LocalVariableInference::TYPE_INT, LocalVariableInference::TYPE_BOOLEAN};
    unsigned short mask = TYPE_ALL;
    for (unsigned short type : kTypes) {
        if ((loaded->typeMask & type) != 0)
            mask = static_cast<unsigned short>(
                mask & LocalVariableInference::StoredValueMask(LocalVariableInference::MaskToSignature(type)));
    }
    return mask != 0 ? mask : static_cast<unsigned short>(TYPE_ALL);
}

// Whether the value is a baload from a local whose type is not known yet.
bool Analysis::OfUntypedArray(Instruction* value)
{
    if (value == nullptr || value->opcode != Opcodes::ARRAYLOAD)
        return false;
    Instruction* array = CopiedValue(As<ArrayLoadInstruction>(value)->arrayref);
    if (!IsRefLoad(array))
        return false;
    LocalVariable* loaded = index.Find(SlotOf(array), array->offset);
    return loaded == nullptr || loaded->signatureIndex <= 0;
}

// Every slot is scanned: an element stored while its array's type was not
// known is a boolean when the array is a boolean[], and no boolean else; a
// local stored from a local met later takes what that local's type allows
// (boolean copy = even; with even's slot after copy's). A local whose other
// stores or uses rule that out keeps its candidates.
void Analysis::SettleElementStores()
{
    for (const ElementStore& store : elementStores) {
        LocalVariable* entry = index.Find(store.slot, store.offset);
        if (entry == nullptr || entry->signatureIndex != PENDING_INT)
            continue;
        if (IsIntLoad(store.value)) {
            LocalVariable* loaded = index.Find(SlotOf(store.value), store.value->offset);
            if (loaded == nullptr || loaded == entry)
                continue;
            unsigned short allowed = 0;
            if (loaded->signatureIndex == PENDING_INT)
                allowed = loaded->typeMask;
            else if (!SignatureRules::IsPendingType(loaded->signatureIndex) && loaded->signatureIndex > 0)
                allowed = LocalVariableInference::StoredValueMask(SignatureText(loaded));
            unsigned short narrowed = static_cast<unsigned short>(entry->typeMask & allowed);
            if (narrowed != 0)
                entry->typeMask = narrowed;
            continue;
        }
        bool booleans = ValueSignature(store.value) == StringConstants::SIGNATURE_Z;
        unsigned short narrowed = static_cast<unsigned short>(
            booleans ? entry->typeMask & TYPE_BOOLEAN : entry->typeMask & ~TYPE_BOOLEAN);
        if (narrowed != 0)
            entry->typeMask = narrowed;
    }
}

// The direct superclass of a class descriptor, where it is known: a class
// of the request, or a class of java.lang; empty otherwise.
wxString Analysis::SuperClassOf(const wxString& descriptor) const
{
    static const wxChar* const kNumbers[] = {
        wxT("Ljava/lang/Integer;"), wxT("Ljava/lang/Long;"),  wxT("Ljava/lang/Short;"),
        wxT("Ljava/lang/Byte;"),    wxT("Ljava/lang/Float;"), wxT("Ljava/lang/Double;"),
    };
    for (const wxChar* number : kNumbers) {
        if (descriptor == number)
            return wxT("Ljava/lang/Number;");
    }
    if (descriptor == wxT("Ljava/lang/Number;") || descriptor == wxT("Ljava/lang/String;") ||
        descriptor == wxT("Ljava/lang/Boolean;") || descriptor == wxT("Ljava/lang/Character;"))
        return StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT;
    if (descriptor.length() < 3 || descriptor[0] != wxT('L'))
        return wxString();
    ClassFile* known = classFile->FindInRequest(descriptor.Mid(1, descriptor.length() - 2));
    if (known == nullptr || known->superClassName.empty())
        return wxString();
    return wxT("L") + known->superClassName + wxT(";");
}

// The type of a conditional of two arrays of references: an array of the
// nearest common superclass of the element types where the chain of one
// is known to reach the other's, else an array of Object (every array of
// references is one; arrays of other depths meet there too).
//   c ? new Integer[] {1} : new Number[] {1.5}  ->  Number[]
//   c ? new String[] {"a"} : new Integer[] {1}  ->  Object[]
// Empty when either is no array of references.
wxString Analysis::CommonArrayType(const wxString& a, const wxString& b) const
{
    size_t depth = 0;
    while (depth < a.length() && depth < b.length() && a[depth] == wxT('[') && b[depth] == wxT('['))
        depth++;
    if (depth == 0)
        return wxString();
    wxString ea = a.Mid(depth);
    wxString eb = b.Mid(depth);
    if (ea.empty() || eb.empty())
        return wxString();
    wxString prefix(wxT('['), depth);
    // Arrays of other depths meet at an Object array one level up.
    if (ea[0] == wxT('[') || eb[0] == wxT('['))
        return (ea[0] == wxT('[') || ea[0] == wxT('L')) && (eb[0] == wxT('[') || eb[0] == wxT('L'))
                   ? prefix + StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT
                   : wxString();
    if (ea[0] != wxT('L') || eb[0] != wxT('L'))
        return wxString();
    // The superclasses of one element type, then the first of the other's
    // chain found among them; else Object, which the uses of the elements
    // may narrow (CheckConditionalArrayUses).
    std::vector<wxString> chain;
    for (wxString at = ea; !at.empty() && chain.size() < 64; at = SuperClassOf(at))
        chain.push_back(at);
    unsigned int steps = 0;
    for (wxString at = eb; !at.empty() && steps < 64; at = SuperClassOf(at), steps++) {
        if (std::find(chain.begin(), chain.end(), at) != chain.end())
            return prefix + at;
    }
    return prefix + StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT;
}

// Whether a value of class `type` is known to be a `target`: the target
// is the class itself or one of its known superclasses.
bool Analysis::ReachesClass(const wxString& type, const wxString& target) const
{
    if (target == StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT)
        return true;
    unsigned int steps = 0;
    for (wxString at = type; !at.empty() && steps < 64; at = SuperClassOf(at), steps++) {
        if (at == target)
            return true;
    }
    return false;
}

// A conditional's common array type must serve the uses of the elements
// the local gives: a call or field access on an element needs the class
// that declares it (the receiver's class in the compiler's reference), an
// argument the parameter's class, an element taken as array an array.
// Where one receiver class serves every use and the common type does not,
// the elements take that class (the declared type of the source), as they
// take a parameter's class that serves every use when nothing is called on
// them; where none does, the local keeps the type it had before.
//   List[] v = c ? new ArrayList[] {a} : new LinkedList[] {b}; v[0].size()
void Analysis::CheckConditionalArrayUses()
{
    if (statements == nullptr)
        return;
    for (const ConditionalArray& typed : conditionalArrays) {
        LocalVariable* local = index.Find(typed.slot, typed.offset);
        if (local == nullptr || local->signatureIndex != typed.signature)
            continue;
        wxString type = SignatureText(local);
        size_t depth = 0;
        while (depth < type.length() && type[depth] == wxT('['))
            depth++;
        if (depth == 0)
            continue;
        wxString element = type.Mid(1);
        std::vector<wxString> needed;
        wxString receiver;
        bool fits = true;
        bool receiversAgree = true;
        for (unsigned int s = 0; s < statements->count; s++) {
            TreeWalk walk(statements->items[s]);
            TreeWalk::Entry entry;
            while (walk.Pop(entry)) {
                Instruction* node = *entry.slot;
                if (node == nullptr)
                    continue;
                walk.PushChildren(entry);
                if (node->opcode != Opcodes::ARRAYLOAD)
                    continue;
                Instruction* array = As<ArrayLoadInstruction>(node)->arrayref;
                if (!IsRefLoad(array) || index.Find(SlotOf(array), array->offset) != local)
                    continue;
                Instruction* parent = entry.parent;
                if (parent == nullptr)
                    continue;
                wxString need;
                bool onReceiver = false;
                switch (parent->opcode) {
                case Opcodes::INVOKEVIRTUAL:
                case Opcodes::INVOKEINTERFACE:
                case Opcodes::INVOKESPECIAL:
                case Opcodes::INVOKESTATIC: {
                    InvokeInstruction* call = As<InvokeInstruction>(parent);
                    if (parent->opcode != Opcodes::INVOKESTATIC &&
                        As<InvokeNoStaticInstruction>(parent)->objectref == node) {
                        const wxString& owner =
                            pool->GetConstantClassName(pool->GetConstantMethodref(call->index)->classIndex);
                        need = owner.StartsWith(wxT("[")) ? owner : wxT("L") + owner + wxT(";");
                        onReceiver = true;
                        break;
                    }
                    wxArrayString* parameters = call->GetParameterSignatures(pool);
                    for (unsigned int a = 0; parameters != nullptr && a < call->args.count &&
                                             a < parameters->GetCount();
                         a++) {
                        if (call->args.items[a] == node)
                            need = (*parameters)[a];
                    }
                    break;
                }
                case Opcodes::GETFIELD: {
                    const wxString& owner =
                        pool->GetConstantClassName(pool->GetConstantFieldref(As<GetField>(parent)->index)->classIndex);
                    need = wxT("L") + owner + wxT(";");
                    onReceiver = true;
                    break;
                }
                case Opcodes::ARRAYLENGTH:
                    need = wxT("[");
                    break;
                case Opcodes::ARRAYLOAD:
                    if (As<ArrayLoadInstruction>(parent)->arrayref == node)
                        need = wxT("[");
                    break;
                default:
                    break;
                }
                if (need.empty() || (need[0] != wxT('L') && need[0] != wxT('[')))
                    continue;
                if (need[0] == wxT('[')) {
                    if (element[0] != wxT('['))
                        fits = receiversAgree = false;
                    continue;
                }
                needed.push_back(need);
                if (element[0] == wxT('L') && ReachesClass(element, need))
                    continue;
                fits = false;
                if (onReceiver) {
                    if (receiver.empty())
                        receiver = need;
                    else if (receiver != need)
                        receiversAgree = false;
                }
            }
        }
        if (fits)
            continue;
        // Without a call or field on the elements, a parameter's class that
        // an element is passed to serves when the others are among its
        // known superclasses (every element was one in the source, which
        // passed it without a cast).
        //   Serializable[] all = c ? reds : blues; show(all[i])
        wxString serving = receiver;
        if (serving.empty() && receiversAgree) {
            for (size_t n = 0; n < needed.size() && serving.empty(); n++) {
                bool reachesAll = true;
                for (const wxString& need : needed)
                    reachesAll = reachesAll && ReachesClass(needed[n], need);
                if (reachesAll)
                    serving = needed[n];
            }
        }
        bool served = receiversAgree && !serving.empty() && depth == 1;
        for (const wxString& need : needed)
            served = served && ReachesClass(serving, need);
        local->signatureIndex = served ? SignatureIndex(wxT("[") + serving) : typed.fallback;
    }
}

void Analysis::ListTernaryFirstValues()
{
    if (ternaryFirstValuesListed)
        return;
    ternaryFirstValuesListed = true;
    for (unsigned int i = 0; i < all->count; i++) {
        Instruction* node = all->items[i];
        if (node->opcode == Opcodes::TERNARYOPSTORE && As<TernaryOpStore>(node)->objectref != nullptr) {
            ternaryFirstValues[As<TernaryOpStore>(node)->secondValueOffset] = As<TernaryOpStore>(node)->objectref;
            ternaryFirstValuesAll.emplace(As<TernaryOpStore>(node)->secondValueOffset,
                                          As<TernaryOpStore>(node)->objectref);
        }
    }
}

// The type of a conditional expression whose second value is null, taken
// from its first value (null goes into any reference type):
//   astore a (ternary new int[] {1, 2} | null)  ->  int[] a = c ? new int[] {1, 2} : null
// 0 when the value is no such second value or the first has no reference
// type.
int Analysis::NullSecondValueType(Instruction* value)
{
    if (value == nullptr || value->opcode != Opcodes::ACONST_NULL)
        return 0;
    ListTernaryFirstValues();
    auto found = ternaryFirstValues.find(value->offset);
    if (found == ternaryFirstValues.end() || found->second->opcode == Opcodes::ACONST_NULL)
        return 0;
    Instruction* first = found->second;
    // A load of a local not typed yet gives Object, which says nothing.
    Instruction* source = CopiedValue(first);
    if (IsRefLoad(source)) {
        LocalVariable* loaded = index.Find(SlotOf(source), source->offset);
        if (loaded == nullptr || loaded->signatureIndex <= 0)
            return 0;
    }
    wxString type = ValueSignature(first);
    if (type.length() < 2 || (type[0] != wxT('L') && type[0] != wxT('[')))
        return 0;
    return SignatureIndex(type);
}

// Whether the stored value is the second value of a conditional expression
// whose first value has another reference type: the local takes both
//   astore m (ternary "s" | Integer.valueOf(i))  ->  Object m = i > 2 ? "s" : Integer.valueOf(i)
// (Object); for two arrays of references `commonArray` receives their
// common type (CommonArrayType), and `initialised` tells an array with an
// initialiser, whose own type the local had before.
bool Analysis::TakesTwoReferenceTypes(Instruction* value, int storeOffset, wxString* commonArray,
                                      bool* initialised)
{
    if (value == nullptr || value->opcode == Opcodes::ACONST_NULL)
        return false;
    ListTernaryFirstValues();
    auto found = ternaryFirstValues.find(value->offset);
    // The conditional whose first value lies before the whole of a value
    // built in several steps (a created object, an array initialiser),
    // found by the lowest offset of the value's nodes.
    auto FirstValueBefore = [&](Instruction* built) {
        int low = built->offset;
        TreeWalk walk(built);
        TreeWalk::Entry entry;
        for (unsigned int seen = 0; walk.Pop(entry) && seen < Limits::JOIN_VALUE_NODES; seen++) {
            Instruction* part = *entry.slot;
            if (part == nullptr)
                continue;
            low = std::min(low, part->offset);
            walk.PushChildren(entry);
        }
        for (auto at = ternaryFirstValues.lower_bound(low); at != ternaryFirstValues.end() && at->first < storeOffset;
             ++at) {
            if (at->second->offset < low)
                return at;
        }
        return ternaryFirstValues.end();
    };
    if (found == ternaryFirstValues.end() && value->opcode == Opcodes::DUPLOAD) {
        // A created object (c ? "s" : new StringBuilder(t)) is saved by a
        // dup and built by a constructor call of its own: the second value
        // ends with that call, between the saved new object and the store,
        // and its conditional's first value lies before the whole saved
        // value (a conditional nested in it does not). (An array with an
        // initialiser keeps the type of this value: an Object local would
        // leave its element uses without a type.)
        DupStore* saved = As<DupLoad>(value)->dupStore;
        if (saved != nullptr && saved->objectref != nullptr && saved->objectref->opcode == Opcodes::NEW)
            found = FirstValueBefore(saved->objectref);
    }
    if (found == ternaryFirstValues.end() && value->opcode == Opcodes::DUPLOAD) {
        // An array with an initialiser (c ? new String[] {"a"} : new
        // Integer[] {1}) is the created array saved by a chain of dups, one
        // per element: the conditional's first value lies before the whole
        // creation.
        Instruction* root = value;
        for (unsigned int steps = 0; root != nullptr && root->opcode == Opcodes::DUPLOAD &&
                                     steps < Limits::JOIN_VALUE_NODES;
             steps++) {
            DupStore* saved = As<DupLoad>(root)->dupStore;
            root = saved != nullptr ? saved->objectref : nullptr;
        }
        if (root != nullptr && (root->opcode == Opcodes::NEWARRAY || root->opcode == Opcodes::ANEWARRAY ||
                             root->opcode == Opcodes::MULTIANEWARRAY)) {
            found = FirstValueBefore(root);
            if (found != ternaryFirstValues.end())
                *initialised = true;
        }
    }
    if (found == ternaryFirstValues.end() || found->second->opcode == Opcodes::ACONST_NULL)
        return false;
    wxString first = ValueSignature(found->second);
    wxString second = ValueSignature(value);
    auto isReference = [](const wxString& type) {
        return !type.empty() && (type[0] == wxT('L') || type[0] == wxT('['));
    };
    if (!isReference(first) || !isReference(second) || first == second)
        return false;
    if (commonArray != nullptr)
        *commonArray = CommonArrayType(first, second);
    return true;
}

void Analysis::ReferenceStore(int slot, Instruction* store)
{
    Instruction* value = StoreValue(store);
    // The value a copy stands for: a load there is a load of the local.
    Instruction* source = CopiedValue(value);
    int offset = store->offset;
    LocalVariable* e = Before(slot, offset);
    int s = SignatureIndex(ValueSignature(value));
    if (int firstType = NullSecondValueType(value))
        s = firstType;
    wxString commonArray;
    bool initialised = false;
    if (TakesTwoReferenceTypes(value, store->offset, &commonArray, &initialised)) {
        // An array with an initialiser kept its own type before; the uses
        // of the elements may need it back (CheckConditionalArrayUses).
        int fallback = initialised ? s : CONFLICTING_REFERENCE;
        s = commonArray.empty() ? CONFLICTING_REFERENCE : SignatureIndex(commonArray);
        if (!commonArray.empty())
            conditionalArrays.push_back({slot, offset, s, fallback});
    }
    bool caught = value != nullptr &&
                  (value->opcode == Opcodes::EXCEPTIONLOAD || value->opcode == Opcodes::RETURNADDRESSLOAD);
    // A new variable that takes (a copy of) the value of a local whose slot
    // is scanned later has no type yet: the Object of that load says
    // nothing. It waits for every slot to be scanned (TypePendingStores).
    //   for (int[] row : g) ...; Object[] objs = cube;   (objs in the index's slot)
    //   a[k] += (a = b)[k];   (a new a from a copy of b)
    LocalVariable* loadedSource = IsRefLoad(source) ? index.Find(SlotOf(source), source->offset) : nullptr;
    int fresh = IsRefLoad(source) && s > 0 && (loadedSource == nullptr || loadedSource->signatureIndex <= 0)
                    ? PENDING_REFERENCE
                    : s;
    if (e == nullptr || e->exceptionFlag) {
        LocalVariable* entry = NewEntry(offset, 1, -1, caught ? s : fresh, slot);
        if (caught) {
            entry->exceptionFlag = 1;
            entry->declarationFlag = 1;
        }
        return;
    }
    if (caught) {
        if (static_cast<long long>(e->startPc) + e->length < offset) {
            LocalVariable* entry = NewEntry(offset, 1, -1, s, slot);
            entry->exceptionFlag = 1;
            entry->declarationFlag = 1;
        }
        return;
    }
    if (e->signatureIndex == PENDING_REFERENCE) {
        // A load of a local whose slot is scanned later gives Object, not
        // its type: the local stays pending, typed by all its stores once
        // every slot is scanned (TypePendingStores).
        //   best = null; for (String word : words) ... best = word;
        LocalVariable* loaded = IsRefLoad(source) ? index.Find(SlotOf(source), source->offset) : nullptr;
        if (!IsRefLoad(source) || (loaded != nullptr && loaded->signatureIndex > 0))
            e->signatureIndex = s;
        Extend(index, e, offset);
    } else if (s > 0 && typedByObjectUse.count(e) != 0) {
        // The Object a use gave it takes any reference: the store types it,
        // unless its value is a load of a local not typed yet (typed later).
        LocalVariable* loaded = IsRefLoad(source) ? index.Find(SlotOf(source), source->offset) : nullptr;
        if (!IsRefLoad(source) || (loaded != nullptr && loaded->signatureIndex > 0)) {
            typedByObjectUse.erase(e);
            e->signatureIndex =
                TypeSignatureUtil::IsPrimitiveDescriptor(pool->GetConstantUtf8(static_cast<unsigned int>(s)))
                    ? CONFLICTING_REFERENCE
                    : s;
        }
        Extend(index, e, offset);
    } else if (e->signatureIndex == PENDING_INT) {
        NewEntry(offset, 1, -1, fresh, slot);
    } else if (e->signatureIndex == s || e->signatureIndex == CONFLICTING_REFERENCE) {
        Extend(index, e, offset);
    } else if (e->signatureIndex > 0 && IsRefLoad(source) && SignatureText(e).length() > 1 &&
               (SignatureText(e)[0] == wxT('L') || SignatureText(e)[0] == wxT('[')) &&
               (index.Find(SlotOf(source), source->offset) == nullptr ||
                index.Find(SlotOf(source), source->offset)->signatureIndex <= 0)) {
        // The loaded local's slot is scanned later: its Object says nothing
        // yet (also when the store takes a copy of the load).
        deferredLoads.emplace_back(e, source);
        Extend(index, e, offset);
    } else if (TypeSignatureUtil::IsPrimitiveDescriptor(SignatureText(e))) {
        NewEntry(offset, 1, -1, fresh, slot);
    } else if (s == PENDING_REFERENCE) {
        Extend(index, e, offset);
    } else {
        e->signatureIndex = CONFLICTING_REFERENCE;
        Extend(index, e, offset);
    }
}

void Analysis::WideStore(int slot, Instruction* store)
{
    int s = SignatureIndex(As<StoreInstruction>(store)->signature);
    LocalVariable* e = Before(slot, store->offset);
    if (e == nullptr || e->signatureIndex != s)
        NewEntry(store->offset, 1, -1, s, slot);
    else
        Extend(index, e, store->offset);
}

wxString Analysis::FieldDescriptor(unsigned int fieldrefIndex) const
{
    ConstantFieldref* fieldref = pool->GetConstantFieldref(fieldrefIndex);
    ConstantNameAndType* nameAndType = pool->GetConstantNameAndType(fieldref->nameAndTypeIndex);
    return pool->GetConstantUtf8(nameAndType->descriptorIndex);
}

// The element type of an array store: the array's type less one dimension
// when it is known, else the store's own letter, except for bastore, which
// serves byte[] and boolean[] alike.
wxString Analysis::ArrayElementType(Instruction* arrayStore)
{
    ArrayStoreInstruction* store = As<ArrayStoreInstruction>(arrayStore);
    wxString arrayType = ValueSignature(store->arrayref);
    if (arrayType.length() > 1 && arrayType[0] == wxT('['))
        return arrayType.Mid(1);
    if (store->signature == StringConstants::SIGNATURE_B)
        return wxString();
    return store->signature;
}

void Analysis::ScanFromFirstUse(int slot, unsigned int position)
{
    if (slot < 0)
        return;
    Instruction* first = all->items[position];
    LocalVariable* covering = index.Find(slot, first->offset);
    if (covering != nullptr) {
        if (first->opcode == Opcodes::ASTORE) {
            Instruction* value = StoreValue(first);
            if (value != nullptr && value->opcode == Opcodes::EXCEPTIONLOAD)
                covering->exceptionFlag = 1;
        }
        return;
    }
    if (static_cast<size_t>(slot) >= slotPositions.size())
        return;
    const std::vector<unsigned int>& positions = slotPositions[static_cast<size_t>(slot)];
    for (auto it = std::lower_bound(positions.begin(), positions.end(), position); it != positions.end(); ++it) {
        Instruction* node = all->items[*it];
        int offset = node->offset;
        // A slot whose first access is a hidden temporary (a for-each's
        // iterator) may hold a variable of the table later: the table's
        // entry keeps its type whatever is stored into it.
        // The same holds for the load an x++ inside an expression reads.
        if (!tableEntries.empty()) {
            Instruction* access = node;
            if (node->opcode == Opcodes::PREINCREMENT || node->opcode == Opcodes::POSTINCREMENT)
                access = As<IncInstruction>(node)->value;
            if (access != nullptr && IsSlotAccess(access->opcode) && SlotOf(access) == slot) {
                LocalVariable* at = index.Find(slot, access->offset);
                if (at != nullptr && tableEntries.count(at) != 0)
                    continue;
            }
        }
        switch (node->opcode) {
        case Opcodes::ALOAD:
        case Opcodes::LOAD:
        case Opcodes::EXCEPTIONLOAD:
            if (SlotOf(node) == slot) {
                LocalVariable* e = Before(slot, offset);
                if (e == nullptr)
                    NewEntry(offset, 1, -1, PENDING_REFERENCE, slot);
                else
                    Extend(index, e, offset);
            }
            break;
        case Opcodes::ILOAD:
        case Opcodes::IINC:
        case Opcodes::PREINCREMENT:
        case Opcodes::POSTINCREMENT: {
            Instruction* use = node;
            if (node->opcode == Opcodes::PREINCREMENT || node->opcode == Opcodes::POSTINCREMENT) {
                use = As<IncInstruction>(node)->value;
                if (use == nullptr || (use->opcode != Opcodes::ILOAD && use->opcode != Opcodes::LOAD))
                    break;
            }
            if (SlotOf(use) == slot) {
                LocalVariable* e = Before(slot, use->offset);
                if (e == nullptr)
                    NewEntry(use->offset, 1, -1, PENDING_INT, slot)->typeMask = TYPE_ALL;
                else
                    Extend(index, e, use->offset);
                if (use != node)
                    NoteNarrowStep(slot, node);
                if (node->opcode != Opcodes::ILOAD)
                    NoteIincStep(slot, node);
            }
            break;
        }
        case Opcodes::ISTORE:
            if (SlotOf(node) == slot) {
                IntStore(slot, node);
                NoteNarrowStep(slot, node);
            }
            break;
        case Opcodes::ASTORE:
            if (SlotOf(node) == slot)
                ReferenceStore(slot, node);
            break;
        case Opcodes::STORE:
            if (SlotOf(node) == slot)
                WideStore(slot, node);
            break;
        case Opcodes::INVOKEVIRTUAL:
        case Opcodes::INVOKESPECIAL:
        case Opcodes::INVOKESTATIC:
        case Opcodes::INVOKEINTERFACE: {
            ForEachArgument(pool, node, [this, slot](Instruction* argument, const wxString& parameter) {
                ExpectedUse(slot, argument, parameter);
            });
            break;
        }
        case Opcodes::VALUERETURN:
            ExpectedUse(slot, As<ReturnInstruction>(node)->valueref, returnedSignature);
            break;
        case Opcodes::IFCMP: {
            IfCmp* compare = As<IfCmp>(node);
            NarrowComparison(slot, node, compare->value1, compare->value2);
            break;
        }
        case Opcodes::BINARYOPERATOR: {
            BinaryOperatorInstruction* op = As<BinaryOperatorInstruction>(node);
            NarrowComparison(slot, node, op->value1, op->value2);
            break;
        }
        case Opcodes::ARRAYSTORE: {
            Instruction* value = As<ArrayStoreInstruction>(node)->valueref;
            if (IsIntLoad(value) && SlotOf(value) == slot)
                ExpectedUse(slot, value, ArrayElementType(node));
            break;
        }
        default:
            break;
        }
    }
}

namespace {

// The mask of the narrow type a conversion opcode or signature gives.
unsigned short NarrowMask(const wxString& signature)
{
    if (signature == StringConstants::SIGNATURE_C)
        return LocalVariableInference::TYPE_CHAR;
    if (signature == StringConstants::SIGNATURE_B)
        return LocalVariableInference::TYPE_BYTE;
    if (signature == StringConstants::SIGNATURE_S)
        return LocalVariableInference::TYPE_SHORT;
    return 0;
}

} // namespace

// A step of a local through a conversion to a narrow type: the local is of
// that type (an int local steps without one).
//   istore c (i2c (iadd (iload c | copy of it), k))     c += k, ecj's c++
//   c++ built from javac's  iload c; iload c; iconst_1; iadd; i2c; istore c
void Analysis::NoteNarrowStep(int slot, Instruction* node)
{
    unsigned short mask = 0;
    // Whether the step is an increment inside an expression: its old or
    // new value is copied for a use elsewhere (ecj's load, dup, step,
    // convert, store and load, step, convert, dup, store), or the builder
    // made it an x++ or ++x.
    bool inExpression = node->opcode != Opcodes::ISTORE;
    if (node->opcode == Opcodes::ISTORE) {
        Instruction* stored = StoreValue(node);
        inExpression = stored != nullptr && stored->opcode == Opcodes::DUPLOAD;
        Instruction* value = CopiedValue(stored);
        if (value == nullptr || value->opcode != Opcodes::CONVERT)
            return;
        Instruction* inner = As<ConvertInstruction>(value)->value;
        if (inner == nullptr || inner->opcode != Opcodes::BINARYOPERATOR)
            return;
        BinaryOperatorInstruction* step = As<BinaryOperatorInstruction>(inner);
        Instruction* read = CopiedValue(step->value1);
        if ((step->operator_ != wxT("+") && step->operator_ != wxT("-")) || !IsIntLoad(read) || SlotOf(read) != slot)
            return;
        inExpression = inExpression || (step->value1 != nullptr && step->value1->opcode == Opcodes::DUPLOAD);
        mask = NarrowMask(As<ConvertInstruction>(value)->signature);
    } else {
        // The increment sits at the offset of its store, which follows the
        // conversion (javac's load, load, step, convert, store), or at the
        // conversion itself (ecj's load, dup, step, convert, store).
        const Array<unsigned char>* code = method->code;
        int at = node->offset;
        if (code == nullptr || at < 1 || static_cast<unsigned int>(at) >= code->size)
            return;
        unsigned int opcode = code->items[at];
        bool atConversion = opcode == Opcodes::I2C || opcode == Opcodes::I2B || opcode == Opcodes::I2S;
        if (atConversion) {
            if (static_cast<unsigned int>(at) + 1 >= code->size)
                return;
            unsigned int next = code->items[at + 1];
            if (next != Opcodes::ISTORE && (next < Opcodes::ISTORE_0 || next > Opcodes::ISTORE_0 + 3))
                return;
        } else if (opcode != Opcodes::ISTORE && (opcode < Opcodes::ISTORE_0 || opcode > Opcodes::ISTORE_0 + 3)) {
            return;
        }
        unsigned int conversion = atConversion ? opcode : code->items[at - 1];
        mask = conversion == Opcodes::I2C   ? NarrowMask(StringConstants::SIGNATURE_C)
               : conversion == Opcodes::I2B ? NarrowMask(StringConstants::SIGNATURE_B)
               : conversion == Opcodes::I2S ? NarrowMask(StringConstants::SIGNATURE_S)
                                            : 0;
    }
    // An increment's entry is the one of the load it reads.
    int pc = node->opcode == Opcodes::ISTORE ? node->offset : As<IncInstruction>(node)->value->offset;
    LocalVariable* entry = mask != 0 ? index.Find(slot, pc) : nullptr;
    if (entry == nullptr || entry->signatureIndex != PENDING_INT)
        return;
    if (inExpression)
        narrowIncrements.insert(entry);
    auto found = narrowSteps.find(entry);
    if (found == narrowSteps.end())
        narrowSteps.emplace(entry, mask);
    else if (found->second != mask)
        found->second = 0;
}

// An iinc of the slot, or an x++ / ++x / x += k made from one: the local
// it steps is an int. The increment sits at the offset of its iinc (plain
// or wide); one made from a load, an add, a conversion and a store sits at
// the conversion or the store instead.
void Analysis::NoteIincStep(int slot, Instruction* node)
{
    const Array<unsigned char>* code = method->code;
    int at = node->offset;
    if (code == nullptr || at < 0 || static_cast<unsigned int>(at) >= code->size)
        return;
    unsigned int opcode = code->items[at];
    if (opcode == Opcodes::WIDE && static_cast<unsigned int>(at) + 1 < code->size)
        opcode = code->items[at + 1];
    if (opcode != Opcodes::IINC)
        return;
    // An increment's entry is the one of the load it reads.
    int pc = node->opcode == Opcodes::IINC ? node->offset : As<IncInstruction>(node)->value->offset;
    LocalVariable* entry = index.Find(slot, pc);
    if (entry != nullptr)
        iincSteps.insert(entry);
}

// A local stepped through a conversion to char, byte or short takes that
// type where every value stored into it fits it (its candidates still hold
// the type), no iinc steps it (only an int is stepped so), and no call
// receives it as an argument of another type: an int argument would pick
// another overload for a narrow value (append(int) against append(char)),
// so such a local stays int. A step inside an expression (b++, ++b, or
// b = (byte) (b + 1) passed on) is the exception: written without its
// conversion it keeps its value only in the narrow type, so that local
// takes the type whatever it is passed to, and the calls that would pick
// another overload get casts.
//   char c = 'a'; ... sb.append(c++)   (not  int i = 97; sb.append((char)(i++)))
void Analysis::TypeNarrowSteppedLocals()
{
    if (narrowSteps.empty())
        return;
    // The narrow types of the parameters each int local is passed to.
    std::map<LocalVariable*, std::set<unsigned short>> argumentMasks;
    // The int locals whose loads are stored into each local as they are.
    std::map<LocalVariable*, std::vector<LocalVariable*>> loadedInto;
    for (unsigned int i = 0; i < all->count; i++) {
        Instruction* node = all->items[i];
        if (node->opcode == Opcodes::ISTORE) {
            Instruction* read = CopiedValue(StoreValue(node));
            if (IsIntLoad(read)) {
                LocalVariable* into = index.Find(SlotOf(node), node->offset);
                if (into != nullptr)
                    loadedInto[into].push_back(index.Find(SlotOf(read), read->offset));
            }
            continue;
        }
        if (node->opcode != Opcodes::INVOKEVIRTUAL && node->opcode != Opcodes::INVOKESPECIAL &&
            node->opcode != Opcodes::INVOKESTATIC && node->opcode != Opcodes::INVOKEINTERFACE)
            continue;
        ForEachArgument(pool, node, [&](Instruction* argument, const wxString& parameter) {
            Instruction* read = CopiedValue(argument);
            if (read != nullptr && (read->opcode == Opcodes::PREINCREMENT || read->opcode == Opcodes::POSTINCREMENT))
                read = As<IncInstruction>(read)->value;
            if (!IsIntLoad(read))
                return;
            LocalVariable* entry = index.Find(SlotOf(read), read->offset);
            if (entry != nullptr)
                argumentMasks[entry].insert(NarrowMask(parameter));
        });
    }
    auto fits = [&](LocalVariable* entry, unsigned short mask) {
        if (entry == nullptr || entry->signatureIndex != PENDING_INT || (entry->typeMask & mask) == 0 ||
            iincSteps.count(entry) != 0)
            return false;
        // An increment inside an expression needs the narrow type whatever
        // it is passed to: the calls that would pick another overload for
        // it get their casts afterwards (append((int) c)).
        if (narrowIncrements.count(entry) != 0)
            return true;
        auto found = argumentMasks.find(entry);
        return found == argumentMasks.end() || (found->second.size() == 1 && *found->second.begin() == mask);
    };
    // Taken in the order of the variables' slots and ranges, not of their
    // addresses: a local typed with one stepped local's group is no longer
    // free for another's, so the order decides, and the text must not
    // change from one run to the next.
    std::vector<std::pair<LocalVariable*, unsigned short>> steps(narrowSteps.begin(), narrowSteps.end());
    std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) {
        return std::make_tuple(a.first->slot, a.first->startPc, a.first->length) <
               std::make_tuple(b.first->slot, b.first->startPc, b.first->length);
    });
    for (const auto& item : steps) {
        LocalVariable* entry = item.first;
        if (item.second == 0 || !fits(entry, item.second))
            continue;
        // A local copied into it as it is holds a value of the narrow type
        // too (the store has no conversion): the copied local takes the
        // type with it, and so do the locals copied into that one. Where
        // one of them cannot, the stepped local keeps its type.
        //   char a = s.charAt(0); for (char x = a; ...; x++)
        std::vector<LocalVariable*> group(1, entry);
        std::set<LocalVariable*> seen(group.begin(), group.end());
        bool fitAll = true;
        for (size_t k = 0; k < group.size() && fitAll; k++) {
            auto sources = loadedInto.find(group[k]);
            if (sources == loadedInto.end())
                continue;
            for (LocalVariable* source : sources->second) {
                if (source != nullptr && seen.count(source) != 0)
                    continue;
                if (!fits(source, item.second) || IsParameterEntry(source)) {
                    fitAll = false;
                    break;
                }
                seen.insert(source);
                group.push_back(source);
            }
        }
        if (!fitAll)
            continue;
        for (LocalVariable* member : group)
            member->typeMask = item.second;
    }
}

// `this` and the parameters are typed by the method's descriptor, whatever
// the code casts them to.
bool Analysis::IsParameterEntry(const LocalVariable* entry) const
{
    unsigned int parameters = std::min(lv->firstLocalIndex, lv->entries.count);
    for (unsigned int i = 0; i < parameters; i++) {
        if (lv->entries.items[i] == entry)
            return true;
    }
    return false;
}

// A reference local stored before the slot its value reads was scanned has
// no type yet (or the Object of a use that takes any reference): an element
// of a compiler's hidden array copy
//   astore c (dup of grid) ... astore row (aaload (aload c, i))
// (the copy's slot comes later in the scan than the element's), or
//   best = null ... compareTo(best) ... best = t   (t in a later slot).
// With every slot scanned, each such local whose stores other than null now
// all give one type (a class, an array, a type variable) takes it; a step that types a local may type the next
// one (bounded passes).
void Analysis::TypePendingStores()
{
    std::vector<Instruction*> stores;
    for (unsigned int i = 0; i < all->count; i++) {
        Instruction* node = all->items[i];
        if (node->opcode != Opcodes::ASTORE)
            continue;
        LocalVariable* entry = index.Find(SlotOf(node), node->offset);
        if (entry != nullptr && (entry->signatureIndex == PENDING_REFERENCE || typedByObjectUse.count(entry) != 0))
            stores.push_back(node);
    }
    for (unsigned int pass = 0; pass < kMaxPendingPasses && !stores.empty(); pass++) {
        std::map<LocalVariable*, wxString> types;
        for (Instruction* store : stores) {
            LocalVariable* entry = index.Find(SlotOf(store), store->offset);
            if (entry == nullptr ||
                (entry->signatureIndex != PENDING_REFERENCE && typedByObjectUse.count(entry) == 0))
                continue;
            Instruction* value = StoreValue(store);
            // null goes into any reference type.
            if (value != nullptr && value->opcode == Opcodes::ACONST_NULL)
                continue;
            // A load of a local still untyped gives Object, not its type.
            Instruction* source = CopiedValue(value);
            LocalVariable* loaded = IsRefLoad(source) ? index.Find(SlotOf(source), source->offset) : nullptr;
            wxString type = IsRefLoad(source) && (loaded == nullptr || loaded->signatureIndex <= 0)
                                ? wxString()
                                : ValueSignature(value);
            // A local typed by a type variable (an element of a T[]
            // parameter) gives that variable: T best = null; ... best = t.
            if (!type.empty() && type[0] != wxT('L') && type[0] != wxT('[') &&
                (type[0] != wxT('T') || type.Last() != wxT(';')))
                type.clear();
            auto found = types.find(entry);
            if (found == types.end())
                types[entry] = type;
            else if (found->second != type)
                found->second.clear();
        }
        bool changed = false;
        for (auto& typed : types) {
            if (typed.second.empty())
                continue;
            typed.first->signatureIndex = SignatureIndex(typed.second);
            typedByObjectUse.erase(typed.first);
            changed = true;
        }
        if (!changed)
            return;
    }
}

// A typed local that takes the value of a local whose slot is scanned
// later keeps its type when that local has the same one, as javac's
//   Zone zone = CACHE.get(id); ... Zone old = CACHE.putIfAbsent(id, zone);
//   if (old != null) zone = old;
// does (old's slot comes after zone's); else its stores conflict, as they
// would have at the store. A local made conflicting may make another
// conflict (bounded passes: each pass that goes on makes one more local
// conflicting).
void Analysis::CheckDeferredLoads()
{
    for (size_t pass = 0; pass <= deferredLoads.size(); pass++) {
        bool changed = false;
        for (const auto& deferred : deferredLoads) {
            LocalVariable* entry = deferred.first;
            if (entry->signatureIndex <= 0)
                continue;
            Instruction* value = deferred.second;
            LocalVariable* loaded = index.Find(SlotOf(value), value->offset);
            if (loaded != nullptr && loaded->signatureIndex == entry->signatureIndex)
                continue;
            entry->signatureIndex = CONFLICTING_REFERENCE;
            typedByObjectUse.erase(entry);
            changed = true;
        }
        if (!changed)
            return;
    }
}

// Library collection classes with the collection interfaces they implement
// (the declared types their instances go into).
const struct {
    const wxChar* name;
    const wxChar* supertypes;
} kCollectionClasses[] = {
    {wxT("Ljava/util/ArrayList;"), wxT(" Ljava/util/List; Ljava/util/Collection; ")},
    {wxT("Ljava/util/LinkedList;"), wxT(" Ljava/util/List; Ljava/util/Collection; Ljava/util/Deque; Ljava/util/Queue; ")},
    {wxT("Ljava/util/Vector;"), wxT(" Ljava/util/List; Ljava/util/Collection; ")},
    {wxT("Ljava/util/concurrent/CopyOnWriteArrayList;"), wxT(" Ljava/util/List; Ljava/util/Collection; ")},
    {wxT("Ljava/util/ArrayDeque;"), wxT(" Ljava/util/Deque; Ljava/util/Queue; Ljava/util/Collection; ")},
    {wxT("Ljava/util/HashSet;"), wxT(" Ljava/util/Set; Ljava/util/Collection; ")},
    {wxT("Ljava/util/LinkedHashSet;"), wxT(" Ljava/util/Set; Ljava/util/Collection; ")},
    {wxT("Ljava/util/TreeSet;"),
     wxT(" Ljava/util/Set; Ljava/util/SortedSet; Ljava/util/NavigableSet; Ljava/util/Collection; ")},
    {wxT("Ljava/util/HashMap;"), wxT(" Ljava/util/Map; ")},
    {wxT("Ljava/util/LinkedHashMap;"), wxT(" Ljava/util/Map; ")},
    {wxT("Ljava/util/IdentityHashMap;"), wxT(" Ljava/util/Map; ")},
    {wxT("Ljava/util/WeakHashMap;"), wxT(" Ljava/util/Map; ")},
    {wxT("Ljava/util/Hashtable;"), wxT(" Ljava/util/Map; ")},
    {wxT("Ljava/util/TreeMap;"), wxT(" Ljava/util/Map; Ljava/util/SortedMap; Ljava/util/NavigableMap; ")},
    {wxT("Ljava/util/concurrent/ConcurrentHashMap;"), wxT(" Ljava/util/Map; Ljava/util/concurrent/ConcurrentMap; ")},
};

// Whether a value of the class `type` goes into a local declared `declared`
// by the table above.
bool IsCollectionOf(const wxString& type, const wxString& declared)
{
    for (const auto& known : kCollectionClasses) {
        if (type == known.name)
            return wxString(known.supertypes).find(wxT(" ") + declared + wxT(" ")) != wxString::npos;
    }
    return false;
}

// A local of conflicting stores one of which is javac's (or ecj's) check of
// a generic call's result against the local's declared type (a checkcast of
// a call whose erased result is Object), the others collections of a class
// that implements it (new ones, or a call's), was declared with that type:
//   List<String> list = groups.get(k); if (list == null) list = new ArrayList<String>();
// Typed Object, it would go into groups.put(k, list) unchecked against V.
// Only when every store other than null is that check, a value of that type
// or of a class of the table that implements it.
void Analysis::TypeCheckedGenericLocals()
{
    std::map<LocalVariable*, wxString> declared;
    std::set<LocalVariable*> refused;
    std::vector<std::pair<LocalVariable*, Instruction*>> stores;
    for (unsigned int i = 0; i < all->count; i++) {
        Instruction* node = all->items[i];
        if (node->opcode != Opcodes::ASTORE)
            continue;
        LocalVariable* entry = index.Find(SlotOf(node), node->offset);
        if (entry == nullptr || entry->signatureIndex != CONFLICTING_REFERENCE || entry->exceptionFlag ||
            IsParameterEntry(entry))
            continue;
        Instruction* value = StoreValue(node);
        if (value == nullptr) {
            refused.insert(entry);
            continue;
        }
        stores.emplace_back(entry, value);
        if (value->opcode != Opcodes::CHECKCAST)
            continue;
        Instruction* checked = As<CheckCast>(value)->objectref;
        if (checked == nullptr ||
            (checked->opcode != Opcodes::INVOKEINTERFACE && checked->opcode != Opcodes::INVOKEVIRTUAL) ||
            checked->GetReturnedSignature(pool, lv) != StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT)
            continue;
        wxString type = value->GetReturnedSignature(pool, lv);
        auto found = declared.find(entry);
        if (found == declared.end())
            declared[entry] = type;
        else if (found->second != type)
            refused.insert(entry);
    }
    for (const auto& store : stores) {
        LocalVariable* entry = store.first;
        auto found = declared.find(entry);
        if (found == declared.end())
            continue;
        Instruction* value = store.second;
        if (value->opcode == Opcodes::ACONST_NULL)
            continue;
        LocalVariable* loaded = IsRefLoad(value) ? index.Find(SlotOf(value), value->offset) : nullptr;
        wxString type = IsRefLoad(value) && (loaded == nullptr || loaded->signatureIndex <= 0)
                            ? wxString()
                            : ValueSignature(value);
        if (type != found->second && !IsCollectionOf(type, found->second))
            refused.insert(entry);
    }
    for (const auto& typed : declared) {
        if (refused.count(typed.first) == 0 && !typed.second.empty() && typed.second[0] == wxT('L'))
            typed.first->signatureIndex = SignatureIndex(typed.second);
    }
}

// A reference local cast to another type was declared wider than what its
// stores give it: (Integer) of a local typed String would not compile. It
// becomes an Object, whose typed uses get casts. An array local that takes
// an element of another class widens too (WidenStoredArrayLocal).
void Analysis::WidenCastLocals()
{
    // A LocalVariableTable gives the declared types.
    if (statements == nullptr || hadTable)
        return;
    for (unsigned int s = 0; s < statements->count; s++) {
        TreeWalk walk(statements->items[s]);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            walk.PushChildren(entry);
            if (node->opcode == Opcodes::AASTORE) {
                WidenStoredArrayLocal(As<ArrayStoreInstruction>(node));
                continue;
            }
            if (node->opcode != Opcodes::CHECKCAST)
                continue;
            Instruction* value = As<CheckCast>(node)->objectref;
            if (!IsRefLoad(value))
                continue;
            LocalVariable* local = index.Find(SlotOf(value), value->offset);
            if (local == nullptr || local->exceptionFlag || local->signatureIndex <= 0 || IsParameterEntry(local))
                continue;
            wxString own = SignatureText(local);
            wxString target = node->GetReturnedSignature(pool, lv);
            if (own.empty() || target.empty() || own == target || own[0] != wxT('L') ||
                own == StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT)
                continue;
            local->signatureIndex = CONFLICTING_REFERENCE;
        }
    }
}

// A call on a local that names a method of a supertype, where the class the
// local is typed by (its creation) has another method of that name and
// arity, would resolve to that other method in the text:
//   Transformer raw = new Length(); raw.transform(5)
//   (Length declares transform(String))  ->  Length raw ...; fails or
//   picks the wrong method.
// The local takes the call's class when that class is a known supertype and
// every load of the local is the receiver of a call of it; else Object,
// whose loads get the casts each use needs.
void Analysis::RetypeOverloadedReceivers()
{
    if (hadTable || classFile == nullptr)
        return;
    // The locals to retype, with the class the calls name (empty when two
    // calls name two classes or the class is not known to be a supertype).
    std::map<LocalVariable*, wxString> retyped;
    // Per local, the calls it is the receiver of, by the class they name.
    std::map<LocalVariable*, std::map<wxString, unsigned int>> callsByClass;
    for (unsigned int i = 0; i < all->count; i++) {
        Instruction* node = all->items[i];
        if (node->opcode != Opcodes::INVOKEVIRTUAL && node->opcode != Opcodes::INVOKEINTERFACE)
            continue;
        InvokeNoStaticInstruction* invoke = As<InvokeNoStaticInstruction>(node);
        Instruction* receiver = invoke->objectref;
        if (!IsRefLoad(receiver))
            continue;
        LocalVariable* local = index.Find(SlotOf(receiver), receiver->offset);
        if (local == nullptr || local->exceptionFlag || local->signatureIndex <= 0 || IsParameterEntry(local))
            continue;
        ConstantMethodref* methodref = pool->GetConstantMethodref(invoke->index);
        const wxString& owner = pool->GetConstantClassName(methodref->classIndex);
        callsByClass[local][owner]++;
        wxString own = SignatureText(local);
        if (own.length() < 3 || own[0] != wxT('L') || own[own.length() - 1] != wxT(';'))
            continue;
        wxString ownName = own.Mid(1, own.length() - 2);
        if (ownName == owner || owner.empty() || owner[0] == wxT('['))
            continue;
        const ConstantNameAndType* nameAndType = pool->GetConstantNameAndType(methodref->nameAndTypeIndex);
        bool reached = false;
        if (!ReceiverOverloads::HasOtherOverload(classFile, ownName, owner, pool->GetConstantUtf8(nameAndType->nameIndex),
                              pool->GetConstantUtf8(nameAndType->descriptorIndex), reached))
            continue;
        auto found = retyped.find(local);
        if (found == retyped.end())
            retyped.emplace(local, reached ? owner : wxString());
        else if (found->second != owner)
            found->second.clear();
    }
    if (retyped.empty())
        return;
    std::map<LocalVariable*, unsigned int> loads;
    for (unsigned int i = 0; i < all->count; i++) {
        Instruction* node = all->items[i];
        if (!IsRefLoad(node))
            continue;
        LocalVariable* local = index.Find(SlotOf(node), node->offset);
        if (local != nullptr && retyped.count(local) != 0)
            loads[local]++;
    }
    for (const auto& item : retyped) {
        LocalVariable* local = item.first;
        const wxString& owner = item.second;
        if (!owner.empty() && loads[local] == callsByClass[local][owner])
            local->signatureIndex = SignatureIndex(wxT("L") + owner + wxT(";"));
        else
            local->signatureIndex = CONFLICTING_REFERENCE;
    }
}

// A local that is the receiver of calls was declared with the class those
// calls name: a compiler names the receiver's declared type in the method
// reference (Object for a method of Object called on an interface). Typed
// by its creation instead, the local may reach a narrower class whose
// method throws none of the checked exceptions the source catches, or
// declares another overload:
//   InputStream in = new ByteArrayInputStream(d); try { in.read(); } catch (IOException e)
//   ->  ByteArrayInputStream in ...  (its read() throws nothing: no compile)
// The local takes the class when every call on it names that one class
// (or Object) and every other use takes a value of it: a parameter, field
// or return of that class or of Object, a comparison, a cast, instanceof,
// a lock. Any other use (a store into another local, an array, a throw)
// leaves the type as it is.
void Analysis::TypeReceiversByCallOwner()
{
    if (hadTable || statements == nullptr)
        return;
    struct Uses {
        wxString owner;
        std::vector<wxString> needed;
        bool usable = true;
    };
    std::map<LocalVariable*, Uses> uses;
    for (unsigned int s = 0; s < statements->count; s++) {
        TreeWalk walk(statements->items[s]);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            walk.PushChildren(entry);
            if (!IsRefLoad(node))
                continue;
            LocalVariable* local = index.Find(SlotOf(node), node->offset);
            if (local == nullptr || local->exceptionFlag || local->signatureIndex <= 0 || IsParameterEntry(local))
                continue;
            Uses& use = uses[local];
            if (!use.usable)
                continue;
            Instruction* parent = entry.parent;
            auto ownerIs = [&](const wxString& owner) {
                if (owner == wxT("java/lang/Object"))
                    return;
                if (owner.empty() || owner[0] == wxT('[') || (!use.owner.empty() && use.owner != owner))
                    use.usable = false;
                else
                    use.owner = owner;
            };
            switch (parent == nullptr ? 0 : parent->opcode) {
            case Opcodes::INVOKEVIRTUAL:
            case Opcodes::INVOKEINTERFACE:
            case Opcodes::INVOKESPECIAL:
            case Opcodes::INVOKESTATIC: {
                InvokeInstruction* call = As<InvokeInstruction>(parent);
                if (parent->opcode != Opcodes::INVOKESTATIC && As<InvokeNoStaticInstruction>(parent)->objectref == node) {
                    if (parent->opcode == Opcodes::INVOKESPECIAL)
                        use.usable = false;
                    else
                        ownerIs(pool->GetConstantClassName(pool->GetConstantMethodref(call->index)->classIndex));
                    break;
                }
                bool found = false;
                ForEachArgument(pool, parent, [&](Instruction* argument, const wxString& parameter) {
                    if (argument == node) {
                        use.needed.push_back(parameter);
                        found = true;
                    }
                });
                use.usable = use.usable && found;
                break;
            }
            case Opcodes::GETFIELD:
                ownerIs(pool->GetConstantClassName(pool->GetConstantFieldref(As<GetField>(parent)->index)->classIndex));
                break;
            case Opcodes::PUTFIELD:
            case Opcodes::PUTSTATIC: {
                Instruction* stored = parent->opcode == Opcodes::PUTFIELD ? As<PutField>(parent)->valueref
                                                                          : As<PutStatic>(parent)->valueref;
                unsigned int fieldIndex = parent->opcode == Opcodes::PUTFIELD ? As<PutField>(parent)->index
                                                                                : As<PutStatic>(parent)->index;
                if (stored == node)
                    use.needed.push_back(FieldDescriptor(fieldIndex));
                else
                    ownerIs(pool->GetConstantClassName(pool->GetConstantFieldref(fieldIndex)->classIndex));
                break;
            }
            case Opcodes::VALUERETURN:
                use.needed.push_back(returnedSignature);
                break;
            case Opcodes::IFCMP:
            case Opcodes::IFXNULL:
            case Opcodes::CHECKCAST:
            case Opcodes::INSTANCEOF:
            case Opcodes::MONITORENTER:
            case Opcodes::MONITOREXIT:
                break;
            default:
                use.usable = false;
                break;
            }
        }
    }
    for (const auto& item : uses) {
        LocalVariable* local = item.first;
        const Uses& use = item.second;
        if (!use.usable || use.owner.empty())
            continue;
        wxString own = SignatureText(local);
        wxString owner = wxT("L") + use.owner + wxT(";");
        if (own.length() < 3 || own[0] != wxT('L') || own == owner || own == StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT)
            continue;
        bool served = true;
        for (const wxString& need : use.needed)
            served = served && (need == owner || need == StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT);
        if (served)
            local->signatureIndex = SignatureIndex(owner);
    }
}

// The classes of the library that no class extends: a value of another
// class is never one of them.
const wxChar* const kFinalClasses[] = {
    wxT("Ljava/lang/String;"),  wxT("Ljava/lang/Integer;"),   wxT("Ljava/lang/Long;"),
    wxT("Ljava/lang/Short;"),   wxT("Ljava/lang/Byte;"),      wxT("Ljava/lang/Character;"),
    wxT("Ljava/lang/Boolean;"), wxT("Ljava/lang/Float;"),     wxT("Ljava/lang/Double;"),
    wxT("Ljava/lang/Class;"),   wxT("Ljava/lang/StringBuilder;"),
};

// An array local typed by its creation, into which an element of another
// class is stored, was declared wider: an Integer[] that takes a String
// does not compile. It becomes an Object[] (what both go into); the reads
// of its elements carry the compiler's casts already.
//   Integer[] a = new Integer[2]; a[1] = "no";  ->  Object[] a = ...
// Only when the element class is final, so that the stored class is surely
// not a subclass of it.
void Analysis::WidenStoredArrayLocal(ArrayStoreInstruction* store)
{
    Instruction* array = store->arrayref;
    Instruction* value = store->valueref;
    if (!IsRefLoad(array) || value == nullptr || value->opcode == Opcodes::ACONST_NULL)
        return;
    LocalVariable* local = index.Find(SlotOf(array), array->offset);
    if (local == nullptr || local->exceptionFlag || local->signatureIndex <= 0 || IsParameterEntry(local))
        return;
    wxString own = SignatureText(local);
    if (own.length() < 4 || own[0] != wxT('[') || own[1] != wxT('L'))
        return;
    wxString element = own.Mid(1);
    bool isFinal = false;
    for (const wxChar* name : kFinalClasses)
        isFinal = isFinal || element == name;
    // An Object (a local of conflicting stores among them) gets a cast to
    // the element class where it is stored instead.
    LocalVariable* loaded = IsRefLoad(value) ? index.Find(SlotOf(value), value->offset) : nullptr;
    if (IsRefLoad(value) && (loaded == nullptr || loaded->signatureIndex <= 0))
        return;
    wxString stored = ValueSignature(value);
    if (!isFinal || stored.empty() || stored == element || stored == StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT ||
        (stored[0] != wxT('L') && stored[0] != wxT('[')))
        return;
    local->signatureIndex = SignatureIndex(wxT("[Ljava/lang/Object;"));
}

// The fixpoint narrows int locals by where their values go: into another
// int local, a field or an array element. Entries do not change while it
// runs, so each step is looked up once; the passes then only intersect
// masks, in list order, until nothing changes (each change removes a
// candidate, so the passes are bounded).
void Analysis::RunFixpoint()
{
    struct Step {
        LocalVariable* loaded;
        // The stored-to local whose candidates follow along, or null.
        LocalVariable* source;
        // The fixed candidates of the destination when there is no source.
        unsigned short mask;
        // The local is an operand of &, | or ^ whose result goes to the
        // destination: only whether the destination is a boolean counts.
        bool logical;
        // The local is the destination of such a tree and the source (or
        // the fixed candidates) one of its operands: only a boolean operand
        // counts, and makes the destination a boolean.
        bool fromOperand;
    };
    std::vector<Step> steps;
    // The int locals read as operands of a tree of &, | and ^.
    auto logicalOperands = [this](Instruction* value, std::vector<LocalVariable*>& found) {
        ForEachLogicalOperand(value, [&](Instruction* operand) {
            if (!IsIntLoad(operand))
                return false;
            LocalVariable* entry = index.Find(SlotOf(operand), operand->offset);
            if (entry != nullptr && entry->signatureIndex == PENDING_INT)
                found.push_back(entry);
            return true;
        });
    };
    std::vector<LocalVariable*> operands;
    for (unsigned int i = 0; i < all->count; i++) {
        Instruction* node = all->items[i];
        Instruction* value = nullptr;
        switch (node->opcode) {
        case Opcodes::ISTORE:
        case Opcodes::PUTSTATIC:
            value = node->opcode == Opcodes::ISTORE ? StoreValue(node) : As<PutStatic>(node)->valueref;
            break;
        case Opcodes::PUTFIELD:
            value = As<PutField>(node)->valueref;
            break;
        case Opcodes::ARRAYSTORE:
            value = As<ArrayStoreInstruction>(node)->valueref;
            break;
        case Opcodes::VALUERETURN:
            value = As<ReturnInstruction>(node)->valueref;
            break;
        default:
            continue;
        }
        operands.clear();
        bool logical = false;
        if (IsIntLoad(value)) {
            LocalVariable* loaded = index.Find(SlotOf(value), value->offset);
            if (loaded == nullptr || loaded->signatureIndex != PENDING_INT)
                continue;
            operands.push_back(loaded);
        } else {
            logicalOperands(value, operands);
            logical = true;
        }
        bool logicalStore = logical && node->opcode == Opcodes::ISTORE && value != nullptr &&
                            value->opcode == Opcodes::BINARYOPERATOR;
        if (operands.empty() && !logicalStore)
            continue;
        Step step = {nullptr, nullptr, 0, logical, false};
        if (node->opcode == Opcodes::ISTORE) {
            LocalVariable* target = index.Find(SlotOf(node), node->offset);
            if (target == nullptr)
                continue;
            if (target->signatureIndex == PENDING_INT)
                step.source = target;
            else if (!SignatureRules::IsPendingType(target->signatureIndex))
                step.mask = LocalVariableInference::ExpectedTypeMask(SignatureText(target));
        } else if (node->opcode == Opcodes::ARRAYSTORE) {
            step.mask = LocalVariableInference::ExpectedTypeMask(ArrayElementType(node));
        } else if (node->opcode == Opcodes::VALUERETURN) {
            step.mask = LocalVariableInference::ExpectedTypeMask(returnedSignature);
        } else {
            step.mask = LocalVariableInference::ExpectedTypeMask(FieldDescriptor(As<IndexInstruction>(node)->index));
        }
        // The other way: a local stored from a tree of &, | and ^ with a
        // boolean operand is a boolean (the operators take two booleans or
        // two integers, never one of each). Only the boolean follows along:
        // a target that some use keeps from being a boolean keeps its type.
        if (logicalStore && step.source != nullptr) {
            LocalVariable* target = step.source;
            ForEachLogicalOperand(value, [&](Instruction* operand) {
                if (operand == nullptr || operand->opcode == Opcodes::BINARYOPERATOR)
                    return false;
                if (IsIntLoad(operand)) {
                    LocalVariable* entry = index.Find(SlotOf(operand), operand->offset);
                    if (entry != nullptr && entry->signatureIndex == PENDING_INT)
                        steps.push_back({target, entry, 0, false, true});
                    else if (entry != nullptr && !SignatureRules::IsPendingType(entry->signatureIndex) &&
                             SignatureText(entry) == StringConstants::SIGNATURE_Z)
                        steps.push_back({target, nullptr, TYPE_BOOLEAN, false, true});
                } else if (!SignatureRules::IsIntConstant(operand->opcode) &&
                           ValueSignature(operand) == StringConstants::SIGNATURE_Z) {
                    steps.push_back({target, nullptr, TYPE_BOOLEAN, false, true});
                }
                return true;
            });
        }
        if (step.source == nullptr && step.mask == 0)
            continue;
        for (LocalVariable* loaded : operands) {
            step.loaded = loaded;
            steps.push_back(step);
        }
    }
    if (steps.empty())
        return;
    // The passes in list order, without the steps that could not change
    // anything: a step whose source kept its candidates since the step last
    // ran leaves its local as it is (narrowing again by the same mask changes
    // nothing, and a local that lost candidates meanwhile only keeps fewer).
    // So a step runs again only after its source changed: later in the same
    // pass when it comes after the change, in the next pass otherwise. The
    // work list keeps that (pass, step) order, so that the result is the
    // passes' own, and a chain of n locals costs n changes instead of n
    // passes over every step.
    std::unordered_map<LocalVariable*, std::vector<unsigned int>> followers;
    for (unsigned int k = 0; k < steps.size(); k++) {
        if (steps[k].source != nullptr)
            followers[steps[k].source].push_back(k);
    }
    std::set<std::pair<unsigned int, unsigned int>> pending;
    for (unsigned int k = 0; k < steps.size(); k++)
        pending.insert(pending.end(), {0, k});
    while (!pending.empty()) {
        unsigned int pass = pending.begin()->first;
        unsigned int k = pending.begin()->second;
        pending.erase(pending.begin());
        const Step& step = steps[k];
        unsigned short by = step.source != nullptr ? step.source->typeMask : step.mask;
        if (step.fromOperand) {
            if (by != TYPE_BOOLEAN)
                continue;
        } else if (step.logical) {
            if (by == TYPE_BOOLEAN)
                by = TYPE_BOOLEAN;
            else if ((by & TYPE_BOOLEAN) == 0)
                by = static_cast<unsigned short>(TYPE_ALL & ~TYPE_BOOLEAN);
            else
                continue;
        }
        unsigned short narrowed = step.loaded->typeMask & by;
        if (narrowed == 0 || narrowed == step.loaded->typeMask)
            continue;
        step.loaded->typeMask = narrowed;
        auto found = followers.find(step.loaded);
        if (found == followers.end())
            continue;
        for (unsigned int follower : found->second)
            pending.insert({follower > k ? pass : pass + 1, follower});
    }
}

// Every entry gets a real type. References that met two types, or none,
// become java/lang/Object, and their loads get casts where a specific type
// is needed.
void Analysis::ResolveTypes()
{
    std::vector<LocalVariable*> objects;
    int object = 0;
    for (unsigned int i = 0; i < lv->entries.count; i++) {
        LocalVariable* entry = lv->entries.items[i];
        if (entry == nullptr)
            continue;
        if (entry->signatureIndex == CONFLICTING_REFERENCE || entry->signatureIndex == PENDING_REFERENCE) {
            if (object == 0)
                object = static_cast<int>(pool->AddConstantUtf8(StringConstants::DESCRIPTOR_JAVA_LANG_OBJECT));
            entry->signatureIndex = object;
            objects.push_back(entry);
        } else if (entry->signatureIndex == PENDING_INT) {
            entry->signatureIndex = static_cast<int>(pool->AddConstantUtf8(LocalVariableInference::MaskToSignature(entry->typeMask)));
        }
    }
    if (objects.empty() || statements == nullptr)
        return;
    std::sort(objects.begin(), objects.end());
    CastInsertingVisitor visitor(pool, lv, nullptr);
    visitor.variables = &objects;
    visitor.index = &index;
    visitor.returnedSignature = TypeSignatureUtil::GetReturnedSignature(pool->GetConstantUtf8(method->descriptorIndex));
    for (unsigned int i = 0; i < statements->count; i++)
        visitor.Visit(statements->items[i]);
}

// An int constant takes the type of what it meets, when the value fits it:
// a char is 0 to 65535, a boolean 0 or 1.
void Analysis::RetypeConstant(Instruction* constant, const wxString& signature)
{
    if (constant == nullptr || !SignatureRules::IsIntConstant(constant->opcode) || signature.length() != 1)
        return;
    IConst* node = As<IConst>(constant);
    int value = node->value;
    switch (static_cast<wxChar>(signature[0])) {
    case wxT('C'):
        if (value < 0 || value > 0xFFFF)
            return;
        break;
    case wxT('Z'):
        if (value != 0 && value != 1)
            return;
        break;
    case wxT('B'):
        if (value < -128 || value > 127)
            return;
        break;
    case wxT('S'):
        if (value < -32768 || value > 32767)
            return;
        break;
    case wxT('I'):
        break;
    default:
        return;
    }
    node->signature = signature;
}

// The operands of &, | and ^ whose result goes where a boolean is expected
// are booleans: their int constants (a conditional's 0 and 1, from which
// the other value of the conditional takes its type) are written as such.
//   return x > 0 & (x & x - 1) == 0;
void Analysis::RetypeBooleanOperands(Instruction* value, const wxString& signature)
{
    if (value == nullptr || signature != StringConstants::SIGNATURE_Z)
        return;
    ForEachLogicalOperand(value, [&](Instruction* operand) {
        if (operand == nullptr || !SignatureRules::IsIntConstant(operand->opcode))
            return false;
        RetypeConstant(operand, signature);
        return true;
    });
}

namespace {

// The type of the array that the copies of a dup stand for when it is a new
// array of a primitive type (an initializer's copies: dupstore(newarray),
// dupstore(dupload), ...); empty otherwise. `found` keeps the answer of
// each copy, so that the stores of a long initializer walk the chain once.
wxString NewArrayTypeOfCopy(Instruction* array, std::unordered_map<const DupStore*, wxString>& found)
{
    if (array == nullptr || array->opcode != Opcodes::DUPLOAD)
        return wxString();
    std::vector<DupStore*> path;
    wxString type;
    for (DupStore* store = As<DupLoad>(array)->dupStore; store != nullptr;) {
        auto known = found.find(store);
        if (known != found.end()) {
            type = known->second;
            break;
        }
        // Each copy reads an earlier one; a chain longer than any method's
        // code could make is not followed.
        if (path.size() > 65536)
            break;
        path.push_back(store);
        Instruction* value = store->objectref;
        if (value != nullptr && value->opcode == Opcodes::DUPLOAD) {
            store = As<DupLoad>(value)->dupStore;
            continue;
        }
        if (value != nullptr && value->opcode == Opcodes::NEWARRAY) {
            static const wxChar* const letters[] = {wxT("Z"), wxT("C"), wxT("F"), wxT("D"),
                                                    wxT("B"), wxT("S"), wxT("I"), wxT("J")};
            unsigned char atype = As<NewArray>(value)->atype;
            if (atype >= 4 && atype <= 11)
                type = wxString(wxT("[")) + letters[atype - 4];
        }
        break;
    }
    for (DupStore* store : path)
        found[store] = type;
    return type;
}

} // namespace

void Analysis::RetypeIntConstants()
{
    bool ternaries = false;
    std::unordered_map<const DupStore*, wxString> copiedArrays;
    for (unsigned int i = 0; i < all->count; i++) {
        Instruction* node = all->items[i];
        switch (node->opcode) {
        case Opcodes::ISTORE: {
            // A chained store (a = b = true) stores a copy of the constant.
            Instruction* value = CopiedValue(StoreValue(node));
            if (value == nullptr)
                break;
            LocalVariable* entry = index.Find(SlotOf(node), node->offset);
            if (entry == nullptr || SignatureRules::IsPendingType(entry->signatureIndex))
                break;
            if (SignatureRules::IsIntConstant(value->opcode))
                RetypeConstant(value, SignatureText(entry));
            else
                RetypeBooleanOperands(value, SignatureText(entry));
            break;
        }
        case Opcodes::PUTSTATIC:
        case Opcodes::PUTFIELD: {
            Instruction* value = CopiedValue(node->opcode == Opcodes::PUTSTATIC ? As<PutStatic>(node)->valueref
                                                                                 : As<PutField>(node)->valueref);
            if (value != nullptr && SignatureRules::IsIntConstant(value->opcode))
                RetypeConstant(value, FieldDescriptor(As<IndexInstruction>(node)->index));
            else
                RetypeBooleanOperands(value, FieldDescriptor(As<IndexInstruction>(node)->index));
            break;
        }
        case Opcodes::INVOKEVIRTUAL:
        case Opcodes::INVOKESPECIAL:
        case Opcodes::INVOKESTATIC:
        case Opcodes::INVOKEINTERFACE:
        case Opcodes::INVOKENEW: {
            ForEachArgument(pool, node, [this](Instruction* argument, const wxString& parameter) {
                RetypeConstant(argument, parameter);
                RetypeBooleanOperands(argument, parameter);
            });
            break;
        }
        case Opcodes::IFCMP:
        case Opcodes::BINARYOPERATOR: {
            Instruction* a;
            Instruction* b;
            if (node->opcode == Opcodes::IFCMP) {
                a = As<IfCmp>(node)->value1;
                b = As<IfCmp>(node)->value2;
            } else {
                a = As<BinaryOperatorInstruction>(node)->value1;
                b = As<BinaryOperatorInstruction>(node)->value2;
            }
            if (a == nullptr || b == nullptr)
                break;
            bool aConstant = SignatureRules::IsIntConstant(a->opcode);
            bool bConstant = SignatureRules::IsIntConstant(b->opcode);
            if (aConstant == bConstant)
                break;
            Instruction* constant = aConstant ? a : b;
            wxString other = ValueSignature(aConstant ? b : a);
            if (!other.empty())
                RetypeConstant(constant, other);
            break;
        }
        case Opcodes::NEWARRAY:
            RetypeConstant(As<NewArray>(node)->dimension, StringConstants::SIGNATURE_I);
            break;
        case Opcodes::ANEWARRAY:
            RetypeConstant(As<ANewArray>(node)->dimension, StringConstants::SIGNATURE_I);
            break;
        case Opcodes::MULTIANEWARRAY: {
            PtrArray<Instruction>& dimensions = As<MultiANewArray>(node)->dimensions;
            for (unsigned int d = 0; d < dimensions.size; d++)
                RetypeConstant(dimensions.items[d], StringConstants::SIGNATURE_I);
            break;
        }
        case Opcodes::ARRAYLOAD:
            RetypeConstant(As<ArrayLoadInstruction>(node)->indexref, StringConstants::SIGNATURE_I);
            break;
        case Opcodes::ARRAYSTORE: {
            ArrayStoreInstruction* store = As<ArrayStoreInstruction>(node);
            // An array's size and index are ints, whatever their value.
            RetypeConstant(store->indexref, StringConstants::SIGNATURE_I);
            if (store->valueref == nullptr || !SignatureRules::IsIntConstant(store->valueref->opcode))
                break;
            Instruction* array = store->arrayref;
            wxString arrayType;
            if (IsRefLoad(array)) {
                LocalVariable* entry = index.Find(SlotOf(array), array->offset);
                if (entry != nullptr)
                    arrayType = SignatureText(entry);
            } else if (array != nullptr &&
                       (array->opcode == Opcodes::GETSTATIC || array->opcode == Opcodes::GETFIELD)) {
                arrayType = FieldDescriptor(As<IndexInstruction>(array)->index);
            } else {
                // An initializer's element: {true, v > 0} stores 1 and a ?:.
                arrayType = NewArrayTypeOfCopy(array, copiedArrays);
            }
            if (!arrayType.empty())
                RetypeConstant(store->valueref, TypeSignatureUtil::StripArrayDimensions(arrayType));
            else if (store->signature == StringConstants::SIGNATURE_C ||
                     store->signature == StringConstants::SIGNATURE_S)
                // castore and sastore name their element type whatever the
                // array expression is (g[r][c] = 'X' of a char[][]); bastore
                // serves byte and boolean arrays alike, so it names none.
                RetypeConstant(store->valueref, store->signature);
            break;
        }
        case Opcodes::VALUERETURN: {
            // return this.done = true returns a copy of the stored constant.
            Instruction* value = CopiedValue(As<ReturnInstruction>(node)->valueref);
            if (value != nullptr && SignatureRules::IsIntConstant(value->opcode))
                RetypeConstant(value, returnedSignature);
            else
                RetypeBooleanOperands(value, returnedSignature);
            break;
        }
        case Opcodes::TERNARYOPSTORE:
            ternaries = true;
            break;
        default:
            break;
        }
    }
    if (ternaries)
        RetypeTernaryConstants();
}

// The first value of a conditional expression takes the type of its second
// value: the instruction at the offset the store records, searched in the
// statements from that offset on. Every offset a statement holds is listed
// once, so that thousands of ternaries do not each search to the end.
void Analysis::RetypeTernaryConstants()
{
    if (statements == nullptr)
        return;
    std::unordered_map<int, std::vector<unsigned int>> statementsByOffset;
    for (unsigned int s = 0; s < statements->count; s++) {
        TreeWalk walk(statements->items[s]);
        TreeWalk::Entry entry;
        while (walk.Pop(entry)) {
            Instruction* node = *entry.slot;
            if (node == nullptr)
                continue;
            std::vector<unsigned int>& list = statementsByOffset[node->offset];
            if (list.empty() || list.back() != s)
                list.push_back(s);
            walk.PushChildren(entry);
        }
    }
    for (unsigned int i = 0; i < all->count; i++) {
        Instruction* node = all->items[i];
        if (node->opcode != Opcodes::TERNARYOPSTORE)
            continue;
        TernaryOpStore* store = As<TernaryOpStore>(node);
        if (store->objectref == nullptr || !SignatureRules::IsIntConstant(store->objectref->opcode))
            continue;
        int from = InstructionListUtil::GetIndexForOffset(*statements, store->secondValueOffset);
        auto found = statementsByOffset.find(store->secondValueOffset);
        if (from < 0 || found == statementsByOffset.end())
            continue;
        const std::vector<unsigned int>& candidates = found->second;
        for (auto it = std::lower_bound(candidates.begin(), candidates.end(), static_cast<unsigned int>(from));
             it != candidates.end(); ++it) {
            Instruction* holder = statements->items[*it];
            Instruction* second = FindInstructionAtOffset(holder, store->secondValueOffset);
            // The search keeps to an array store's array; the value stored
            // may be the second value itself ({true, v > 0}).
            if (second == nullptr && (holder->opcode == Opcodes::ARRAYSTORE || holder->opcode == Opcodes::AASTORE)) {
                Instruction* stored = As<ArrayStoreInstruction>(holder)->valueref;
                if (stored != nullptr && stored->offset == store->secondValueOffset)
                    second = stored;
            }
            if (second == nullptr)
                continue;
            wxString signature = second->GetReturnedSignature(pool, lv);
            if (!signature.empty())
                RetypeConstant(store->objectref, signature);
            break;
        }
    }
}

// Catch variables: the handler's store gives the exception its slot; an
// exception the handler drops gets a slot of its own, past every slot the
// method uses, so that it never meets a parameter or another local.
void Analysis::AddCatchVariables()
{
    for (unsigned int i = 0; i < all->count; i++) {
        Instruction* node = all->items[i];
        if (node->opcode != Opcodes::ASTORE)
            continue;
        Instruction* value = StoreValue(node);
        if (value != nullptr && value->opcode == Opcodes::EXCEPTIONLOAD) {
            ExceptionLoad* load = As<ExceptionLoad>(value);
            if (load->index == 0xFFFFFFFFu)
                load->index = As<IndexInstruction>(node)->index;
        }
    }
    long long nextSlot = method->GetAttributeCode() != nullptr ? method->GetAttributeCode()->maxLocals : 0;
    for (unsigned int i = 0; i < lv->entries.count; i++) {
        LocalVariable* entry = lv->entries.items[i];
        if (entry != nullptr && entry->slot >= nextSlot)
            nextSlot = static_cast<long long>(entry->slot) + 1;
    }
    for (unsigned int i = 0; i < all->count; i++) {
        Instruction* node = all->items[i];
        if (node->opcode != Opcodes::EXCEPTIONLOAD)
            continue;
        ExceptionLoad* load = As<ExceptionLoad>(node);
        if (load->index != 0xFFFFFFFFu || load->signatureIndex == 0)
            continue;
        int slot = static_cast<int>(nextSlot++);
        LocalVariable* entry = NewEntry(load->offset, 1, -1, static_cast<int>(load->signatureIndex), slot);
        entry->exceptionFlag = 1;
        entry->declarationFlag = 1;
        load->index = static_cast<unsigned int>(slot);
    }
}

// Every entry leaves with a name: the locals, and also an entry that sorts
// among the parameters (see NewEntry), which no parameter step names.
void Analysis::NameUnnamedEntries()
{
    counting = false;
    for (unsigned int i = 0; i < lv->entries.count; i++) {
        LocalVariable* entry = lv->entries.items[i];
        if (entry == nullptr || entry->nameIndex != -1)
            continue;
        bool once = SignatureAppearsOnce(entry->signatureIndex);
        wxString name = generator->GenerateLocalVariableName(SignatureText(entry), once);
        entry->nameIndex = static_cast<int>(pool->AddConstantUtf8(name));
    }
}

} // namespace

void LocalVariableInference::AnalyzeLocalVariables(ClassFile* classFile, Method* method,
                                                   VariableNameGenerator* generator, PtrList<Instruction>* statements,
                                                   List<Instruction*>* allInstructions)
{
    if (classFile == nullptr || method == nullptr || generator == nullptr)
        return;
    Analysis analysis(classFile, method, generator, statements, allInstructions);
    analysis.Run();
}
