#include "core/analysis/ClassAnalysis.h"

#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/ClassFile.h"

// The analysis stages are filled in as the analysis is built; until then a
// class goes to the writers as it was read.

void ClassAnalysis::RegisterInnerClasses(InnerClassMap*, ClassFile*) {}
void ClassAnalysis::AnalyzeSwitchMapClass(ClassFile*) {}
void ClassAnalysis::PreAnalyzeMethods(ClassFile*) {}
void ClassAnalysis::AnalyzeClass(ReferenceMap*, InnerClassMap*, ClassFile*) {}
void ClassAnalysis::RenameDuplicateFields(ClassFile*) {}
void ClassAnalysis::RenameDuplicateFieldReferences(ClassFile*) {}
void ClassAnalysis::AnalyzeMethods(ReferenceMap*, InnerClassMap*, ClassFile*) {}
void ClassAnalysis::HideAssertionsDisabledField(ClassFile*) {}
void ClassAnalysis::CollectEnumValues(ClassFile*) {}

void ClassAnalysis::CacheMethodReferenceSignatures(ClassFile* classFile)
{
    ConstantPool& constants = classFile->constants;
    for (unsigned int i = constants.constants.count; i-- > 1;) {
        unsigned char tag = constants.GetTag(i);
        if (tag != Constant::TAG_METHODREF && tag != Constant::TAG_INTERFACE_METHODREF)
            continue;
        ConstantMethodref* reference = constants.GetConstantMethodref(i);
        ConstantNameAndType* nameAndType = constants.GetConstantNameAndType(reference->nameAndTypeIndex);
        const wxString& descriptor = constants.GetConstantUtf8(nameAndType->descriptorIndex);
        TypeSignatureUtil::GetParameterSignatures(&reference->parameterSignatures, descriptor);
        reference->returnedSignature = TypeSignatureUtil::GetReturnedSignature(descriptor);
    }
}
