#ifndef ZQ_CORE_INSTRUCTION_DUPSTORE_H
#define ZQ_CORE_INSTRUCTION_DUPSTORE_H

#include "core/instruction/Instruction.h"

class DupLoad;
class DupLoad1;
class DupLoad2;

// DUPSTORE (264): statement that saves a value duplicated by the dup family.
// It owns `objectref`, the value, and creates the two loads that stand for
// its copies (`dupLoad1`, `dupLoad2`); the loads are owned by whatever tree
// they end up in, the store only points to them.
//
// Every DupLoad that points to a store is also chained into the store's
// `loads` list (the two of the constructor, and any further plain load made
// later), so that deleting the store clears the pointer of every load that
// is still alive, and deleting a load unhooks it from its store: neither side
// is ever left pointing to freed memory, whatever the deletion order.
class DupStore : public Instruction {
public:
    Instruction* objectref;
    DupLoad1* dupLoad1;
    DupLoad2* dupLoad2;
    // Head of the chain of every load whose `dupStore` is this store.
    DupLoad* loads;
    // The builder set this store as a statement before values still pending
    // on the operand stack, and the value or those values have effects that
    // the other can see (calls, writes, reads of what they write): only
    // folded back into its expression does the text keep the order.
    bool crossesPendingEffects;

    // Creates the two loads, with this store's offset and line number.
    DupStore(int offset, unsigned short lineNumber, Instruction* objectref);
    ~DupStore() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;

    // Number of live loads pointing to this store.
    unsigned int CountLoads() const;
};

// DUPLOAD (263): a use of the value saved by `dupStore` (not owned; null once
// the store has been deleted). Set or change the store only through the
// constructor or SetDupStore, which keep the store's chain of loads right.
class DupLoad : public Instruction {
public:
    DupStore* dupStore;
    // Neighbours in the store's chain of loads.
    DupLoad* previousLoad;
    DupLoad* nextLoad;

    DupLoad(unsigned short opcode, int offset, unsigned short lineNumber, DupStore* dupStore);
    ~DupLoad() override;

    // The signature of the duplicated value. A load whose store is gone
    // throws a new Exception "DupLoad without DupStore".
    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;

    // Unhooks the load from its current store (if any) and hooks it to the
    // given one (null allowed).
    void SetDupStore(DupStore* store);

private:
    friend class DupStore;
    void Unlink();
};

// The first copy of a DupStore; deleting it (or moving it to another store)
// clears the store's `dupLoad1`, through DupLoad's unlinking.
class DupLoad1 : public DupLoad {
public:
    DupLoad1(unsigned short opcode, int offset, unsigned short lineNumber, DupStore* dupStore)
        : DupLoad(opcode, offset, lineNumber, dupStore)
    {
    }
};

// The second copy of a DupStore; as DupLoad1, for the store's `dupLoad2`.
class DupLoad2 : public DupLoad {
public:
    DupLoad2(unsigned short opcode, int offset, unsigned short lineNumber, DupStore* dupStore)
        : DupLoad(opcode, offset, lineNumber, dupStore)
    {
    }
};

#endif
