#include "core/instruction/DupStore.h"

#include "core/instruction/Opcodes.h"
#include "core/instruction/SignatureRules.h"
#include "core/util/Exception.h"
#include "core/util/Limits.h"

DupStore::DupStore(int offset, unsigned short lineNumber, Instruction* objectref)
    : Instruction(Opcodes::DUPSTORE, offset, lineNumber), objectref(objectref), dupLoad1(nullptr),
      dupLoad2(nullptr), loads(nullptr),
      crossesPendingEffects(false)
{
    dupLoad1 = new DupLoad1(Opcodes::DUPLOAD, offset, lineNumber, this);
    try {
        dupLoad2 = new DupLoad2(Opcodes::DUPLOAD, offset, lineNumber, this);
    } catch (...) {
        // The store is not built: leave the value to the caller.
        delete dupLoad1;
        throw;
    }
}

DupStore::~DupStore()
{
    // Every load still alive loses its store; none is left pointing here.
    while (loads != nullptr) {
        DupLoad* load = loads;
        load->Unlink();
        load->dupStore = nullptr;
    }
    dupLoad1 = nullptr;
    dupLoad2 = nullptr;
    DeleteTree(objectref);
}

wxString DupStore::GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
{
    return SignatureRules::OfChild(objectref, constants, localVariables);
}

unsigned int DupStore::CountLoads() const
{
    unsigned int n = 0;
    for (DupLoad* load = loads; load != nullptr; load = load->nextLoad)
        n++;
    return n;
}

DupLoad::DupLoad(unsigned short opcode, int offset, unsigned short lineNumber, DupStore* dupStore)
    : Instruction(opcode, offset, lineNumber), dupStore(nullptr), previousLoad(nullptr), nextLoad(nullptr)
{
    SetDupStore(dupStore);
}

DupLoad::~DupLoad()
{
    Unlink();
    dupStore = nullptr;
}

wxString DupLoad::GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables)
{
    // A copy of a copy is followed in a loop rather than by recursion, for
    // at most Limits::COPY_CHAIN_TYPING copies.
    const DupLoad* load = this;
    for (unsigned int steps = 0; steps < Limits::COPY_CHAIN_TYPING; steps++) {
        DupStore* store = load->dupStore;
        if (store == nullptr)
            throw new Exception(wxT("DupLoad without DupStore"));
        if (store->objectref == nullptr || store->objectref->opcode != Opcodes::DUPLOAD)
            return store->GetReturnedSignature(constants, localVariables);
        load = static_cast<const DupLoad*>(store->objectref);
    }
    throw new Exception(wxT("Chain of copies too long"));
}

void DupLoad::SetDupStore(DupStore* store)
{
    Unlink();
    dupStore = store;
    if (store == nullptr)
        return;
    previousLoad = nullptr;
    nextLoad = store->loads;
    if (nextLoad != nullptr)
        nextLoad->previousLoad = this;
    store->loads = this;
}

// Also clears the store's dupLoad1 or dupLoad2 when this load is that copy,
// so a store never points to a load of another store or a deleted one.
void DupLoad::Unlink()
{
    if (dupStore != nullptr) {
        if (previousLoad != nullptr)
            previousLoad->nextLoad = nextLoad;
        else if (dupStore->loads == this)
            dupStore->loads = nextLoad;
        if (nextLoad != nullptr)
            nextLoad->previousLoad = previousLoad;
        if (dupStore->dupLoad1 == this)
            dupStore->dupLoad1 = nullptr;
        if (dupStore->dupLoad2 == this)
            dupStore->dupLoad2 = nullptr;
    }
    previousLoad = nullptr;
    nextLoad = nullptr;
}
