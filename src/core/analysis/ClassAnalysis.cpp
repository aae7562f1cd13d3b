#include "core/analysis/ClassAnalysis.h"

#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/ClassFile.h"
#include "core/util/Exception.h"

// The analysis stages are filled in as the analysis is built; until then a
// class goes to the writers as it was read.

void ClassAnalysis::RegisterInnerClasses(InnerClassMap*, ClassFile*) {}
void ClassAnalysis::AnalyzeSwitchMapClass(ClassFile*) {}
void ClassAnalysis::PreAnalyzeMethods(ClassFile*) {}
void ClassAnalysis::AnalyzeClass(ReferenceMap*, InnerClassMap*, ClassFile*) {}
void ClassAnalysis::AnalyzeMethods(ReferenceMap*, InnerClassMap*, ClassFile*) {}
void ClassAnalysis::HideAssertionsDisabledField(ClassFile*) {}
void ClassAnalysis::CollectEnumValues(ClassFile*) {}

// Every method reference keeps its own copy of its parameter and returned
// types, and thousands of references may share one long descriptor: a small
// crafted file could ask for gigabytes. Real classes cache a few hundred
// thousand characters at most; past these totals the class is refused.
static const unsigned long long MAX_CACHED_SIGNATURE_CHARACTERS = 8ull * 1024 * 1024;
static const unsigned long long MAX_CACHED_PARAMETERS = 1024ull * 1024;

void ClassAnalysis::CacheMethodReferenceSignatures(ClassFile* classFile)
{
    ConstantPool& constants = classFile->constants;
    unsigned long long characters = 0;
    unsigned long long parameters = 0;
    for (unsigned int i = constants.constants.count; i-- > 1;) {
        unsigned char tag = constants.GetTag(i);
        if (tag != Constant::TAG_METHODREF && tag != Constant::TAG_INTERFACE_METHODREF)
            continue;
        ConstantMethodref* reference = constants.GetConstantMethodref(i);
        ConstantNameAndType* nameAndType = constants.GetConstantNameAndType(reference->nameAndTypeIndex);
        const wxString& descriptor = constants.GetConstantUtf8(nameAndType->descriptorIndex);
        characters += descriptor.length();
        if (characters > MAX_CACHED_SIGNATURE_CHARACTERS)
            throw new DeserializationException(wxT("Method references too large"));
        TypeSignatureUtil::GetParameterSignatures(&reference->parameterSignatures, descriptor);
        parameters += reference->parameterSignatures.GetCount();
        if (parameters > MAX_CACHED_PARAMETERS)
            throw new DeserializationException(wxT("Method references too large"));
        reference->returnedSignature = TypeSignatureUtil::GetReturnedSignature(descriptor);
    }
}
