#include "core/analysis/OuterReferenceReconstructor.h"

OuterReferenceReconstructor::OuterReferenceReconstructor(ClassAnalysis::InnerClassMap* innerClasses,
                                                         ClassFile* classFile)
    : innerClasses(innerClasses), classFile(classFile)
{
}

// Not built yet: the references stay as built.
void OuterReferenceReconstructor::Reconstruct(Method*, PtrList<Instruction>&) {}
