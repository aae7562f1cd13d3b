#include "core/classfile/ClassFile.h"
#include "core/classfile/SimpleClassName.h"

#include <algorithm>
#include <cwchar>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/classfile/AttributeLookup.h"
#include "core/util/Limits.h"
#include "core/util/StringConstants.h"

// Each method whose name is a Utf8 entry, as (hash of the name, slot),
// sorted: the methods a name can match are one run of it, in slot order.
struct ClassFile::MethodNames {
    Method* const* items;
    unsigned int size;
    std::vector<std::pair<size_t, unsigned int>> byHash;
};

ClassFile::ClassFile()
    : Base(0), minorVersion(0), majorVersion(0), thisClassIndex(0), superClassIndex(0), interfaces(0),
      outerClass(nullptr), outerThisField(nullptr), innerClassFiles(0), staticInitializer(nullptr), enumValues(0),
      localDeclarationBefore(nullptr), localOuterParameter(0), localCapturedParameters(0), memberCapturedParameters(0), accessors(10), switchMaps(128),
      listedClasses(nullptr), requestListsAny(false), listedMemberCount(0),
      listedNesting(NESTING_UNLISTED)
{
}

ClassFile::~ClassFile()
{
    delete listedClasses;
}

void ClassFile::Initialize()
{
    thisClassName = constants.GetConstantClassName(thisClassIndex);
    superClassName = constants.GetConstantClassName(superClassIndex);
    signature = StringConstants::SIGNATURE_L + thisClassName + StringConstants::SEMICOLON;
    int slash = thisClassName.Find(wxT('/'), true);
    packageName = slash == wxNOT_FOUND ? wxString() : thisClassName.Left(static_cast<size_t>(slash));

    // The compilers list the class itself among the classes its
    // InnerClasses attribute names: a member class with its outer class and
    // simple name, a local class with its simple name only, an anonymous
    // class with neither. Any other entry decides nothing.
    listedNesting = NESTING_UNLISTED;
    AttributeInnerClasses* inner = GetAttributeInnerClasses();
    for (unsigned int i = 0; inner != nullptr && i < inner->classes.size; i++) {
        InnerClass* entry = inner->classes.items[i];
        if (entry == nullptr || !constants.HasConstant(entry->innerClassIndex, Constant::TAG_CLASS) ||
            constants.GetConstantClassName(entry->innerClassIndex) != thisClassName)
            continue;
        if (entry->innerNameIndex != 0)
            listedNesting = entry->outerClassIndex != 0 ? NESTING_MEMBER : NESTING_LOCAL;
        else if (entry->outerClassIndex == 0)
            listedNesting = NESTING_ANONYMOUS;
        break;
    }

    staticInitializer = nullptr;
    for (unsigned int i = methods.size; i-- > 0;) {
        Method* method = methods.items[i];
        if (method != nullptr && (method->accessFlags & ACC_STATIC) != 0
            && method->nameIndex == constants.clinitIndex) {
            staticInitializer = method;
            break;
        }
    }
}

AttributeInnerClasses* ClassFile::GetAttributeInnerClasses() const
{
    return AttributeLookup::Find<AttributeInnerClasses>(attributes);
}

bool ClassFile::IsAnonymous() const
{
    if (listedNesting != NESTING_UNLISTED)
        return listedNesting != NESTING_MEMBER;
    int dollar = thisClassName.Find(wxT('$'), true);
    if (dollar == wxNOT_FOUND)
        return false;
    size_t next = static_cast<size_t>(dollar) + 1;
    if (next >= thisClassName.length())
        return false;
    wxChar c = thisClassName[next];
    return c >= wxT('0') && c <= wxT('9');
}

bool ClassFile::HasAnonymousName() const
{
    if (listedNesting != NESTING_UNLISTED)
        return listedNesting == NESTING_ANONYMOUS;
    if (!IsAnonymous())
        return false;
    size_t start = static_cast<size_t>(thisClassName.Find(wxT('$'), true)) + 1;
    for (size_t i = start; i < thisClassName.length(); i++) {
        wxChar c = thisClassName[i];
        if (c < wxT('0') || c > wxT('9'))
            return false;
    }
    return true;
}

