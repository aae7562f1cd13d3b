/*
 * Reads a class file from a stream into a ClassFile in the order the format lays it out: magic,
 * versions, constant pool, flags and class indexes, interfaces, fields, methods and attributes. It
 * then loads the class's inner classes through a Loader. Before an array is sized, each count read
 * is checked with DataReader::EnsureAvailable against the least number of bytes its items can
 * take. Nesting is bounded by MAX_CODE_DEPTH for Code attributes, MAX_ELEMENT_VALUE_DEPTH for
 * element values and MAX_INNER_CLASS_DEPTH for inner class files. The pool is read and checked
 * first, since attributes are recognised by comparing their name indexes with indexes the pool
 * caches.
 */
#include "core/deserializer/ClassFileDeserializer.h"

#include <memory>

#include <wx/log.h>
#include <wx/stream.h>

#include "core/util/Exception.h"
#include "core/util/FileUtil.h"
#include "core/util/Flavour.h"
#include "core/util/ScopedInputStream.h"
#include "core/util/StringConstants.h"
#include "core/util/StringToValueMap.h"

static const wxChar* const INVALID_CONSTANT_POOL = wxT("Invalid constant pool");

// Thrown as a pointer made with new, so a handler catches DeserializationException* and owns the
// object.
[[noreturn]] static void ThrowDeserialization(const wxString& message)
{
    throw new DeserializationException(message);
}

// --- Class file ---------------------------------------------------------

void ClassFileDeserializer::DeserializeClassFile(wxInputStream* stream, ClassFile* classFile)
{
    // The length of a seekable stream (a file, a memory block) is what it
    // holds; a stream decompressing an archive entry only repeats what the
    // archive claims, so its length is not relied on.
    std::int64_t total = -1;
    if (stream->IsSeekable()) {
        wxFileOffset size = stream->GetLength();
        wxFileOffset at = stream->TellI();
        // Both offsets must be known and the position must not lie past the end; otherwise total
        // stays -1, meaning unknown.
        if (size != wxInvalidOffset && at != wxInvalidOffset && size >= at)
            total = static_cast<std::int64_t>(size - at);
    }

    // The buffer takes the stream by reference and does not delete it, so the caller keeps
    // ownership of the stream.
    wxBufferedInputStream buffered(*stream);
    DataReader reader(&buffered, total);

    // 0xCAFEBABE is the class-file magic number; anything else is rejected before the pool is
    // read.
    if (reader.ReadUnsignedInt() != 0xCAFEBABE)
        ThrowDeserialization(wxT("Invalid magic number."));
    classFile->minorVersion = reader.ReadUnsignedShort();
    classFile->majorVersion = reader.ReadUnsignedShort();
    // Read before anything that holds pool indexes, since those are checked against it.
    DeserializeConstants(reader, classFile->constants);
    classFile->accessFlags = reader.ReadUnsignedShort();
    classFile->thisClassIndex = reader.ReadUnsignedShort();
    classFile->superClassIndex = reader.ReadUnsignedShort();
    DeserializeInterfaces(reader, classFile->interfaces);
    DeserializeFields(reader, classFile->constants, classFile->fields);
    DeserializeMethods(reader, classFile->constants, classFile->methods);
    DeserializeAttributes(reader, classFile->constants, classFile->attributes);
    // Runs once every member's attributes are read, and before ClassFile::Initialize, so
    // Initialize already sees the bits it sets.
    MarkSyntheticMembers(classFile);
    classFile->Initialize();
}

// Before version 49 the access flags have no synthetic bit: compilers mark
// the members they add (the outer-this field, captured locals, accessors)
// with a Synthetic attribute only. The bit is set from it, so that such
// members are treated as in newer files.
static bool HasSyntheticAttribute(const Base* member)
{
    for (unsigned int i = 0; i < member->attributes.size; i++) {
        const Attribute* attribute = member->attributes.items[i];
        if (attribute != nullptr && attribute->tag == Attribute::ATTRIBUTE_SYNTHETIC)
            return true;
    }
    return false;
}

