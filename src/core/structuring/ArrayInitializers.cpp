// Array initialisers: an array creation whose copies receive the elements
// one store after the other becomes the creation with its list of values.
#include "core/structuring/Structuring.h"

#include <memory>

#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/DupLoadReplacingVisitor.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/StatementPredicates.h"
#include "core/util/StringConstants.h"

namespace {

// Builds the array initialiser whose creation is the DupStore at `index`
// (with the element stores that follow it); true when it was built. The
// slots of the statements it took are left empty (Compact). With
// `adjacentUserOnly`, only an unbroken run of element stores directly
// followed by the statement that uses the array is built.
bool ReconstructInitArray(ClassFile* classFile, PtrList<Instruction>& list, unsigned int index, bool adjacentUserOnly);
// Gives the int constants among the values the signature of the element
// type (newarray type code); other type codes leave them unchanged.
void SetConstantSignatures(PtrList<Instruction>& values, unsigned char arrayType);

// Default elements that the initialisers of one method may fill in: an
// initialiser would otherwise turn a few bytes of code into tens of thousands
// of nodes. Past the budget an array stays a creation with its stores.
const unsigned int MAX_FILLERS_PER_METHOD = 65536;
thread_local unsigned int fillersLeft = MAX_FILLERS_PER_METHOD;

// JVM type codes of newarray.
const unsigned char T_BOOLEAN = 4;
const unsigned char T_CHAR = 5;
const unsigned char T_FLOAT = 6;
const unsigned char T_DOUBLE = 7;
const unsigned char T_BYTE = 8;
const unsigned char T_SHORT = 9;
const unsigned char T_INT = 10;
const unsigned char T_LONG = 11;

bool IsIntConstant(const Instruction* node)
{
    return node != nullptr &&
           (node->opcode == Opcodes::BIPUSH || node->opcode == Opcodes::SIPUSH || node->opcode == Opcodes::ICONST);
}

using StatementPredicates::IsLoadOf;

// The default value of an element: 0 of the primitive type (newarray type
// code), null for an array of references (type code 0).
Instruction* MakeFiller(unsigned char arrayType, const Instruction* at)
{
    switch (arrayType) {
    case 0:
        return new AConstNull(Opcodes::ACONST_NULL, at->offset, at->lineNumber);
    case T_FLOAT:
        return new FConst(Opcodes::FCONST, at->offset, at->lineNumber, 0);
    case T_DOUBLE:
        return new DConst(Opcodes::DCONST, at->offset, at->lineNumber, 0);
    case T_LONG:
        return new LConst(Opcodes::LCONST, at->offset, at->lineNumber, 0);
    default:
        return new IConst(Opcodes::ICONST, at->offset, at->lineNumber, 0);
    }
}

// Whether the array that `arrayref` stands for (through the copies of the
// enclosing initialiser) was created with an array element type.
bool HasArrayElements(ClassFile* classFile, Instruction* arrayref)
{
    Instruction* node = arrayref;
    for (unsigned int steps = 0; node != nullptr && steps < DepthLimit::MAX_TREE_DEPTH; steps++) {
        if (node->opcode == Opcodes::DUPLOAD) {
            DupStore* store = As<DupLoad>(node)->dupStore;
            node = store != nullptr ? store->objectref : nullptr;
            continue;
        }
        if (node->opcode != Opcodes::ANEWARRAY)
            return false;
        return classFile->constants.GetConstantClassName(As<ANewArray>(node)->index).StartsWith(wxT("["));
    }
    return false;
}

// The index of the first statement at or after `index`, skipping emptied
// slots; the list's count at the end.
unsigned int NextIndex(PtrList<Instruction>& list, unsigned int index)
{
    while (index < list.count && list.items[index] == nullptr)
        index++;
    return index;
}

} // namespace

void Structuring::ResetInitArrayFillers()
{
    fillersLeft = MAX_FILLERS_PER_METHOD;
}

