// The constant-pool reference to the outer instance of an inner class.
#include "core/analysis/OuterReferenceReconstructor.h"
#include "core/classfile/ClassFile.h"
#include "core/util/Exception.h"

// The outer-reference analysis builds the same reference; one implementation
// keeps the two from disagreeing.
unsigned int ClassFile::AddOuterThisFieldref(ClassFile* classFile)
{
    if (classFile == nullptr || classFile->outerClass == nullptr)
        throw new Exception(wxT("No outer class"));
    return OuterReferenceReconstructor::AddOuterThisFieldref(classFile);
}
