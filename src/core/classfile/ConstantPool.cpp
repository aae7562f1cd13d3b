/*
 * Keeps a class's constants in a growing list indexed by pool position. Three hash maps take a
 * Utf8 text, a Class's name index and a String's Utf8 index to their positions, so find-or-add for
 * those kinds costs one lookup, while NameAndType, Fieldref and Methodref are found by backward
 * scans. Add is the one path that appends, and it keeps the maps in step with the list. Initialize
 * runs over whatever the list already holds. Reads go through GetConstant, which checks the bounds
 * and the empty slot, and GetTyped, which adds an exact tag check; each typed getter builds on
 * these two.
 */
#include "core/classfile/ConstantPool.h"

#include "core/util/StringConstants.h"

// The cached indexes stay 0 until Initialize runs. For a Utf8 or a Class name, 0 reads back as the
// empty string through GetConstantUtf8 and GetConstantClassName rather than throwing.
ConstantPool::ConstantPool()
    : constants(0), utf8Indexes(128), classIndexes(128), stringIndexes(128), initIndex(0), clinitIndex(0), deprecatedDescriptorIndex(0),
      toStringIndex(0), valueOfIndex(0), appendIndex(0), objectClassIndex(0), stringClassIndex(0),
      stringBufferClassIndex(0), stringBuilderClassIndex(0), objectDescriptorIndex(0), thisIndex(0),
      attributeAnnotationDefaultIndex(0), attributeCodeIndex(0), attributeConstantValueIndex(0),
      attributeDeprecatedIndex(0), attributeEnclosingMethodIndex(0), attributeExceptionsIndex(0),
      attributeInnerClassesIndex(0), attributeLineNumberTableIndex(0), attributeLocalVariableTableIndex(0),
      attributeLocalVariableTypeTableIndex(0),
      attributeRuntimeInvisibleAnnotationsIndex(0), attributeRuntimeVisibleAnnotationsIndex(0),
      attributeRuntimeInvisibleParameterAnnotationsIndex(0), attributeRuntimeVisibleParameterAnnotationsIndex(0),
      attributeSignatureIndex(0), attributeSourceFileIndex(0), attributeSyntheticIndex(0)
{
}

ConstantPool::~ConstantPool() {}

