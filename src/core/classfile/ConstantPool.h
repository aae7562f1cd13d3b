#ifndef ZQ_CORE_CLASSFILE_CONSTANTPOOL_H
#define ZQ_CORE_CLASSFILE_CONSTANTPOOL_H


#include <wx/arrstr.h>
#include <wx/string.h>

#include "core/classfile/Constant.h"
#include "core/util/List.h"
#include "core/util/NumericToValueMap.h"
#include "core/util/StringToValueMap.h"

// The constants of one class, by pool index, and the indexes of the entries
// that later stages look for. It owns its entries; it only grows (the file's
// entries, then the names that Initialize adds, then what the analysis adds),
// so an index stays valid for the whole request.
//
// Reading entries: every index that comes from the class file (attributes,
// bytecode operands, other entries) is untrusted. Read entries only through
// the typed getters below: each checks that the index is inside the pool,
// that the slot is not empty (entry 0 and the slot after a Long or Double
// are) and that the entry has the expected kind, and throws a new
// OutOfBoundException "Index out of bounds" otherwise. Never cast
// `constants.Get(i)` yourself. To test an index without throwing, use
// GetTag (0 for an index that names nothing).
class ConstantPool {
public:
    // Entry i is the constant of pool index i; entry 0 and the entry after
    // each Long or Double hold null.
    PtrList<Constant> constants;
    // Text of a Utf8 entry to its index; of two equal texts the later wins.
    // Texts come from the file and may be crafted to share one hash; the map
    // indexes such long chains itself, so reading stays near-linear.
    StringToValueMap<unsigned int> utf8Indexes;
    // Name index of a Class entry to its index; of two the later wins.
    NumericToValueMap<unsigned int, unsigned int> classIndexes;
    // Utf8 index of a String entry to its index; of two the later wins.
    NumericToValueMap<unsigned int, unsigned int> stringIndexes;

    // Indexes cached by Initialize (all 0 before); each names an entry of
    // the kind given.
    unsigned int initIndex;                    // Utf8 "<init>"
    unsigned int clinitIndex;                  // Utf8 "<clinit>"
    unsigned int deprecatedDescriptorIndex;    // Utf8 "Ljava/lang/Deprecated;"
    unsigned int toStringIndex;                // Utf8 "toString"
    unsigned int valueOfIndex;                 // Utf8 "valueOf"
    unsigned int appendIndex;                  // Utf8 "append"
    unsigned int objectClassIndex;             // Class java/lang/Object
    unsigned int stringClassIndex;             // Class java/lang/String
    unsigned int stringBufferClassIndex;       // Class java/lang/StringBuffer
    unsigned int stringBuilderClassIndex;      // Class java/lang/StringBuilder
    unsigned int objectDescriptorIndex;        // Utf8 "Ljava/lang/Object;"
    unsigned int thisIndex;                    // Utf8 "this"
    // Utf8 indexes of the attribute names.
    unsigned int attributeAnnotationDefaultIndex;
    unsigned int attributeCodeIndex;
    unsigned int attributeConstantValueIndex;
    unsigned int attributeDeprecatedIndex;
    unsigned int attributeEnclosingMethodIndex;
    unsigned int attributeExceptionsIndex;
    unsigned int attributeInnerClassesIndex;
    unsigned int attributeLineNumberTableIndex;
    unsigned int attributeLocalVariableTableIndex;
    unsigned int attributeLocalVariableTypeTableIndex;
    unsigned int attributeRuntimeInvisibleAnnotationsIndex;
    unsigned int attributeRuntimeVisibleAnnotationsIndex;
    unsigned int attributeRuntimeInvisibleParameterAnnotationsIndex;
    unsigned int attributeRuntimeVisibleParameterAnnotationsIndex;
    unsigned int attributeSignatureIndex;
    unsigned int attributeSourceFileIndex;
    unsigned int attributeSyntheticIndex;

    ConstantPool();
    ConstantPool(const ConstantPool&) = delete;
    ConstantPool& operator=(const ConstantPool&) = delete;
    virtual ~ConstantPool();