void ClassFileDeserializer::MarkSyntheticMembers(ClassFile* classFile)
{
    // Files of version 49 or above keep their access flags as written, even if they also carry a
    // Synthetic attribute.
    if (classFile->majorVersion >= 49)
        return;
    for (unsigned int i = 0; i < classFile->fields.size; i++) {
        Field* field = classFile->fields.items[i];
        // 0x1000 is the synthetic access bit; it is or-ed in, so the other flags are kept.
        if (field != nullptr && HasSyntheticAttribute(field))
            field->accessFlags |= 0x1000;
    }
    for (unsigned int i = 0; i < classFile->methods.size; i++) {
        Method* method = classFile->methods.items[i];
        if (method != nullptr && HasSyntheticAttribute(method))
            method->accessFlags |= 0x1000;
    }
}

// --- Constant pool ------------------------------------------------------

// An index that one pool entry holds must lie inside the pool and name an
// entry of the expected kind.
static void CheckPoolReference(const ConstantPool& pool, unsigned int index, unsigned char tag)
{
    // Out-of-range indexes fail here, so GetTag is only asked about positions inside the pool.
    if (index >= pool.constants.count)
        ThrowIndexOutOfBounds();
    if (pool.GetTag(index) != tag)
        ThrowDeserialization(INVALID_CONSTANT_POOL);
}

void ClassFileDeserializer::DeserializeConstants(DataReader& reader, ConstantPool& pool)
{
    // n counts entry 0 too, so the entries read are at indexes 1 to n-1.
    unsigned int n = reader.ReadUnsignedShort();
    // Without entry 0 every cached index would stay 0 and name nothing.
    if (n == 0)
        ThrowDeserialization(INVALID_CONSTANT_POOL);
    // Every entry takes at least three bytes.
    reader.EnsureAvailable(3ull * (n - 1));
    pool.constants.SetCapacity(n);
    // Index 0 is held as null, so each entry's position in `constants` equals its pool index.
    pool.Add(nullptr);

    // Each case advances i itself, because Long and Double take two indexes.
    for (unsigned int i = 1; i < n;) {
        unsigned char tag = reader.ReadByte();
        switch (tag) {
        case Constant::TAG_UTF8: {
            wxString text;
            reader.ReadString(text);
            pool.Add(new ConstantUtf8(text));
            i++;
            break;
        }
        case Constant::TAG_INTEGER: {
            unsigned int v = reader.ReadUnsignedInt();
            // The 32 bits are reinterpreted as a signed value.
            pool.Add(new ConstantInteger(static_cast<int>(v)));
            i++;
            break;
        }
        case Constant::TAG_FLOAT: {
            unsigned int v = reader.ReadUnsignedInt();
            pool.Add(new ConstantFloat(v));
            i++;
            break;
        }
        case Constant::TAG_LONG:
        case Constant::TAG_DOUBLE: {
            // The second slot must lie inside the pool too.
            if (i + 1 >= n)
                ThrowDeserialization(INVALID_CONSTANT_POOL);
            unsigned long long v = reader.ReadUnsignedLong();
            if (tag == Constant::TAG_LONG)
                pool.Add(new ConstantLong(static_cast<long long>(v)));
            else
                pool.Add(new ConstantDouble(v));
            // A null fills the second index, so later entries keep their pool positions. Example:
            // a Long at index 3 puts null at 4, and the next entry lands at 5.
            pool.Add(nullptr);
            i += 2;
            break;
        }
        case Constant::TAG_CLASS: {
            // The name index is not checked here; the second pass checks it once every entry
            // exists.
            unsigned int nameIndex = reader.ReadUnsignedShort();
            pool.Add(new ConstantClass(nameIndex));
            i++;
            break;
        }
        case Constant::TAG_STRING: {
            unsigned int stringIndex = reader.ReadUnsignedShort();
            pool.Add(new ConstantString(stringIndex));
            i++;
            break;
        }
        case Constant::TAG_FIELDREF:
        case Constant::TAG_METHODREF:
        case Constant::TAG_INTERFACE_METHODREF: {
            unsigned int classIndex = reader.ReadUnsignedShort();
            unsigned int nameAndTypeIndex = reader.ReadUnsignedShort();
            if (tag == Constant::TAG_FIELDREF)
                pool.Add(new ConstantFieldref(classIndex, nameAndTypeIndex));
            else if (tag == Constant::TAG_METHODREF)
                pool.Add(new ConstantMethodref(classIndex, nameAndTypeIndex));
            else
                pool.Add(new ConstantInterfaceMethodref(classIndex, nameAndTypeIndex));
            i++;
            break;
        }
        case Constant::TAG_NAME_AND_TYPE: {
            unsigned int nameIndex = reader.ReadUnsignedShort();
            unsigned int descriptorIndex = reader.ReadUnsignedShort();
            pool.Add(new ConstantNameAndType(nameIndex, descriptorIndex));
            i++;
            break;
        }
        default:
            // The entry's length is unknown: nothing after it can be read.
            if (Flavour::logErrors)
                wxLogError(wxT("Invalid constant pool entry."));
            ThrowDeserialization(INVALID_CONSTANT_POOL);
        }
    }

    // A second pass, so that an entry may name one that comes later in the pool. Only the kinds
    // that hold indexes are checked.
    for (unsigned int i = 1; i < n;) {
        Constant* c = pool.constants.items[i];
        // c is never null here, because the null second index of a Long or Double is stepped over
        // below.
        switch (c->tag) {
        case Constant::TAG_CLASS:
            CheckPoolReference(pool, static_cast<ConstantClass*>(c)->nameIndex, Constant::TAG_UTF8);
            break;
        case Constant::TAG_STRING:
            CheckPoolReference(pool, static_cast<ConstantString*>(c)->stringIndex, Constant::TAG_UTF8);
            break;
        case Constant::TAG_FIELDREF: {
            ConstantFieldref* ref = static_cast<ConstantFieldref*>(c);
            CheckPoolReference(pool, ref->classIndex, Constant::TAG_CLASS);
            CheckPoolReference(pool, ref->nameAndTypeIndex, Constant::TAG_NAME_AND_TYPE);
            break;
        }
        case Constant::TAG_METHODREF:
        case Constant::TAG_INTERFACE_METHODREF: {
            ConstantMethodref* ref = static_cast<ConstantMethodref*>(c);
            CheckPoolReference(pool, ref->classIndex, Constant::TAG_CLASS);
            CheckPoolReference(pool, ref->nameAndTypeIndex, Constant::TAG_NAME_AND_TYPE);
            break;
        }
        case Constant::TAG_NAME_AND_TYPE: {
            ConstantNameAndType* nat = static_cast<ConstantNameAndType*>(c);
            CheckPoolReference(pool, nat->descriptorIndex, Constant::TAG_UTF8);
            CheckPoolReference(pool, nat->nameIndex, Constant::TAG_UTF8);
            break;
        }
        case Constant::TAG_LONG:
        case Constant::TAG_DOUBLE:
            // Steps over the entry and its null second index.
            i += 2;
            continue;
        // Utf8, Integer and Float entries hold no pool index.
        default:
            break;
        }
        i++;
    }

    // Runs only after every reference has passed its check.
    pool.Initialize();
}