void ConstantPool::Initialize()
{
    using namespace StringConstants;
    // Each call finds the name when the pool has it and appends it otherwise. On a pool read from
    // a file only the missing names are added, in the order of these lines, and a second
    // Initialize adds nothing and caches the same indexes.
    initIndex = AddConstantUtf8(INIT);
    clinitIndex = AddConstantUtf8(CLINIT);
    deprecatedDescriptorIndex = AddConstantUtf8(DESCRIPTOR_JAVA_LANG_DEPRECATED);
    toStringIndex = AddConstantUtf8(TO_STRING);
    valueOfIndex = AddConstantUtf8(VALUE_OF);
    appendIndex = AddConstantUtf8(APPEND);
    // The Utf8 is resolved first because a Class is keyed by its name index. With the name at Utf8
    // 5 and 9 and a Class at 10 naming 5, the Utf8 step returns 9, classIndexes has no 9, and a
    // new Class is appended.
    objectClassIndex = AddConstantClass(AddConstantUtf8(JAVA_LANG_OBJECT));
    objectDescriptorIndex = AddConstantUtf8(DESCRIPTOR_JAVA_LANG_OBJECT);
    stringClassIndex = AddConstantClass(AddConstantUtf8(JAVA_LANG_STRING));
    stringBufferClassIndex = AddConstantClass(AddConstantUtf8(JAVA_LANG_STRING_BUFFER));
    stringBuilderClassIndex = AddConstantClass(AddConstantUtf8(JAVA_LANG_STRING_BUILDER));
    thisIndex = AddConstantUtf8(THIS);
    attributeAnnotationDefaultIndex = AddConstantUtf8(ATTRIBUTE_ANNOTATION_DEFAULT);
    attributeCodeIndex = AddConstantUtf8(ATTRIBUTE_CODE);
    attributeConstantValueIndex = AddConstantUtf8(ATTRIBUTE_CONSTANT_VALUE);
    attributeDeprecatedIndex = AddConstantUtf8(ATTRIBUTE_DEPRECATED);
    attributeEnclosingMethodIndex = AddConstantUtf8(ATTRIBUTE_ENCLOSING_METHOD);
    attributeExceptionsIndex = AddConstantUtf8(ATTRIBUTE_EXCEPTIONS);
    attributeInnerClassesIndex = AddConstantUtf8(ATTRIBUTE_INNER_CLASSES);
    attributeLineNumberTableIndex = AddConstantUtf8(ATTRIBUTE_LINE_NUMBER_TABLE);
    attributeLocalVariableTableIndex = AddConstantUtf8(ATTRIBUTE_LOCAL_VARIABLE_TABLE);
    // Looked up, not added: a pool without the name holds no such table,
    // and the indexes the analysis adds later stay where they were.
    StringToValueMap<unsigned int>::Entry* typeTable = utf8Indexes.Get(ATTRIBUTE_LOCAL_VARIABLE_TYPE_TABLE);
    attributeLocalVariableTypeTableIndex = typeTable != nullptr ? typeTable->value : 0;
    attributeRuntimeInvisibleAnnotationsIndex = AddConstantUtf8(ATTRIBUTE_RUNTIME_INVISIBLE_ANNOTATIONS);
    attributeRuntimeVisibleAnnotationsIndex = AddConstantUtf8(ATTRIBUTE_RUNTIME_VISIBLE_ANNOTATIONS);
    attributeRuntimeInvisibleParameterAnnotationsIndex =
        AddConstantUtf8(ATTRIBUTE_RUNTIME_INVISIBLE_PARAMETER_ANNOTATIONS);
    attributeRuntimeVisibleParameterAnnotationsIndex = AddConstantUtf8(ATTRIBUTE_RUNTIME_VISIBLE_PARAMETER_ANNOTATIONS);
    attributeSignatureIndex = AddConstantUtf8(ATTRIBUTE_SIGNATURE);
    attributeSourceFileIndex = AddConstantUtf8(ATTRIBUTE_SOURCE_FILE);
    attributeSyntheticIndex = AddConstantUtf8(ATTRIBUTE_SYNTHETIC);
}

// The new index is the count before the append: with 7 slots filled the entry gets 7 and the count
// becomes 8. A null still takes its slot, keeping each later entry at its pool position, but it
// stays out of the maps.
unsigned int ConstantPool::Add(Constant* constant)
{
    unsigned int index = constants.count;
    constants.Add(constant);
    if (constant == nullptr)
        return index;
    // Put replaces an earlier mapping, so for a duplicate Utf8, Class or String the maps point at
    // the latest. The other kinds are not keyed and are found by the scans below.
    if (constant->tag == Constant::TAG_UTF8)
        utf8Indexes.Put(static_cast<ConstantUtf8*>(constant)->value, index);
    else if (constant->tag == Constant::TAG_CLASS)
        classIndexes.Put(static_cast<ConstantClass*>(constant)->nameIndex, index);
    else if (constant->tag == Constant::TAG_STRING)
        stringIndexes.Put(static_cast<ConstantString*>(constant)->stringIndex, index);
    return index;
}

unsigned int ConstantPool::AddConstantUtf8(const wxString& text)
{
    StringToValueMap<unsigned int>::Entry* found = utf8Indexes.Get(text);
    if (found != nullptr)
        return found->value;
    return Add(new ConstantUtf8(text));
}

unsigned int ConstantPool::AddConstantClass(unsigned int nameIndex)
{
    NumericToValueMap<unsigned int, unsigned int>::Entry* entry = classIndexes.Get(nameIndex);
    if (entry != nullptr)
        return entry->value;
    return Add(new ConstantClass(nameIndex));
}

unsigned int ConstantPool::AddConstantString(unsigned int stringIndex)
{
    NumericToValueMap<unsigned int, unsigned int>::Entry* entry = stringIndexes.Get(stringIndex);
    if (entry != nullptr)
        return entry->value;
    return Add(new ConstantString(stringIndex));
}