// Where the simple name stands in the binary name.
void SimpleClassNameSpan(const ClassFile* classFile, size_t& start, size_t& length)
{
    const wxString& thisClassName = classFile->thisClassName;
    const ClassFile* outerClass = classFile->outerClass;
    // An inner class whose own name is not longer than its outer class's
    // (possible only when the file declares another name than the one it was
    // loaded by) falls back to the rule for top-level classes.
    if (outerClass != nullptr && thisClassName.length() > outerClass->thisClassName.length() + 1) {
        start = outerClass->thisClassName.length() + 1;
        length = thisClassName.length() - start;
        if (classFile->localDeclarationBefore == nullptr)
            return;
        // A declared local class goes by the name after the compiler's
        // number.
        size_t digits = 0;
        while (digits < length && thisClassName[start + digits] >= wxT('0') &&
               thisClassName[start + digits] <= wxT('9'))
            digits++;
        start += digits;
        length -= digits;
        return;
    }
    int slash = thisClassName.Find(wxT('/'), true);
    start = slash == wxNOT_FOUND ? 0 : static_cast<size_t>(slash) + 1;
    length = thisClassName.length() - start;
}

wxString ClassFile::GetSimpleClassName() const
{
    size_t start = 0;
    size_t length = 0;
    SimpleClassNameSpan(this, start, length);
    return thisClassName.Mid(start, length);
}

bool HasSimpleClassName(const ClassFile* classFile, const wxString& simple)
{
    size_t start = 0;
    size_t length = 0;
    SimpleClassNameSpan(classFile, start, length);
    return length == simple.length() && classFile->thisClassName.compare(start, length, simple) == 0;
}

ClassFile* ClassFile::GetInnerClassFile(const wxString& internalName) const
{
    size_t length = thisClassName.length();
    if (internalName.length() <= length + 1 || internalName[length] != wxT('$')
        || !internalName.StartsWith(thisClassName))
        return nullptr;
    for (unsigned int i = innerClassFiles.count; i-- > 0;) {
        ClassFile* inner = innerClassFiles.items[i];
        if (inner != nullptr && inner->thisClassName == internalName)
            return inner;
    }
    return nullptr;
}

Field* ClassFile::GetField(unsigned int nameIndex, unsigned int descriptorIndex) const
{
    for (unsigned int i = fields.size; i-- > 0;) {
        Field* field = fields.items[i];
        if (field != nullptr && field->nameIndex == nameIndex && field->descriptorIndex == descriptorIndex)
            return field;
    }
    return nullptr;
}

Field* ClassFile::GetFieldByNameAndType(const ConstantNameAndType* nameAndType) const
{
    if (nameAndType == nullptr)
        return nullptr;
    return GetField(nameAndType->nameIndex, nameAndType->descriptorIndex);
}

// A member whose name or descriptor index names no Utf8 entry cannot match
// any text; it is passed over instead of failing the whole search.
// The text of the Utf8 entry at the index; null when the index names no
// Utf8 entry (index 0 included).
static const wxString* Utf8At(const ConstantPool& pool, unsigned int index)
{
    if (index >= pool.constants.count)
        return nullptr;
    const Constant* constant = pool.constants.items[index];
    if (constant == nullptr || constant->tag != Constant::TAG_UTF8)
        return nullptr;
    return &static_cast<const ConstantUtf8*>(constant)->value;
}

static bool SameText(const wxString& a, const wxString& b)
{
    size_t length = a.length();
    return length == b.length() && std::wmemcmp(a.wx_str(), b.wx_str(), length) == 0;
}

// The searches below run over every member for each look-up: the entries
// are read straight from the pool, the lengths compared first.
static bool MemberMatches(const ConstantPool& pool, const FieldOrMethod* member, const wxString& name,
                          const wxString& descriptor)
{
    if (member == nullptr)
        return false;
    const wxString* memberName = Utf8At(pool, member->nameIndex);
    const wxString* memberDescriptor = Utf8At(pool, member->descriptorIndex);
    return memberName != nullptr && memberDescriptor != nullptr && SameText(*memberName, name) &&
           SameText(*memberDescriptor, descriptor);
}

Field* ClassFile::GetField(const wxString& name, const wxString& descriptor) const
{
    for (unsigned int i = fields.size; i-- > 0;) {
        if (MemberMatches(constants, fields.items[i], name, descriptor))
            return fields.items[i];
    }
    return nullptr;
}