// --- Interfaces and members ---------------------------------------------

void ClassFileDeserializer::DeserializeInterfaces(DataReader& reader, Array<unsigned int>& interfaces)
{
    // Also reads the Exceptions attribute's class list, which has the same layout. A count of 0
    // leaves the array untouched.
    unsigned int count = reader.ReadUnsignedShort();
    if (count == 0)
        return;
    reader.EnsureAvailable(2ull * count);
    interfaces.SetSize(count);
    for (unsigned int i = 0; i < count; i++)
        interfaces.items[i] = reader.ReadUnsignedShort();
}

void ClassFileDeserializer::DeserializeFields(DataReader& reader, ConstantPool& pool, PtrArray<Field>& fields)
{
    unsigned int count = reader.ReadUnsignedShort();
    if (count == 0)
        return;
    // Eight bytes: the access flags, name, descriptor and attribute count, two bytes each.
    reader.EnsureAvailable(8ull * count);
    fields.SetSize(count);
    for (unsigned int i = 0; i < count; i++) {
        unsigned short accessFlags = reader.ReadUnsignedShort();
        unsigned int nameIndex = reader.ReadUnsignedShort();
        unsigned int descriptorIndex = reader.ReadUnsignedShort();
        Field* field = new Field(accessFlags, nameIndex, descriptorIndex);
        fields.items[i] = field;
        DeserializeAttributes(reader, pool, field->attributes);
    }
}

