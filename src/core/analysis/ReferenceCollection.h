#ifndef ZQ_CORE_ANALYSIS_REFERENCECOLLECTION_H
#define ZQ_CORE_ANALYSIS_REFERENCECOLLECTION_H

#include <wx/string.h>

#include "core/util/Array.h"

class Annotation;
class Attribute;
class ClassFile;
class CodeException;
class ConstantPool;
class ElementValue;
class Instruction;
class LocalVariables;
class ParameterAnnotations;
class ReferenceMap;

// Adds the classes that one class's instruction trees name to the reference
// map. One per class walked, on the stack of the collection; inner classes
// get their own, with their own pool.
//
// Pool reads by an instruction's index are checked: an index past the end of
// the pool throws OutOfBoundException, an empty slot or an entry of another
// kind adds nothing.
class ReferenceCollectingVisitor {
public:
    ConstantPool* pool;
    ReferenceMap* references;

    ReferenceCollectingVisitor(ConstantPool* pool, ReferenceMap* references) : pool(pool), references(references) {}

    void Visit(Instruction* node);

    // Adds the class that the Class constant at the index names; any other
    // constant adds nothing.
    void AddClassConstant(unsigned int index);

    // Adds the name; an array descriptor adds its element class, an array of
    // a primitive type nothing.
    void AddClassName(const wxString& name);

private:
    void Visit(Instruction* node, unsigned int depth);
    // Adds the class that owns the field or method reference at the index.
    void AddOwner(unsigned int index);
    // AddClassName of the name of the Class constant at the index (the
    // empty name for index 0).
    void AddClassNameOf(unsigned int classIndex);
};

// Collects every class that a finished class tree refers to, and prunes the
// names that must not be written by their simple name.
class ReferenceCollection {
public:
    // Fills the map from the class and, recursively, its inner classes:
    // names, super types, annotations, fields, methods (their signatures,
    // thrown and caught classes, local variable types and code). Synthetic
    // members, bridge methods and methods whose analysis failed add nothing.
    static void CollectReferences(ReferenceMap* references, ClassFile* classFile);

    // Removes from the map every name that the given top-level class must
    // not write by its simple name: names of its own package (written simply
    // without import), names of other packages whose simple name is shared
    // with another reference, and names of other packages whose simple name
    // is that of a member or local class of the class tree (inside the class
    // the simple name means the member).
    static void ResolveImportConflicts(ReferenceMap* references, ClassFile* classFile);

    static void CollectAttributeReferences(ReferenceMap* references, ConstantPool* pool,
                                           const PtrArray<Attribute>& attributes);
    static void CollectAnnotationReferences(ReferenceMap* references, ConstantPool* pool, Annotation* annotation);
    static void CollectElementValueReferences(ReferenceMap* references, ConstantPool* pool,
                                              ElementValue* elementValue);
    static void CollectParameterAnnotationReferences(ReferenceMap* references, ConstantPool* pool,
                                                     const PtrArray<ParameterAnnotations>& parameters);
    static void CollectFieldReferences(ReferenceMap* references, ClassFile* classFile,
                                       ReferenceCollectingVisitor& visitor);
    static void CollectMethodReferences(ReferenceMap* references, ClassFile* classFile,
                                        ReferenceCollectingVisitor& visitor);
    static void CollectLocalVariableReferences(ReferenceMap* references, ConstantPool* pool,
                                               LocalVariables& localVariables);
    static void CollectCatchTypeReferences(ReferenceMap* references, ConstantPool* pool,
                                           const PtrArray<CodeException>& codeExceptions);

private:
    static void CollectClassReferences(ReferenceMap* references, ClassFile* classFile);
    static void CollectAnnotationReferences(ReferenceMap* references, ConstantPool* pool, Annotation* annotation,
                                            unsigned int depth);
    static void CollectElementValueReferences(ReferenceMap* references, ConstantPool* pool,
                                              ElementValue* elementValue, unsigned int depth);
};

#endif
