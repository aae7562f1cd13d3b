#ifndef ZQ_CORE_ANALYSIS_LISTEDNESTING_H
#define ZQ_CORE_ANALYSIS_LISTEDNESTING_H

#include <wx/string.h>

#include "core/classfile/ClassFile.h"

// Where the '$' of a class's internal name nest it in another class, as the
// request and the InnerClasses attributes of its classes say rather than
// by the characters of the name: a top-level class may be named A$B, and a
// member class In$ner. Each class lists every nested class it refers to, so
// a name that no class of the request lists is a top-level one. Without any
// InnerClasses attribute in the request (stripped by a tool) the character
// rule of InternalNameUtil decides.
namespace ListedNesting {

// The entry of the class's own InnerClasses attribute that lists the class
// `name`; null when the class has no attribute or the attribute does not
// list it.
inline InnerClass* OwnEntry(ClassFile* classFile, const wxString& name)
{
    AttributeInnerClasses* attribute = classFile->GetAttributeInnerClasses();
    const ConstantPool& pool = classFile->constants;
    for (unsigned int i = 0; attribute != nullptr && i < attribute->classes.size; i++) {
        InnerClass* entry = attribute->classes.items[i];
        if (entry != nullptr && pool.HasConstant(entry->innerClassIndex, Constant::TAG_CLASS) &&
            pool.GetConstantClassName(entry->innerClassIndex) == name)
            return entry;
    }
    return nullptr;
}

// The name with each '$' that nests a class written '.', every other
// character as it is (p/Outer$In$ner -> p/Outer.In$ner; p/A$B stays).
wxString NestedDots(ClassFile* context, const wxString& internalName);

// The outermost class of the name (p/Outer of p/Outer$In$ner; p/A$B
// itself).
wxString OutermostClassName(ClassFile* context, const wxString& internalName);

// `text`, a tail of the internal name with '/' possibly written '.', with
// the nesting '$' written '.' (Outer.In$ner of Outer$In$ner).
wxString NestedDotsOfTail(ClassFile* context, const wxString& internalName, const wxString& text);

} // namespace ListedNesting

#endif