void ClassFileDeserializer::DeserializeMethods(DataReader& reader, ConstantPool& pool, PtrArray<Method>& methods)
{
    unsigned int count = reader.ReadUnsignedShort();
    if (count == 0)
        return;
    reader.EnsureAvailable(8ull * count);
    methods.SetSize(count);
    for (unsigned int i = 0; i < count; i++) {
        unsigned short accessFlags = reader.ReadUnsignedShort();
        unsigned int nameIndex = reader.ReadUnsignedShort();
        unsigned int descriptorIndex = reader.ReadUnsignedShort();
        Method* method = new Method(accessFlags, nameIndex, descriptorIndex);
        methods.items[i] = method;
        DeserializeAttributes(reader, pool, method->attributes);
        // Called as soon as the method's own attributes exist, since it caches pointers into them.
        method->Initialize();
    }
}

// --- Attributes ---------------------------------------------------------

static void CheckLength(unsigned int length, unsigned int expected)
{
    // Only the fixed-size attributes check their declared length; the others read as far as their
    // own counts take them.
    if (length != expected)
        ThrowDeserialization(wxT("Invalid attribute length"));
}

static Attribute* ReadCode(DataReader& reader, ConstantPool& pool, unsigned int nameIndex, unsigned int codeDepth)
{
    // A Code attribute holds attributes, and those may include another Code attribute. The depth
    // bounds that recursion.
    if (codeDepth >= ClassFileDeserializer::MAX_CODE_DEPTH)
        ThrowDeserialization(wxT("Code attribute nested too deeply"));
    // A throw while reading deletes the partly built attribute; ownership is released only on
    // return.
    std::unique_ptr<AttributeCode> code(new AttributeCode(nameIndex));
    code->maxStack = reader.ReadUnsignedShort();
    code->maxLocals = reader.ReadUnsignedShort();
    unsigned int length = reader.ReadUnsignedInt();
    // The length is a four-byte value and is capped before any bytes are reserved.
    if (length > ClassFileDeserializer::MAX_CODE_LENGTH)
        ThrowDeserialization(wxT("Invalid code length"));
    // A zero length leaves the code array empty.
    if (length > 0) {
        reader.EnsureAvailable(length);
        code->code.SetSize(length);
        reader.ReadBytes(code->code.items, length);
    }
    ClassFileDeserializer::DeserializeCodeExceptions(reader, code->codeExceptions);
    // Nested attributes, such as the LineNumberTable and LocalVariableTable that
    // Method::Initialize looks up later, are read one level deeper.
    ClassFileDeserializer::DeserializeAttributes(reader, pool, code->attributes, codeDepth + 1);
    return code.release();
}

