#ifndef ZQ_CORE_ANALYSIS_FIELDSCOPE_H
#define ZQ_CORE_ANALYSIS_FIELDSCOPE_H

#include <wx/string.h>

#include "core/classfile/ClassFile.h"
#include "core/instruction/DepthLimit.h"
#include "core/util/StringConstants.h"

// Whether no field of that name is in scope in the class: none that
// it or its super classes of the request declare, and, unless the name is
// the source's own (`certain`), no super class outside the request but
// Object that could declare one.
inline bool NoFieldNamed(ClassFile* local, const wxString& name, bool certain)
{
    ClassFile* current = local;
    for (unsigned int i = 0; i <= DepthLimit::MAX_TREE_DEPTH; i++) {
        for (unsigned int f = 0; f < current->fields.size; f++) {
            Field* field = current->fields.items[f];
            if (field != nullptr && current->constants.GetConstantUtf8(field->nameIndex) == name)
                return false;
        }
        ClassFile* super = current->FindInRequest(current->superClassName);
        if (super == nullptr)
            return certain || current->superClassName == StringConstants::JAVA_LANG_OBJECT;
        current = super;
    }
    return false;
}

#endif
