// The constant-pool reference to the outer instance of an inner class.
#include "core/analysis/OuterReferenceReconstructor.h"
#include "core/classfile/ClassFile.h"
#include "core/extra/Extras.h"
#include "core/util/Exception.h"

unsigned int ClassFileExtras::AddOuterThisFieldref(ClassFile* classFile)
{
    if (classFile == nullptr || classFile->outerClass == nullptr)
        throw new Exception(wxT("No outer class"));
    return OuterReferenceReconstructor::AddOuterThisFieldref(classFile);
}