static Attribute* ReadAttribute(DataReader& reader, ConstantPool& pool, unsigned int nameIndex, unsigned int length,
                                unsigned int codeDepth)
{
    // Each attribute is recognised by comparing its name index with the index the pool cached for
    // each known name. The first test that matches, in this order, decides how the attribute is
    // read.
    if (nameIndex == pool.attributeAnnotationDefaultIndex) {
        ElementValue* value = ClassFileDeserializer::DeserializeElementValue(reader);
        return new AttributeAnnotationDefault(nameIndex, value);
    }
    if (nameIndex == pool.attributeCodeIndex)
        return ReadCode(reader, pool, nameIndex, codeDepth);
    if (nameIndex == pool.attributeConstantValueIndex) {
        CheckLength(length, 2);
        unsigned int index = reader.ReadUnsignedShort();
        return new AttributeConstantValue(nameIndex, index);
    }
    if (nameIndex == pool.attributeDeprecatedIndex) {
        CheckLength(length, 0);
        return new AttributeDeprecated(nameIndex);
    }
    if (nameIndex == pool.attributeEnclosingMethodIndex) {
        CheckLength(length, 4);
        unsigned int classIndex = reader.ReadUnsignedShort();
        unsigned int methodIndex = reader.ReadUnsignedShort();
        return new AttributeEnclosingMethod(nameIndex, classIndex, methodIndex);
    }
    if (nameIndex == pool.attributeExceptionsIndex) {
        std::unique_ptr<AttributeExceptions> attribute(new AttributeExceptions(nameIndex));
        // The Exceptions class list has the same layout as the interfaces list, so it is read the
        // same way.
        ClassFileDeserializer::DeserializeInterfaces(reader, attribute->exceptionIndexes);
        return attribute.release();
    }
    if (nameIndex == pool.attributeInnerClassesIndex) {
        std::unique_ptr<AttributeInnerClasses> attribute(new AttributeInnerClasses(nameIndex));
        ClassFileDeserializer::DeserializeInnerClasses(reader, attribute->classes);
        return attribute.release();
    }
    if (nameIndex == pool.attributeLineNumberTableIndex) {
        std::unique_ptr<AttributeNumberTable> attribute(new AttributeNumberTable(nameIndex));
        ClassFileDeserializer::DeserializeLineNumbers(reader, attribute->lineNumbers);
        return attribute.release();
    }
    if (nameIndex == pool.attributeLocalVariableTableIndex) {
        std::unique_ptr<AttributeLocalVariableTable> attribute(new AttributeLocalVariableTable(nameIndex));
        ClassFileDeserializer::DeserializeLocalVariables(reader, attribute->localVariables);
        return attribute.release();
    }
    if (nameIndex != 0 && nameIndex == pool.attributeLocalVariableTypeTableIndex) {
        std::unique_ptr<AttributeLocalVariableTypeTable> attribute(new AttributeLocalVariableTypeTable(nameIndex));
        // Read with the LocalVariableTable's layout; the descriptor field of each entry then holds
        // the generic Signature index, which Method's AttachGenericSignatures reads as
        // signatureIndex.
        ClassFileDeserializer::DeserializeLocalVariables(reader, attribute->localVariables);
        return attribute.release();
    }
    if (nameIndex == pool.attributeRuntimeInvisibleAnnotationsIndex) {
        std::unique_ptr<AttributeRuntimeInvisibleAnnotations> attribute(
            new AttributeRuntimeInvisibleAnnotations(nameIndex));
        ClassFileDeserializer::DeserializeAnnotations(reader, attribute->annotations);
        return attribute.release();
    }
    if (nameIndex == pool.attributeRuntimeVisibleAnnotationsIndex) {
        std::unique_ptr<AttributeRuntimeVisibleAnnotations> attribute(
            new AttributeRuntimeVisibleAnnotations(nameIndex));
        ClassFileDeserializer::DeserializeAnnotations(reader, attribute->annotations);
        return attribute.release();
    }
    if (nameIndex == pool.attributeRuntimeInvisibleParameterAnnotationsIndex) {
        std::unique_ptr<AttributeRuntimeInvisibleParameterAnnotations> attribute(
            new AttributeRuntimeInvisibleParameterAnnotations(nameIndex));
        ClassFileDeserializer::DeserializeParameterAnnotations(reader, attribute->parameterAnnotations);
        return attribute.release();
    }
    if (nameIndex == pool.attributeRuntimeVisibleParameterAnnotationsIndex) {
        std::unique_ptr<AttributeRuntimeVisibleParameterAnnotations> attribute(
            new AttributeRuntimeVisibleParameterAnnotations(nameIndex));
        ClassFileDeserializer::DeserializeParameterAnnotations(reader, attribute->parameterAnnotations);
        return attribute.release();
    }
    if (nameIndex == pool.attributeSignatureIndex) {
        CheckLength(length, 2);
        unsigned int index = reader.ReadUnsignedShort();
        return new AttributeSignature(nameIndex, index);
    }
    if (nameIndex == pool.attributeSourceFileIndex) {
        CheckLength(length, 2);
        unsigned int index = reader.ReadUnsignedShort();
        return new AttributeSourceFile(nameIndex, index);
    }
    if (nameIndex == pool.attributeSyntheticIndex) {
        CheckLength(length, 0);
        return new AttributeSynthetic(nameIndex);
    }
    // An attribute of any other name is passed over by its declared length, and only its name
    // index is kept.
    reader.Skip(length);
    return new UnknowAttribute(nameIndex);
}

void ClassFileDeserializer::DeserializeAttributes(DataReader& reader, ConstantPool& pool,
                                                  PtrArray<Attribute>& attributes, unsigned int codeDepth)
{
    unsigned int count = reader.ReadUnsignedShort();
    if (count == 0)
        return;
    // Six bytes: a two-byte name index and a four-byte length.
    reader.EnsureAvailable(6ull * count);
    attributes.SetSize(count);
    for (unsigned int i = 0; i < count; i++) {
        unsigned int nameIndex = reader.ReadUnsignedShort();
        unsigned int length = reader.ReadUnsignedInt();
        attributes.items[i] = ReadAttribute(reader, pool, nameIndex, length, codeDepth);
    }
}