    // Finds or adds the well-known names and caches their indexes; names the
    // pool lacks are appended in a fixed order after the existing entries
    // (LocalVariableTypeTable is only looked up: 0 when the pool lacks it).
    void Initialize();

    // --- Appending and find-or-add -------------------------------------

    // Appends the constant (null allowed: an empty slot) and returns its
    // index; indexes a Utf8 by its text, a Class and a String by their
    // Utf8 index.
    unsigned int Add(Constant* constant);
    // The index of the Utf8 entry with that text, appended when missing.
    unsigned int AddConstantUtf8(const wxString& text);
    // The index of the Class entry with that name index, appended when missing.
    unsigned int AddConstantClass(unsigned int nameIndex);
    // The index of the String entry naming that Utf8 index, appended when
    // missing.
    unsigned int AddConstantString(unsigned int stringIndex);
    // The index of the last entry of that kind with both indexes equal,
    // appended when missing (a backward scan).
    unsigned int AddConstantNameAndType(unsigned int nameIndex, unsigned int descriptorIndex);
    unsigned int AddConstantFieldref(unsigned int classIndex, unsigned int nameAndTypeIndex);
    // Finds Methodref entries only, never InterfaceMethodref ones.
    unsigned int AddConstantMethodref(unsigned int classIndex, unsigned int nameAndTypeIndex);
    // As above; a new entry carries copies of the signatures, a found one
    // is returned unchanged.
    unsigned int AddConstantMethodref(unsigned int classIndex, unsigned int nameAndTypeIndex,
                                      const wxArrayString& parameterSignatures, const wxString& returnedSignature);

    // --- Checked reads (safe for untrusted indexes) ---------------------

    // The tag of the entry at the index, or 0 when the index is outside the
    // pool or names an empty slot. Never throws.
    unsigned char GetTag(unsigned int index) const;
    // Whether the index names an entry with that tag. Never throws.
    bool HasConstant(unsigned int index, unsigned char tag) const { return GetTag(index) == tag && tag != 0; }

    // The entry at the index, whatever its kind; throws when the index is
    // outside the pool or names an empty slot.
    Constant* GetConstant(unsigned int index) const;

    // The text of the Utf8 entry at the index; index 0 gives the empty
    // global string. Throws for any other index that is not a Utf8 entry.
    const wxString& GetConstantUtf8(unsigned int index) const;
    // The internal name that the Class entry at the index names; index 0,
    // or a Class entry whose name index is 0, gives the empty string.
    // Throws for anything else that is not a Class entry naming a Utf8.
    const wxString& GetConstantClassName(unsigned int index) const;
    // The descriptor text of the Fieldref at the index (checked like every
    // getter).
    const wxString& GetFieldrefDescriptor(unsigned int fieldrefIndex) const;

    // Typed entries: each throws unless the index names an entry of exactly
    // that kind (index 0 included).
    ConstantUtf8* GetConstantUtf8Entry(unsigned int index) const;
    ConstantInteger* GetConstantInteger(unsigned int index) const;
    ConstantFloat* GetConstantFloat(unsigned int index) const;
    ConstantLong* GetConstantLong(unsigned int index) const;
    ConstantDouble* GetConstantDouble(unsigned int index) const;
    ConstantClass* GetConstantClass(unsigned int index) const;
    ConstantString* GetConstantString(unsigned int index) const;
    ConstantFieldref* GetConstantFieldref(unsigned int index) const;
    // Accepts a Methodref or an InterfaceMethodref (invokestatic and
    // invokespecial may name either).
    ConstantMethodref* GetConstantMethodref(unsigned int index) const;
    // Accepts an InterfaceMethodref only.
    ConstantInterfaceMethodref* GetConstantInterfaceMethodref(unsigned int index) const;
    ConstantNameAndType* GetConstantNameAndType(unsigned int index) const;
    // A loadable value: Integer, Float, Long, Double or String.
    ConstantValue* GetConstantValue(unsigned int index) const;

private:
    Constant* GetTyped(unsigned int index, unsigned char tag) const;
};

#endif