unsigned int ConstantPool::AddConstantNameAndType(unsigned int nameIndex, unsigned int descriptorIndex)
{
    // Runs i from count - 1 down to 1, skipping slot 0 and empty slots, so the highest matching
    // index wins. On a pool of zero or one slot it falls through to the append, and each call is
    // linear in the pool size.
    for (unsigned int i = constants.count; i-- > 1;) {
        Constant* c = constants.items[i];
        if (c != nullptr && c->tag == Constant::TAG_NAME_AND_TYPE) {
            ConstantNameAndType* nat = static_cast<ConstantNameAndType*>(c);
            if (nat->nameIndex == nameIndex && nat->descriptorIndex == descriptorIndex)
                return i;
        }
    }
    return Add(new ConstantNameAndType(nameIndex, descriptorIndex));
}

unsigned int ConstantPool::AddConstantFieldref(unsigned int classIndex, unsigned int nameAndTypeIndex)
{
    for (unsigned int i = constants.count; i-- > 1;) {
        Constant* c = constants.items[i];
        if (c != nullptr && c->tag == Constant::TAG_FIELDREF) {
            ConstantFieldref* ref = static_cast<ConstantFieldref*>(c);
            if (ref->classIndex == classIndex && ref->nameAndTypeIndex == nameAndTypeIndex)
                return i;
        }
    }
    return Add(new ConstantFieldref(classIndex, nameAndTypeIndex));
}

// Both Methodref overloads use this. The exact tag test leaves InterfaceMethodref entries out even
// when their indexes match, and -1 stands for no match.
static int FindMethodref(const PtrList<Constant>& constants, unsigned int classIndex, unsigned int nameAndTypeIndex)
{
    for (unsigned int i = constants.count; i-- > 1;) {
        Constant* c = constants.items[i];
        if (c != nullptr && c->tag == Constant::TAG_METHODREF) {
            ConstantMethodref* ref = static_cast<ConstantMethodref*>(c);
            if (ref->classIndex == classIndex && ref->nameAndTypeIndex == nameAndTypeIndex)
                return static_cast<int>(i);
        }
    }
    return -1;
}

unsigned int ConstantPool::AddConstantMethodref(unsigned int classIndex, unsigned int nameAndTypeIndex)
{
    int found = FindMethodref(constants, classIndex, nameAndTypeIndex);
    if (found >= 0)
        return static_cast<unsigned int>(found);
    return Add(new ConstantMethodref(classIndex, nameAndTypeIndex));
}

unsigned int ConstantPool::AddConstantMethodref(unsigned int classIndex, unsigned int nameAndTypeIndex,
                                                const wxArrayString& parameterSignatures,
                                                const wxString& returnedSignature)
{
    // A match wins even when its cached signatures are empty, as for an entry read from the file,
    // and the given signatures are then dropped.
    int found = FindMethodref(constants, classIndex, nameAndTypeIndex);
    if (found >= 0)
        return static_cast<unsigned int>(found);
    return Add(new ConstantMethodref(classIndex, nameAndTypeIndex, parameterSignatures, returnedSignature));
}

unsigned char ConstantPool::GetTag(unsigned int index) const
{
    // The bound is tested before the slot is read, so any index, even one far past the end, gives
    // 0.
    if (index >= constants.count)
        return 0;
    Constant* c = constants.items[index];
    return c == nullptr ? 0 : c->tag;
}

Constant* ConstantPool::GetConstant(unsigned int index) const
{
    // Entry 0 and the slot after a Long or Double are null, so they throw here like an index past
    // the end.
    if (index >= constants.count || constants.items[index] == nullptr)
        ThrowIndexOutOfBounds();
    return constants.items[index];
}

Constant* ConstantPool::GetTyped(unsigned int index, unsigned char tag) const
{
    Constant* c = GetConstant(index);
    // This is an exact match: a subtype's tag fails, which is why GetConstantMethodref and
    // GetConstantValue test their tags themselves.
    if (c->tag != tag)
        ThrowIndexOutOfBounds();
    return c;
}