void ClassFileDeserializer::DeserializeCodeExceptions(DataReader& reader, PtrArray<CodeException>& codeExceptions)
{
    unsigned int count = reader.ReadUnsignedShort();
    if (count == 0)
        return;
    // Eight bytes: start, end, handler and catch type, two bytes each.
    reader.EnsureAvailable(8ull * count);
    codeExceptions.SetSize(count);
    for (unsigned int i = 0; i < count; i++) {
        int startPc = reader.ReadUnsignedShort();
        int endPc = reader.ReadUnsignedShort();
        int handlerPc = reader.ReadUnsignedShort();
        unsigned int catchType = reader.ReadUnsignedShort();
        // Each entry records its position i in the exception table.
        codeExceptions.items[i] = new CodeException(static_cast<int>(i), startPc, endPc, handlerPc, catchType);
    }
}

void ClassFileDeserializer::DeserializeInnerClasses(DataReader& reader, PtrArray<InnerClass>& classes)
{
    unsigned int count = reader.ReadUnsignedShort();
    if (count == 0)
        return;
    reader.EnsureAvailable(8ull * count);
    classes.SetSize(count);
    for (unsigned int i = 0; i < count; i++) {
        unsigned int innerClassIndex = reader.ReadUnsignedShort();
        unsigned int outerClassIndex = reader.ReadUnsignedShort();
        unsigned int innerNameIndex = reader.ReadUnsignedShort();
        unsigned short innerAccessFlags = reader.ReadUnsignedShort();
        classes.items[i] = new InnerClass(innerClassIndex, outerClassIndex, innerNameIndex, innerAccessFlags);
    }
}

void ClassFileDeserializer::DeserializeLineNumbers(DataReader& reader, PtrArray<LineNumber>& lineNumbers)
{
    unsigned int count = reader.ReadUnsignedShort();
    if (count == 0)
        return;
    // Four bytes: a start pc and a line, two bytes each.
    reader.EnsureAvailable(4ull * count);
    lineNumbers.SetSize(count);
    for (unsigned int i = 0; i < count; i++) {
        unsigned int startPc = reader.ReadUnsignedShort();
        unsigned short line = reader.ReadUnsignedShort();
        lineNumbers.items[i] = new LineNumber(startPc, line);
    }
}

void ClassFileDeserializer::DeserializeLocalVariables(DataReader& reader, PtrArray<LocalVariable>& localVariables)
{
    unsigned int count = reader.ReadUnsignedShort();
    if (count == 0)
        return;
    // Ten bytes: five two-byte fields per entry.
    reader.EnsureAvailable(10ull * count);
    localVariables.SetSize(count);
    for (unsigned int i = 0; i < count; i++) {
        int startPc = reader.ReadUnsignedShort();
        int length = reader.ReadUnsignedShort();
        int nameIndex = reader.ReadUnsignedShort();
        int descriptorIndex = reader.ReadUnsignedShort();
        int slot = reader.ReadUnsignedShort();
        // The entry starts with every flag at 0; LocalVariables::AddAll sets tableFlag once the
        // entries are moved into a method.
        localVariables.items[i] = new LocalVariable(startPc, length, nameIndex, descriptorIndex, slot);
    }
}

// --- Annotations --------------------------------------------------------

void ClassFileDeserializer::DeserializeAnnotations(DataReader& reader, PtrArray<Annotation>& annotations,
                                                   unsigned int depth)
{
    unsigned int count = reader.ReadUnsignedShort();
    if (count == 0)
        return;
    // Four bytes: a type index and a pair count.
    reader.EnsureAvailable(4ull * count);
    annotations.SetSize(count);
    for (unsigned int i = 0; i < count; i++) {
        unsigned int typeIndex = reader.ReadUnsignedShort();
        Annotation* annotation = new Annotation(typeIndex);
        annotations.items[i] = annotation;
        // depth is passed on, so values nested inside this annotation count toward the
        // element-value limit.
        DeserializeElementValuePairs(reader, annotation->elementValuePairs, depth);
    }
}

