#ifndef ZQ_CORE_ANALYSIS_REFERENCECOLLECTION_H
#define ZQ_CORE_ANALYSIS_REFERENCECOLLECTION_H

class ClassFile;
class ReferenceMap;

// Collects every class that a finished class tree refers to, and prunes the
// names that must not be written by their simple name.
class ReferenceCollection {
public:
    static void CollectReferences(ReferenceMap* references, ClassFile* classFile);
    static void ResolveImportConflicts(ReferenceMap* references, ClassFile* classFile);
};

#endif
