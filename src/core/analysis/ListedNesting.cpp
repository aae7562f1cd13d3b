#include "core/analysis/ListedNesting.h"

#include "core/util/InternalNameUtil.h"
#include "core/util/Limits.h"

namespace {

// Adds the entries of the InnerClasses attribute of the class, then of the
// classes below it in the request (depth first), to the index; a name
// listed twice keeps its first entry. `any` becomes true when a class
// visited has the attribute.
void AddListed(ClassFile* classFile, StringToPtrMap<ListedClass>& index, bool& any, unsigned int depth)
{
    if (classFile == nullptr || depth > Limits::REQUEST_NESTING_WALK)
        return;
    AttributeInnerClasses* attribute = classFile->GetAttributeInnerClasses();
    const ConstantPool& pool = classFile->constants;
    if (attribute != nullptr)
        any = true;
    for (unsigned int i = 0; attribute != nullptr && i < attribute->classes.size; i++) {
        InnerClass* entry = attribute->classes.items[i];
        if (entry == nullptr || !pool.HasConstant(entry->innerClassIndex, Constant::TAG_CLASS))
            continue;
        const wxString& name = pool.GetConstantClassName(entry->innerClassIndex);
        if (index.Find(name) == nullptr)
            index.Put(name, new ListedClass{entry, classFile});
    }
    for (unsigned int i = 0; i < classFile->innerClassFiles.count; i++)
        AddListed(classFile->innerClassFiles.items[i], index, any, depth + 1);
}

// The entry that lists the class `name` in the InnerClasses attribute of the
// outermost class, or of a class below it in the request (depth first);
// null when none does. `any` becomes true when a class of the request has
// the attribute. The index is built once per request, so that a class
// naming thousands of member classes looks each up in constant time.
InnerClass* FindEntry(ClassFile* top, const wxString& name, ClassFile*& lister, bool& any)
{
    if (top->listedClasses == nullptr || top->listedMemberCount != top->innerClassFiles.count) {
        delete top->listedClasses;
        top->listedClasses = nullptr;
        auto* index = new StringToPtrMap<ListedClass>();
        bool listsAny = false;
        try {
            AddListed(top, *index, listsAny, 0);
        } catch (...) {
            delete index;
            throw;
        }
        top->listedClasses = index;
        top->requestListsAny = listsAny;
        top->listedMemberCount = top->innerClassFiles.count;
    }
    any = top->requestListsAny;
    auto* found = top->listedClasses->Find(name);
    if (found == nullptr)
        return nullptr;
    ListedClass* listed = found->GetValue();
    lister = listed->lister;
    return listed->entry;
}

enum : int { TOP_LEVEL = -1, BY_CHARACTERS = -2 };

// The length of the enclosing class's name in `name` (the '$' that nests it
// stands there); TOP_LEVEL for a class that no class of the request lists
// (the request's top-level class itself included), BY_CHARACTERS when the request cannot tell (a local or anonymous class,
// which is listed without an enclosing class, or no attribute at all).
int NestingCut(ClassFile* context, const wxString& name)
{
    if (context == nullptr)
        return BY_CHARACTERS;
    ClassFile* top = context;
    for (unsigned int i = 0; top->outerClass != nullptr && i < Limits::REQUEST_NESTING_WALK; i++)
        top = top->outerClass;
    ClassFile* own = context->FindInRequest(name);
    if (own != nullptr && own->thisClassName == name && own->outerClass != nullptr) {
        const wxString& outer = own->outerClass->thisClassName;
        if (name.length() > outer.length() + 1 && name.StartsWith(outer) && name[outer.length()] == wxT('$'))
            return static_cast<int>(outer.length());
        return BY_CHARACTERS;
    }
    ClassFile* lister = nullptr;
    bool any = false;
    InnerClass* entry = FindEntry(top, name, lister, any);
    // The request's own top-level class lists itself when it is nested.
    if (entry == nullptr)
        return any || (own == top && own->thisClassName == name) ? TOP_LEVEL : BY_CHARACTERS;
    const ConstantPool& pool = lister->constants;
    if (entry->outerClassIndex == 0 || !pool.HasConstant(entry->outerClassIndex, Constant::TAG_CLASS))
        return BY_CHARACTERS;
    const wxString& outer = pool.GetConstantClassName(entry->outerClassIndex);
    if (name.length() > outer.length() + 1 && name.StartsWith(outer) && name[outer.length()] == wxT('$'))
        return static_cast<int>(outer.length());
    return BY_CHARACTERS;
}

} // namespace

wxString ListedNesting::NestedDots(ClassFile* context, const wxString& internalName)
{
    // A name without '$' nests nothing (most names): no lookup.
    if (internalName.Find(wxT('$')) == wxNOT_FOUND)
        return internalName;
    wxString result = internalName;
    wxString name = internalName;
    for (unsigned int i = 0; i < Limits::REQUEST_NESTING_WALK; i++) {
        int cut = NestingCut(context, name);
        if (cut == TOP_LEVEL)
            return result;
        if (cut == BY_CHARACTERS) {
            wxString dotted = InternalNameUtil::NestedDots(name);
            return dotted + result.Mid(name.length());
        }
        result[static_cast<size_t>(cut)] = wxT('.');
        name = name.Left(static_cast<size_t>(cut));
    }
    return InternalNameUtil::NestedDots(internalName);
}

wxString ListedNesting::OutermostClassName(ClassFile* context, const wxString& internalName)
{
    wxString dotted = NestedDots(context, internalName);
    size_t start = static_cast<size_t>(internalName.Find(wxT('/'), true) + 1);
    for (size_t at = start; at < internalName.length(); at++) {
        if (internalName[at] == wxT('$') && dotted[at] == wxT('.'))
            return internalName.Left(at);
    }
    return internalName;
}

wxString ListedNesting::NestedDotsOfTail(ClassFile* context, const wxString& internalName, const wxString& text)
{
    if (text.length() > internalName.length())
        return InternalNameUtil::NestedDots(text);
    size_t offset = internalName.length() - text.length();
    for (size_t i = 0; i < text.length(); i++) {
        wxChar c = internalName[offset + i];
        wxChar t = text[i];
        if (t != c && !(c == wxT('/') && t == wxT('.')))
            return InternalNameUtil::NestedDots(text);
    }
    // Only a '$' of the text can become a dot (most tails have none).
    if (text.Find(wxT('$')) == wxNOT_FOUND)
        return text;
    wxString dotted = NestedDots(context, internalName);
    wxString result = text;
    for (size_t i = 0; i < text.length(); i++) {
        if (text[i] == wxT('$') && dotted[offset + i] == wxT('.'))
            result[i] = wxT('.');
    }
    return result;
}
