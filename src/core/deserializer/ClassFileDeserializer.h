#ifndef ZQ_CORE_DESERIALIZER_CLASSFILEDESERIALIZER_H
#define ZQ_CORE_DESERIALIZER_CLASSFILEDESERIALIZER_H

#include <wx/stream.h>
#include <wx/string.h>

#include "core/classfile/Annotation.h"
#include "core/classfile/ClassFile.h"
#include "core/deserializer/DataReader.h"
#include "core/loader/Loader.h"

// Reads the JVM class-file format into the class-file model, one static
// function per structure in file order, and loads a class's inner classes
// through the same loader. Malformed input ends in the program's exceptions:
// IOException by value for a short read, new DeserializationException or
// OutOfBoundException otherwise. What was built for an element that fails
// is released before the exception leaves.
class ClassFileDeserializer {
public:
    // Bounds on structures that nest: element values inside element values,
    // Code attributes inside Code attributes, inner classes inside inner
    // classes. Past them, a DeserializationException.
    static const unsigned int MAX_ELEMENT_VALUE_DEPTH = ElementValue::MAX_DEPTH;
    static const unsigned int MAX_CODE_DEPTH = 1;
    static const unsigned int MAX_INNER_CLASS_DEPTH = 64;
    // The JVM's limit on a method's bytecode length.
    static const unsigned int MAX_CODE_LENGTH = 65535;

    // Loads the class file of the internal path into the given empty class
    // file, then its inner classes. A path the loader does not find leaves
    // the class file empty (this-class index 0), without error.
    static void Deserialize(Loader* loader, const wxString& internalPath, ClassFile* classFile);

    // Reads one class file from the stream (not owned).
    static void DeserializeClassFile(wxInputStream* stream, ClassFile* classFile);
    // Sets the synthetic bit of the members marked by a Synthetic attribute
    // in class files before version 49.
    static void MarkSyntheticMembers(ClassFile* classFile);

    static void DeserializeConstants(DataReader& reader, ConstantPool& pool);
    static void DeserializeInterfaces(DataReader& reader, Array<unsigned int>& interfaces);
    static void DeserializeFields(DataReader& reader, ConstantPool& pool, PtrArray<Field>& fields);
    static void DeserializeMethods(DataReader& reader, ConstantPool& pool, PtrArray<Method>& methods);
    // `codeDepth` counts the Code attributes around these attributes.
    static void DeserializeAttributes(DataReader& reader, ConstantPool& pool, PtrArray<Attribute>& attributes,
                                      unsigned int codeDepth = 0);
    static void DeserializeCodeExceptions(DataReader& reader, PtrArray<CodeException>& codeExceptions);
    static void DeserializeInnerClasses(DataReader& reader, PtrArray<InnerClass>& classes);
    static void DeserializeLineNumbers(DataReader& reader, PtrArray<LineNumber>& lineNumbers);
    static void DeserializeLocalVariables(DataReader& reader, PtrArray<LocalVariable>& localVariables);
    // `depth` counts the element values around these structures.
    static void DeserializeAnnotations(DataReader& reader, PtrArray<Annotation>& annotations,
                                       unsigned int depth = 0);
    static void DeserializeParameterAnnotations(DataReader& reader,
                                                PtrArray<ParameterAnnotations>& parameterAnnotations);
    static void DeserializeElementValuePairs(DataReader& reader, PtrArray<ElementValuePair>& pairs,
                                             unsigned int depth = 0);
    static void DeserializeElementValues(DataReader& reader, PtrArray<ElementValue>& values, unsigned int depth = 0);
    static ElementValue* DeserializeElementValue(DataReader& reader, unsigned int depth = 0);

    // Whether an internal name read from a class file may be handed to a
    // loader: no empty, "." or ".." segment, no backslash, colon or NUL.
    static bool IsSafeInternalName(const wxString& name);
};

#endif
