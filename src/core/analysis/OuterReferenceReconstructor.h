#ifndef ZQ_CORE_ANALYSIS_OUTERREFERENCERECONSTRUCTOR_H
#define ZQ_CORE_ANALYSIS_OUTERREFERENCERECONSTRUCTOR_H

#include "core/analysis/ClassAnalysis.h"

// Rewrites, in one method at a time, the references of a class to its
// enclosing instances and to the private members of the classes it is
// nested with (accessor calls, outer-this fields).
class OuterReferenceReconstructor {
public:
    OuterReferenceReconstructor(ClassAnalysis::InnerClassMap* innerClasses, ClassFile* classFile);
    OuterReferenceReconstructor(const OuterReferenceReconstructor&) = delete;
    OuterReferenceReconstructor& operator=(const OuterReferenceReconstructor&) = delete;
    virtual ~OuterReferenceReconstructor() {}

    void Reconstruct(Method* method, PtrList<Instruction>& statements);

private:
    ClassAnalysis::InnerClassMap* innerClasses;
    ClassFile* classFile;
};

#endif