const wxString& ConstantPool::GetConstantUtf8(unsigned int index) const
{
    // Index 0 is answered before the typed read, which would throw on the null slot 0.
    if (index == 0)
        return StringConstants::EMPTY;
    return GetConstantUtf8Entry(index)->value;
}

const wxString& ConstantPool::GetConstantClassName(unsigned int index) const
{
    if (index == 0)
        return StringConstants::EMPTY;
    // Reads the Class entry, then its name through GetConstantUtf8, so a name index of 0 gives the
    // empty string and any other non-Utf8 name index throws.
    return GetConstantUtf8(GetConstantClass(index)->nameIndex);
}

const wxString& ConstantPool::GetFieldrefDescriptor(unsigned int fieldrefIndex) const
{
    // Three checked reads in turn: Fieldref, then NameAndType, then Utf8. A failure at any step
    // throws, and a descriptor index of 0 gives the empty string.
    ConstantFieldref* fieldref = GetConstantFieldref(fieldrefIndex);
    return GetConstantUtf8(GetConstantNameAndType(fieldref->nameAndTypeIndex)->descriptorIndex);
}

ConstantUtf8* ConstantPool::GetConstantUtf8Entry(unsigned int index) const
{
    return static_cast<ConstantUtf8*>(GetTyped(index, Constant::TAG_UTF8));
}

ConstantInteger* ConstantPool::GetConstantInteger(unsigned int index) const
{
    return static_cast<ConstantInteger*>(GetTyped(index, Constant::TAG_INTEGER));
}

ConstantFloat* ConstantPool::GetConstantFloat(unsigned int index) const
{
    return static_cast<ConstantFloat*>(GetTyped(index, Constant::TAG_FLOAT));
}

ConstantLong* ConstantPool::GetConstantLong(unsigned int index) const
{
    return static_cast<ConstantLong*>(GetTyped(index, Constant::TAG_LONG));
}

ConstantDouble* ConstantPool::GetConstantDouble(unsigned int index) const
{
    return static_cast<ConstantDouble*>(GetTyped(index, Constant::TAG_DOUBLE));
}

ConstantClass* ConstantPool::GetConstantClass(unsigned int index) const
{
    return static_cast<ConstantClass*>(GetTyped(index, Constant::TAG_CLASS));
}

ConstantString* ConstantPool::GetConstantString(unsigned int index) const
{
    return static_cast<ConstantString*>(GetTyped(index, Constant::TAG_STRING));
}

ConstantFieldref* ConstantPool::GetConstantFieldref(unsigned int index) const
{
    return static_cast<ConstantFieldref*>(GetTyped(index, Constant::TAG_FIELDREF));
}

ConstantMethodref* ConstantPool::GetConstantMethodref(unsigned int index) const
{
    Constant* c = GetConstant(index);
    // Both tags are accepted, and the cast holds for both because ConstantInterfaceMethodref
    // derives from ConstantMethodref.
    if (c->tag != Constant::TAG_METHODREF && c->tag != Constant::TAG_INTERFACE_METHODREF)
        ThrowIndexOutOfBounds();
    return static_cast<ConstantMethodref*>(c);
}

ConstantInterfaceMethodref* ConstantPool::GetConstantInterfaceMethodref(unsigned int index) const
{
    return static_cast<ConstantInterfaceMethodref*>(GetTyped(index, Constant::TAG_INTERFACE_METHODREF));
}

ConstantNameAndType* ConstantPool::GetConstantNameAndType(unsigned int index) const
{
    return static_cast<ConstantNameAndType*>(GetTyped(index, Constant::TAG_NAME_AND_TYPE));
}

ConstantValue* ConstantPool::GetConstantValue(unsigned int index) const
{
    Constant* c = GetConstant(index);
    // The five tags listed are exactly the classes built on ConstantValue, so the cast is valid;
    // any other tag, Class included, throws.
    switch (c->tag) {
    case Constant::TAG_INTEGER:
    case Constant::TAG_FLOAT:
    case Constant::TAG_LONG:
    case Constant::TAG_DOUBLE:
    case Constant::TAG_STRING:
        return static_cast<ConstantValue*>(c);
    default:
        ThrowIndexOutOfBounds();
    }
}
