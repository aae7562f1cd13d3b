#include "core/analysis/VariableNameGenerator.h"

#include <string>

#include <wx/wxcrt.h>

#include "core/classfile/ClassFile.h"
#include "core/util/StringConstants.h"

// A bucket per field; a method's names are a few dozen in real code. The
// maps do not grow, but index their keys once a chain gets long, so the tens
// of thousands of names of a crafted method stay cheap, and a class with
// thousands of small member classes does not fill and clear thousands of
// empty buckets for each of them and each of their methods.
DefaultVariableNameGenerator::DefaultVariableNameGenerator(ClassFile* classFile)
    : fieldNames(classFile != nullptr ? classFile->fields.size + 1 : 1), localNames(64), nextNumbers(64)
{
    if (classFile == nullptr)
        return;
    for (unsigned int i = 0; i < classFile->fields.size; i++) {
        Field* field = classFile->fields.items[i];
        // A name that is no Utf8 entry names no field a local could hide;
        // the writer reports such a field, the generator only skips it.
        if (field != nullptr && (field->nameIndex == 0 || classFile->constants.HasConstant(field->nameIndex, Constant::TAG_UTF8)))
            fieldNames.Put(classFile->constants.GetConstantUtf8(field->nameIndex), 1);
    }
}

void DefaultVariableNameGenerator::ClearLocalVariableNames()
{
    localNames.Clear();
    nextNumbers.Clear();
}

void DefaultVariableNameGenerator::ReserveLocalVariableName(const wxString& name)
{
    localNames.Put(name, 1);
}

bool DefaultVariableNameGenerator::IsTaken(const wxString& name) const
{
    return fieldNames.Get(name) != nullptr || localNames.Get(name) != nullptr;
}

wxString DefaultVariableNameGenerator::UniqueName(const wxString& base, bool onlyOnce)
{
    if (onlyOnce && !IsTaken(base)) {
        localNames.Put(base, 1);
        return base;
    }
    StringToValueMap<unsigned int>::Entry* memo = nextNumbers.Get(base);
    unsigned int number = memo == nullptr ? 1 : memo->GetValue();
    wxString name;
    for (;; number++) {
        name = base + wxString(std::to_string(number));
        if (!IsTaken(name))
            break;
    }
    nextNumbers.Put(base, number + 1);
    localNames.Put(name, 1);
    return name;
}

unsigned int DefaultVariableNameGenerator::ArrayPrefixLength(const wxString& signature)
{
    size_t length = signature.length();
    size_t p = 0;
    while (p < length) {
        if (signature[p] == wxT('['))
            p++;
        else if (signature[p] == wxT('L') && p + 1 < length && signature[p + 1] == wxT('['))
            p += 2;
        else
            break;
    }
    return static_cast<unsigned int>(p);
}

// Simple name of a class signature: java/util/Map$Entry gives Entry,
// List<...> gives List, a/B$1 gives 1; the first character upper-cased.
static wxString SimpleClassName(const wxString& signature)
{
    wxString name = signature.length() >= 2 ? signature.Mid(1, signature.length() - 2) : wxString();
    int angle = name.Find(wxT('<'));
    if (angle != wxNOT_FOUND)
        name.Truncate(static_cast<size_t>(angle));
    int dollar = name.Find(wxT('$'), true);
    if (dollar != wxNOT_FOUND)
        name = name.Mid(static_cast<size_t>(dollar) + 1);
    int slash = name.Find(wxT('/'), true);
    if (slash != wxNOT_FOUND)
        name = name.Mid(static_cast<size_t>(slash) + 1);
    if (!name.empty())
        name[0] = wxToupper(name[0]);
    return name;
}

wxString DefaultVariableNameGenerator::TypeWord(const wxString& signature)
{
    if (signature.empty())
        return wxT("?");
    switch (static_cast<wxChar>(signature[0])) {
    case wxT('B'):
        return StringConstants::TYPE_WORD_BYTE;
    case wxT('C'):
        return StringConstants::TYPE_WORD_CHAR;
    case wxT('D'):
        return StringConstants::TYPE_WORD_DOUBLE;
    case wxT('F'):
        return StringConstants::TYPE_WORD_FLOAT;
    case wxT('I'):
        return StringConstants::TYPE_WORD_INT;
    case wxT('J'):
        return StringConstants::TYPE_WORD_LONG;
    case wxT('S'):
        return StringConstants::TYPE_WORD_SHORT;
    case wxT('Z'):
        return StringConstants::TYPE_WORD_BOOLEAN;
    case wxT('['):
        return StringConstants::TYPE_WORD_ARRAY;
    case wxT('L'):
        return SimpleClassName(signature);
    case wxT('T'):
        return signature.length() >= 2 ? signature.Mid(1, signature.length() - 2) : wxString();
    default:
        return wxT("?");
    }
}

wxString DefaultVariableNameGenerator::GenerateParameterName(const wxString& signature, bool onlyOnce,
                                                             int anonymousDepth)
{
    wxString prefix;
    if (anonymousDepth <= 0)
        prefix = StringConstants::NAME_PARAM;
    else if (anonymousDepth == 1)
        prefix = wxT("paramAnonymous");
    else
        prefix = wxString::Format(wxT("paramAnonymous%d"), anonymousDepth);
    unsigned int arrayPrefix = ArrayPrefixLength(signature);
    wxString base = arrayPrefix > 0 ? prefix + wxT("ArrayOf") + TypeWord(signature.Mid(arrayPrefix))
                                    : prefix + TypeWord(signature);
    return UniqueName(base, onlyOnce);
}

wxString DefaultVariableNameGenerator::GenerateLocalVariableName(const wxString& signature, bool onlyOnce)
{
    unsigned int arrayPrefix = ArrayPrefixLength(signature);
    if (arrayPrefix > 0)
        return UniqueName(StringConstants::NAME_ARRAY_OF + TypeWord(signature.Mid(arrayPrefix)), onlyOnce);
    wxChar first = signature.empty() ? wxT('\0') : static_cast<wxChar>(signature[0]);
    switch (first) {
    case wxT('B'):
        return UniqueName(wxT("b"), onlyOnce);
    case wxT('C'):
        return UniqueName(wxT("c"), onlyOnce);
    case wxT('D'):
        return UniqueName(wxT("d"), onlyOnce);
    case wxT('F'):
        return UniqueName(wxT("f"), onlyOnce);
    case wxT('J'):
        return UniqueName(wxT("l"), onlyOnce);
    case wxT('S'):
        return UniqueName(wxT("s"), onlyOnce);
    case wxT('Z'):
        return UniqueName(StringConstants::NAME_BOOL, onlyOnce);
    case wxT('L'): {
        wxString simple = SimpleClassName(signature);
        if (simple == wxT("String"))
            return UniqueName(StringConstants::NAME_STR, onlyOnce);
        return UniqueName(StringConstants::NAME_LOCAL + simple, onlyOnce);
    }
    // A type variable is named after it, as a class is: localE.
    case wxT('T'):
        return UniqueName(StringConstants::NAME_LOCAL + TypeWord(signature), onlyOnce);
    case wxT('I'): {
        static const wxChar* const intNames[] = {wxT("i"), wxT("j"), wxT("k"), wxT("m"), wxT("n")};
        for (const wxChar* candidate : intNames) {
            wxString name(candidate);
            if (!IsTaken(name)) {
                localNames.Put(name, 1);
                return name;
            }
        }
        return UniqueName(wxT("i"), false);
    }
    default:
        return wxT("?");
    }
}
