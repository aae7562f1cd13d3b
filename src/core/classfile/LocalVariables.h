#ifndef ZQ_CORE_CLASSFILE_LOCALVARIABLES_H
#define ZQ_CORE_CLASSFILE_LOCALVARIABLES_H

#include <memory>

#include <wx/string.h>

#include "core/util/Array.h"
#include "core/util/List.h"

class ConstantPool;

// One local variable of a method: a slot over a range of bytecode offsets,
// with the Utf8 indexes of its name and type. Read from a
// LocalVariableTable, or made and completed by the analysis.
class LocalVariable {
public:
    int startPc;
    // The range covers startPc to startPc + length - 1.
    int length;
    // Utf8 index of the name; -1 while the variable has no name.
    int nameIndex;
    // Utf8 index of the type descriptor, or a pending value: -1 reference of
    // unknown type, -2 int-like type not yet decided, -3 reference that
    // received two different reference types.
    int signatureIndex;
    int slot;
    // Utf8 index of the generic Signature the LocalVariableTypeTable gives
    // the same slot, range and name; 0 when there is none.
    int genericSignatureIndex;
    // The variable holds a caught exception (or a return address).
    unsigned char exceptionFlag;
    // Candidate int-like types of a -2 entry.
    unsigned short typeMask;
    // Counts as declared: no declaration is made for it.
    unsigned char declarationFlag;
    // Its declaration is written with "final".
    unsigned char finalFlag;
    // Read from the method's LocalVariableTable (its range may have moved
    // since).
    unsigned char tableFlag;

    LocalVariable(int startPc, int length, int nameIndex, int signatureIndex, int slot,
                  unsigned char exceptionFlag = 0)
        : startPc(startPc), length(length), nameIndex(nameIndex), signatureIndex(signatureIndex), slot(slot),
          genericSignatureIndex(0), exceptionFlag(exceptionFlag), typeMask(0), declarationFlag(0), finalFlag(0),
          tableFlag(0)
    {
    }
};

// A method's local variables, kept sorted by slot, then by start pc (a new
// entry goes after equal ones). Owns its entries. Every lookup answers as a
// scan from the last entry to the first would, so of two matches the later
// wins; null entries are skipped. A long list is looked up through an index
// built when first needed and dropped when the list changes (see Changed), so
// that a method with tens of thousands of entries costs no scan per load.
class LocalVariables {
public:
    PtrList<LocalVariable> entries;
    // Index in `entries` of the first entry that is not a parameter.
    unsigned int firstLocalIndex;

    LocalVariables();
    LocalVariables(const LocalVariables&) = delete;
    LocalVariables& operator=(const LocalVariables&) = delete;
    virtual ~LocalVariables();

    // Takes ownership and inserts in sorted position (null is ignored).
    void Add(LocalVariable* entry);
    // Takes ownership and puts the entry last, for an entry whose slot is
    // above every other entry's (a temporary of its own slot): an index that
    // is current takes it in without a rebuild, so that thousands of such
    // entries, each followed by lookups, cost no scan each. (An entry that
    // is not above the others is put last all the same, unindexed.)
    void Append(LocalVariable* entry);
    // Empties the collection, then moves every entry of the table into it,
    // clearing the table's slots as it goes and marking each entry as read
    // from the table (tableFlag).
    void AddAll(PtrArray<LocalVariable>& table);

    // The entry of the slot whose range covers pc, or null.
    LocalVariable* Find(int slot, int pc) const;
    // The entry of the slot that starts at or before pc (its length is not
    // looked at), or null.
    LocalVariable* FindStartingBefore(int slot, int pc) const;
    bool ContainsName(int nameIndex) const;
    // Whether an entry's name, read from the pool, is that text (an entry
    // whose name index names no Utf8 entry has no name).
    bool ContainsName(const ConstantPool& pool, const wxString& name) const;
    // Takes out and deletes the entry Find would return; nothing otherwise.
    void Remove(int slot, int pc);

    // An entry's slot, start or length was changed in place: the next lookup
    // rebuilds the index (names and types are not indexed). (Adding or taking out entries through `entries`
    // changes its count, which the lookups notice themselves.)
    void Changed() { version++; }

private:
    class Lookup;
    // The position in `entries` of the entry Find would return, or -1.
    long Position(int slot, int pc) const;
    // The index, built or rebuilt when the list is long and changed since.
    const Lookup* CurrentLookup() const;

    // The list as the lookups last saw it, and how many they answered since
    // it took that shape.
    struct Shape {
        unsigned int version;
        unsigned int count;
        LocalVariable** items;
        unsigned int lookups;
    };

    unsigned int version;
    mutable Shape queried;
    mutable std::unique_ptr<Lookup> lookup;
};

#endif