void ClassFileDeserializer::DeserializeParameterAnnotations(DataReader& reader,
                                                            PtrArray<ParameterAnnotations>& parameterAnnotations)
{
    // The parameter count is a single byte, so at most 255 parameters are read.
    unsigned int count = reader.ReadByte();
    if (count == 0)
        return;
    // Each parameter takes at least its two-byte annotation count.
    reader.EnsureAvailable(2ull * count);
    parameterAnnotations.SetSize(count);
    for (unsigned int i = 0; i < count; i++) {
        ParameterAnnotations* parameter = new ParameterAnnotations();
        parameterAnnotations.items[i] = parameter;
        DeserializeAnnotations(reader, parameter->annotations);
    }
}

void ClassFileDeserializer::DeserializeElementValuePairs(DataReader& reader, PtrArray<ElementValuePair>& pairs,
                                                         unsigned int depth)
{
    unsigned int count = reader.ReadUnsignedShort();
    if (count == 0)
        return;
    // A name index and a value of at least a tag and an index.
    reader.EnsureAvailable(5ull * count);
    pairs.SetSize(count);
    for (unsigned int i = 0; i < count; i++) {
        unsigned int nameIndex = reader.ReadUnsignedShort();
        // If building the pair throws, the value is deleted; it is released only once the pair
        // holds it.
        std::unique_ptr<ElementValue> value(DeserializeElementValue(reader, depth));
        pairs.items[i] = new ElementValuePair(nameIndex, value.get());
        value.release();
    }
}

void ClassFileDeserializer::DeserializeElementValues(DataReader& reader, PtrArray<ElementValue>& values,
                                                     unsigned int depth)
{
    unsigned int count = reader.ReadUnsignedShort();
    if (count == 0)
        return;
    // Three bytes: a tag and a two-byte index.
    reader.EnsureAvailable(3ull * count);
    values.SetSize(count);
    for (unsigned int i = 0; i < count; i++)
        values.items[i] = DeserializeElementValue(reader, depth);
}

ElementValue* ClassFileDeserializer::DeserializeElementValue(DataReader& reader, unsigned int depth)
{
    // The test is "greater than", so depth MAX_ELEMENT_VALUE_DEPTH is the deepest level allowed.
    if (depth > MAX_ELEMENT_VALUE_DEPTH)
        ThrowDeserialization(wxT("Element values nested too deeply"));
    unsigned char tag = reader.ReadByte();
    switch (tag) {
    case 'B':
    case 'C':
    case 'D':
    case 'F':
    case 'I':
    case 'J':
    case 'S':
    case 'Z':
    // The primitive tags and 's' (a string) all hold one constant index.
    case 's': {
        unsigned int index = reader.ReadUnsignedShort();
        return new ElementValuePrimitiveType(tag, index);
    }
    case 'e': {
        unsigned int typeNameIndex = reader.ReadUnsignedShort();
        unsigned int constNameIndex = reader.ReadUnsignedShort();
        return new ElementValueEnumConstValue(typeNameIndex, constNameIndex);
    }
    case 'c': {
        unsigned int index = reader.ReadUnsignedShort();
        return new ElementValueClassInfo(index);
    }
    case '@': {
        unsigned int typeIndex = reader.ReadUnsignedShort();
        std::unique_ptr<Annotation> annotation(new Annotation(typeIndex));
        // A nested annotation's pairs are read one level deeper.
        DeserializeElementValuePairs(reader, annotation->elementValuePairs, depth + 1);
        ElementValue* value = new ElementValueAnnotationValue(annotation.get());
        // Released only after the new value holds the annotation, so a throw in between deletes
        // it.
        annotation.release();
        return value;
    }
    case '[': {
        std::unique_ptr<ElementValueArrayValue> array(new ElementValueArrayValue());
        DeserializeElementValues(reader, array->values, depth + 1);
        return array.release();
    }
    default:
        // ThrowDeserialization never returns, so the switch needs no return after it.
        ThrowDeserialization(wxString::Format(wxT("Invalid element value type: %u"), static_cast<unsigned int>(tag)));
    }
}

// --- Inner classes ------------------------------------------------------

bool ClassFileDeserializer::IsSafeInternalName(const wxString& name)
{
    // Inner class names come from the pool and become load paths, so they must pass the
    // relative-path check.
    return FileUtil::IsSafeRelativePath(name);
}