namespace {

void SetConstantSignatures(PtrList<Instruction>& values, unsigned char arrayType)
{
    const wxString* signature;
    switch (arrayType) {
    case T_BOOLEAN:
        signature = &StringConstants::SIGNATURE_Z;
        break;
    case T_CHAR:
        signature = &StringConstants::SIGNATURE_C;
        break;
    case T_BYTE:
        signature = &StringConstants::SIGNATURE_B;
        break;
    case T_SHORT:
        signature = &StringConstants::SIGNATURE_S;
        break;
    case T_INT:
        signature = &StringConstants::SIGNATURE_I;
        break;
    default:
        return;
    }
    for (unsigned int i = 0; i < values.count; i++) {
        if (IsIntConstant(values.items[i]))
            As<IConst>(values.items[i])->signature = *signature;
    }
}

// dupstore(new T[n]); arraystore(dupload, i, v); dupstore(dupload); ... use(dupload)
//   -> use(new T[] {v0, ..., vn-1}), the elements not stored filled with defaults
bool ReconstructInitArray(ClassFile* classFile, PtrList<Instruction>& list, unsigned int index,
                          bool adjacentUserOnly)
{
    if (index >= list.count || list.items[index] == nullptr || list.items[index]->opcode != Opcodes::DUPSTORE)
        return false;
    DupStore* first = As<DupStore>(list.items[index]);
    Instruction* creation = first->objectref;
    if (creation == nullptr)
        return false;
    Instruction* dimensionNode;
    unsigned char arrayType = 0;
    if (creation->opcode == Opcodes::NEWARRAY) {
        NewArray* newArray = As<NewArray>(creation);
        dimensionNode = newArray->dimension;
        arrayType = newArray->atype;
        if (arrayType < T_BOOLEAN || arrayType > T_LONG)
            return false;
    } else if (creation->opcode == Opcodes::ANEWARRAY) {
        dimensionNode = As<ANewArray>(creation)->dimension;
    } else {
        return false;
    }
    // Only a constant length is a source initialiser.
    if (!IsIntConstant(dimensionNode) || As<IConst>(dimensionNode)->value < 0)
        return false;
    long long dimension = As<IConst>(dimensionNode)->value;

    // The element stores, each at a constant position after the previous one
    // and below the length, through the successive copies of the array.
    List<ArrayStoreInstruction*> stores(8);
    List<int> positions(8);
    DupStore* current = first;
    DupStore* last = nullptr;
    unsigned int patternEnd = index + 1;
    long long expected = 0;
    // Slots emptied by the initialisers already built are stepped over.
    for (unsigned int j = NextIndex(list, index + 1); j < list.count;) {
        Instruction* statement = list.items[j];
        if (statement->opcode != Opcodes::AASTORE && statement->opcode != Opcodes::ARRAYSTORE)
            break;
        ArrayStoreInstruction* store = As<ArrayStoreInstruction>(statement);
        if (!IsLoadOf(store->arrayref, current) || !IsIntConstant(store->indexref) || store->valueref == nullptr)
            break;
        long long position = As<IConst>(store->indexref)->value;
        if (position < expected || position >= dimension)
            break;
        // Each copy of the array is read exactly twice: by its store and by
        // the next copy or the user of the whole.
        if (current->CountLoads() != 2)
            break;
        stores.Add(store);
        positions.Add(static_cast<int>(position));
        expected = position + 1;
        last = current;
        patternEnd = j + 1;
        j = NextIndex(list, j + 1);
        if (j < list.count && list.items[j]->opcode == Opcodes::DUPSTORE &&
            IsLoadOf(As<DupStore>(list.items[j])->objectref, current)) {
            current = As<DupStore>(list.items[j]);
            j = NextIndex(list, j + 1);
        } else {
            break;
        }
    }
    if (stores.count == 0)
        return false;
    // Before the conditions are rebuilt only a whole initialiser is taken: its
    // last copy goes straight to the statement right after it.
    if (adjacentUserOnly && last != current)
        return false;
    long long fillers = dimension - stores.count;
    if (fillers > fillersLeft)
        return false;

    ArrayStoreInstruction* lastStore = stores.items[stores.count - 1];
    InitArrayInstruction* initializer =
        new InitArrayInstruction(Opcodes::NEWINITARRAY, lastStore->offset, first->lineNumber, nullptr);
    Instruction* user;
    if (adjacentUserOnly) {
        unsigned int next = NextIndex(list, patternEnd);
        DupLoadReplacingVisitor visitor(last, initializer);
        if (next < list.count)
            visitor.Visit(list.items[next]);
        user = visitor.parent;
    } else {
        user = DupLoadReplacingVisitor::VisitRange(list, patternEnd, last, initializer);
    }
    if (user == nullptr) {
        // The array is used nowhere in this list: nothing changes.
        delete initializer;
        return false;
    }
    // An element of an enclosing initialiser of arrays is written without "new".
    if (user->opcode == Opcodes::AASTORE && As<ArrayStoreInstruction>(user)->valueref == initializer &&
        HasArrayElements(classFile, As<ArrayStoreInstruction>(user)->arrayref))
        initializer->opcode = Opcodes::INITARRAY;

    fillersLeft -= static_cast<unsigned int>(fillers);
    initializer->newArray = creation;
    first->objectref = nullptr;
    long long next = 0;
    for (unsigned int k = 0; k < stores.count; k++) {
        ArrayStoreInstruction* store = stores.items[k];
        for (; next < positions.items[k]; next++)
            initializer->values.Add(MakeFiller(arrayType, store));
        initializer->values.Add(store->valueref);
        store->valueref = nullptr;
        next++;
    }
    for (; next < dimension; next++)
        initializer->values.Add(MakeFiller(arrayType, lastStore));
    SetConstantSignatures(initializer->values, arrayType);

    for (unsigned int j = patternEnd; j-- > index;) {
        Instruction* statement = list.items[j];
        list.items[j] = nullptr;
        Instruction::DeleteTree(statement);
    }
    return true;
}

} // namespace

void Structuring::ReconstructInitArrays(ClassFile* classFile, PtrList<Instruction>& list, bool adjacentUserOnly)
{
    CompactOnExit compact(list);
    for (unsigned int i = list.count; i-- > 0;) {
        Instruction* statement = list.items[i];
        if (statement == nullptr || statement->opcode != Opcodes::DUPSTORE)
            continue;
        Instruction* value = As<DupStore>(statement)->objectref;
        if (value != nullptr && (value->opcode == Opcodes::NEWARRAY || value->opcode == Opcodes::ANEWARRAY))
            ReconstructInitArray(classFile, list, i, adjacentUserOnly);
    }
}
