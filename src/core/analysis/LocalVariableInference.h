#ifndef ZQ_CORE_ANALYSIS_LOCALVARIABLEINFERENCE_H
#define ZQ_CORE_ANALYSIS_LOCALVARIABLEINFERENCE_H

#include <vector>

#include <wx/string.h>

#include "core/util/List.h"

class ClassFile;
class Instruction;
class LocalVariable;
class LocalVariables;
class Method;
class VariableNameGenerator;

// Completes a method's local variables right after its instructions are
// built: every entry gets a slot range, a type and a name. Entries of a
// LocalVariableTable are kept and their ranges fitted to their real uses;
// without a table, references take the type of what is stored into them and
// int-like locals (boolean, byte, char, short and int share the JVM's int
// instructions) keep a set of candidate types that their stores and uses
// narrow. Int constants then take the types of what they meet, so that the
// writer prints 'a' and true rather than 97 and 1.
class LocalVariableInference {
public:
    // Candidate bits of an int-like local whose type is still open.
    enum TypeBit : unsigned short {
        TYPE_CHAR = 1,
        TYPE_BYTE = 2,
        TYPE_SHORT = 4,
        TYPE_INT = 8,
        TYPE_BOOLEAN = 16,
        TYPE_ALL = 31
    };

    // statements and allInstructions are null for a method without code.
    static void AnalyzeLocalVariables(ClassFile* classFile, Method* method, VariableNameGenerator* generator,
                                      PtrList<Instruction>* statements, List<Instruction*>* allInstructions);

    // The types a local may have when a value of the signature is stored
    // into it (only the first letter counts; 0 for a non-int type).
    static unsigned short StoredValueMask(const wxString& signature);
    // The types a local may have when its value is used where the
    // signature's type is expected (argument, returned value, field store).
    static unsigned short ExpectedTypeMask(const wxString& signature);
    // The type chosen for a candidate set: int, else short, char, byte,
    // boolean; int for an empty set.
    static wxString MaskToSignature(unsigned short mask);
};

// The local variables of one method by slot. Gives the same answers as the
// lookups of LocalVariables, which scan every entry of the method, and puts
// a new entry where LocalVariables::Add would, but looks only at the entries
// of the slot concerned (by binary search while their starts are in order),
// so that a crafted method with tens of thousands of entries is not analysed
// in quadratic time. While the index is in use, every entry is added through
// Add, every start that moves down is reported through StartMoved and every
// other change of a range through LengthChanged.
class LocalVariableIndex {
public:
    explicit LocalVariableIndex(LocalVariables* localVariables);
    LocalVariableIndex(const LocalVariableIndex&) = delete;
    LocalVariableIndex& operator=(const LocalVariableIndex&) = delete;

    // Adds the entry to the collection (which owns it) and to the index.
    void Add(LocalVariable* entry);
    // The entry's start pc moved down: its slot's starts may be out of order.
    void StartMoved(const LocalVariable* entry);
    // An entry's length changed in place.
    void LengthChanged();
    // As LocalVariables::Find and LocalVariables::FindStartingBefore.
    LocalVariable* Find(int slot, int pc) const;
    LocalVariable* FindStartingBefore(int slot, int pc) const;

private:
    struct Slot {
        // The slot's entries in collection order.
        std::vector<LocalVariable*> entries;
        // Their start pcs do not decrease.
        bool ordered = true;
    };
    // The number of entries of the slots below `slot`.
    unsigned int CountBelow(int slot) const;
    void Count(int slot);
    // Entries that sort after the last entry starting at or before pc.
    size_t UpperBound(const Slot& slot, int pc) const;

    LocalVariables* localVariables;
    std::vector<Slot> bySlot;
    // Entries per slot as a Fenwick tree, to find where a new entry goes in
    // the collection; unused when the collection is not sorted by slot (the
    // index then adds through LocalVariables::Add).
    std::vector<unsigned int> counts;
    bool direct;
};

#endif