static wxString WithoutClassSuffix(const wxString& internalPath)
{
    size_t suffix = StringConstants::CLASS_FILE_SUFFIX.length();
    // Only the length is checked, not the text. Example: with a 6-character suffix, a 9-character
    // path keeps its first 3 characters. A path shorter than the suffix gives an empty string.
    return internalPath.length() >= suffix ? internalPath.Left(internalPath.length() - suffix) : wxString();
}

// `loaded` holds the names already loaded in this request.
static void DeserializeTree(Loader* loader, const wxString& internalPath, ClassFile* classFile, unsigned int depth,
                            StringToValueMap<bool>& loaded)
{
    // With no loader or no stream, classFile is left unread; callers see this because
    // thisClassIndex stays 0.
    if (loader == nullptr)
        return;
    wxInputStream* raw = loader->Load(internalPath);
    if (raw == nullptr)
        return;
    {
        // The block closes the stream before inner classes are loaded, so streams do not stay open
        // down the recursion.
        ScopedInputStream stream(raw);
        // Checked inside the block, so the stream is closed when the depth error is thrown.
        if (depth > ClassFileDeserializer::MAX_INNER_CLASS_DEPTH)
            ThrowDeserialization(wxT("Inner classes nested too deeply"));
        ClassFileDeserializer::DeserializeClassFile(stream.Get(), classFile);
    }

    AttributeInnerClasses* attribute = classFile->GetAttributeInnerClasses();
    if (attribute == nullptr)
        return;
    ConstantPool& pool = classFile->constants;
    // Example: "p/A" plus a suffix gives the prefix "p/A$".
    wxString prefix = WithoutClassSuffix(internalPath) + wxT('$');

    for (unsigned int i = 0; i < attribute->classes.size; i++) {
        InnerClass* entry = attribute->classes.items[i];
        if (entry == nullptr)
            continue;
        unsigned int index = entry->innerClassIndex;
        // An index outside the pool throws, whereas an index that names no Class entry is only
        // skipped.
        if (index >= pool.constants.count)
            ThrowIndexOutOfBounds();
        // An entry that names no Class is passed over like a missing class.
        if (index == 0 || !pool.HasConstant(index, Constant::TAG_CLASS))
            continue;
        const wxString& name = pool.GetConstantClassName(index);
        // Only classes named under this class's own prefix are loaded, and only if their names are
        // safe paths.
        if (!name.StartsWith(prefix) || !ClassFileDeserializer::IsSafeInternalName(name))
            continue;
        // A class nested in another inner class is loaded by that class,
        // when it can be loaded.
        size_t dollar = name.find(wxT('$'), prefix.length());
        // Example: with prefix "p/A$", the name "p/A$B$C" has its dollar after "p/A$B". If "p/A$B"
        // can be loaded, C is left to it; otherwise C is loaded here and attached to this class.
        if (dollar != wxString::npos
            && loader->CanLoad(name.Left(dollar) + StringConstants::CLASS_FILE_SUFFIX))
            continue;
        // `loaded` spans the whole request, so a class listed by several files is loaded once.
        if (loaded.Find(name) != nullptr)
            continue;
        loaded.Put(name, true);

        std::unique_ptr<ClassFile> inner(new ClassFile());
        DeserializeTree(loader, name + StringConstants::CLASS_FILE_SUFFIX, inner.get(), depth + 1, loaded);
        // A thisClassIndex of 0 means nothing was read; the unique_ptr deletes the empty
        // ClassFile.
        if (inner->thisClassIndex == 0)
            continue;
        // The InnerClasses entry's flags, which can carry member modifiers such as private or
        // static, replace the flags read from the inner file.
        inner->accessFlags = entry->innerAccessFlags;
        inner->SetOuterClass(classFile);
        classFile->innerClassFiles.Add(inner.get());
        // Released only after innerClassFiles holds the pointer.
        inner.release();
    }
}

void ClassFileDeserializer::Deserialize(Loader* loader, const wxString& internalPath, ClassFile* classFile)
{
    // The top class is recorded without its suffix, the same form the inner names take.
    StringToValueMap<bool> loaded(128);
    loaded.Put(WithoutClassSuffix(internalPath), true);
    DeserializeTree(loader, internalPath, classFile, 0, loaded);
}