Method* ClassFile::GetMethod(unsigned int nameIndex, unsigned int descriptorIndex) const
{
    for (unsigned int i = methods.size; i-- > 0;) {
        Method* method = methods.items[i];
        if (method != nullptr && method->nameIndex == nameIndex && method->descriptorIndex == descriptorIndex)
            return method;
    }
    return nullptr;
}

namespace {

size_t HashOfText(const wxString& text)
{
    return std::hash<std::wstring_view>()(std::wstring_view(text.wx_str(), text.length()));
}

// Below this many methods a search looks at every method.
const unsigned int INDEXED_METHODS = 8;

} // namespace


Method* ClassFile::GetMethod(const wxString& name, const wxString& descriptor) const
{
    if (methods.size < INDEXED_METHODS) {
        for (unsigned int i = methods.size; i-- > 0;) {
            if (MemberMatches(constants, methods.items[i], name, descriptor))
                return methods.items[i];
        }
        return nullptr;
    }
    if (methodNames == nullptr || methodNames->items != methods.items || methodNames->size != methods.size) {
        std::unique_ptr<MethodNames> made(new MethodNames{methods.items, methods.size, {}});
        made->byHash.reserve(methods.size);
        for (unsigned int i = 0; i < methods.size; i++) {
            const wxString* methodName =
                methods.items[i] != nullptr ? Utf8At(constants, methods.items[i]->nameIndex) : nullptr;
            if (methodName != nullptr)
                made->byHash.emplace_back(HashOfText(*methodName), i);
        }
        std::sort(made->byHash.begin(), made->byHash.end());
        methodNames = std::move(made);
    }
    // The same answer as the search from the last method: the run of the
    // name's hash holds every method of that name, each one checked whole,
    // from the highest slot down.
    const std::vector<std::pair<size_t, unsigned int>>& byHash = methodNames->byHash;
    size_t hash = HashOfText(name);
    auto first = std::lower_bound(byHash.begin(), byHash.end(), std::make_pair(hash, 0u));
    for (auto at = std::upper_bound(first, byHash.end(), std::make_pair(hash, ~0u)); at != first;) {
        --at;
        Method* method = methods.items[at->second];
        if (MemberMatches(constants, method, name, descriptor))
            return method;
    }
    return nullptr;
}

void ClassFile::AddAccessor(const wxString& methodName, const wxString& descriptor, Accessor* accessor)
{
    StringToValueMap<StringToPtrMap<Accessor>*>::Entry* entry = accessors.Find(methodName);
    StringToPtrMap<Accessor>* byDescriptor;
    if (entry != nullptr) {
        byDescriptor = entry->value;
    } else {
        byDescriptor = new StringToPtrMap<Accessor>(1);
        accessors.Put(methodName, byDescriptor);
    }
    byDescriptor->Put(descriptor, accessor);
}

void ClassFile::SetOuterClass(ClassFile* outer)
{
    outerClass = outer;
    if (!IsAnonymous())
        return;
    if (superClassIndex != constants.objectClassIndex)
        displaySuperType = superClassName;
    else if (interfaces.size > 0)
        displaySuperType = constants.GetConstantClassName(interfaces.items[0]);
    else
        displaySuperType = StringConstants::JAVA_LANG_OBJECT;
}

ClassFile* ClassFile::FindInRequest(const wxString& name)
{
    ClassFile* current = this;
    for (unsigned int i = 0; current->outerClass != nullptr && i < Limits::REQUEST_NESTING_WALK; i++)
        current = current->outerClass;
    for (unsigned int i = 0; current != nullptr && i < Limits::REQUEST_NESTING_WALK; i++) {
        const wxString& own = current->thisClassName;
        if (own == name)
            return current;
        if (name.length() <= own.length() || name[own.length()] != wxT('$') || !name.StartsWith(own))
            return nullptr;
        ClassFile* next = nullptr;
        for (unsigned int j = 0; j < current->innerClassFiles.count && next == nullptr; j++) {
            ClassFile* inner = current->innerClassFiles.items[j];
            if (inner == nullptr)
                continue;
            const wxString& innerName = inner->thisClassName;
            if (innerName == name ||
                (name.length() > innerName.length() && name[innerName.length()] == wxT('$') &&
                 name.StartsWith(innerName)))
                next = inner;
        }
        current = next;
    }
    return nullptr;
}
