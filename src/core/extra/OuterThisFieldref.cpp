// The constant-pool reference to the outer instance of an inner class.
#include "core/classfile/ClassFile.h"
#include "core/util/Exception.h"
#include "core/util/StringConstants.h"

unsigned int ClassFile::AddOuterThisFieldref(ClassFile* classFile)
{
    if (classFile == nullptr || classFile->outerClass == nullptr)
        throw new Exception(wxT("No outer class"));
    ConstantPool& pool = classFile->constants;
    const wxString& outerName = classFile->outerClass->thisClassName;
    unsigned int classIndex = pool.AddConstantClass(pool.AddConstantUtf8(outerName));
    unsigned int nameIndex = pool.AddConstantUtf8(StringConstants::THIS);
    unsigned int descriptorIndex = pool.AddConstantUtf8(wxT("L") + outerName + wxT(";"));
    unsigned int nameAndType = pool.AddConstantNameAndType(nameIndex, descriptorIndex);
    return pool.AddConstantFieldref(classIndex, nameAndType);
}
