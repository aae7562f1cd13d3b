/*
 * Supplies the type text the node classes report. OfLocalVariable reads a local's descriptor from
 * the pool only once the analysis has settled it, and GenericOfLocalVariable returns the local's
 * generic signature only when ErasesTo finds that it matches that descriptor; missing inputs give
 * an empty string.
 */
#include "core/instruction/SignatureRules.h"

#include "core/classfile/ConstantPool.h"
#include "core/classfile/LocalVariables.h"
#include "core/util/StringConstants.h"

wxString SignatureRules::ClassNameToDescriptor(const wxString& internalName)
{
    if (internalName.empty())
        return wxString();
    // An array name is already a descriptor: "[I" stays "[I", while "java/lang/String" becomes
    // "Ljava/lang/String;".
    if (internalName[0] == wxT('['))
        return internalName;
    return StringConstants::SIGNATURE_L + internalName + StringConstants::SEMICOLON;
}

wxString SignatureRules::OfLocalVariable(ConstantPool* constants, LocalVariables* localVariables, unsigned int slot,
                                         int pc)
{
    if (constants == nullptr || localVariables == nullptr)
        return wxString();
    LocalVariable* variable = localVariables->Find(static_cast<int>(slot), pc);
    // The pending marks are not pool indexes, so they are filtered out before the read.
    if (variable == nullptr || IsPendingType(variable->signatureIndex))
        return wxString();
    return constants->GetConstantUtf8(static_cast<unsigned int>(variable->signatureIndex));
}

bool SignatureRules::ErasesTo(const wxString& generic, const wxString& descriptor)
{
    size_t dimensions = 0;
    while (dimensions < generic.length() && generic[dimensions] == wxT('['))
        dimensions++;
    // Dimensions must match and leave an element behind: generic "[[I" against "[I" fails here.
    if (descriptor.length() <= dimensions || descriptor.Left(dimensions) != generic.Left(dimensions))
        return false;
    wxString element = generic.Mid(dimensions);
    wxString erased = descriptor.Mid(dimensions);
    if (element.empty() || erased.empty())
        return false;
    switch (static_cast<wxChar>(element[0])) {
    case wxT('T'):
        // A type variable: its erasure (a bound) is some reference type.
        return element.length() > 2 && element.Last() == wxT(';') && element.find(wxT(';')) == element.length() - 1 &&
               element.find(wxT('<')) == wxString::npos && erased[0] == wxT('L') && erased.Last() == wxT(';');
    case wxT('L'): {
        // Only characters outside angle brackets are kept: "Ljava/util/List<TE;>;" becomes
        // "Ljava/util/List;".
        wxString stripped;
        unsigned int nesting = 0;
        for (size_t i = 0; i < element.length(); i++) {
            wxChar c = element[i];
            if (c == wxT('<')) {
                nesting++;
            } else if (c == wxT('>')) {
                if (nesting == 0)
                    return false;
                nesting--;
            } else if (nesting == 0) {
                // "LOuter<TT;>.Inner;" strips to "LOuter$Inner;", the descriptor form.
                stripped += c == wxT('.') ? wxT('$') : c;
            }
        }
        return nesting == 0 && stripped == erased;
    }
    default:
        // A primitive is one character matched exactly.
        return element.length() == 1 && element == erased;
    }
}

wxString SignatureRules::GenericOfLocalVariable(ConstantPool* constants, const LocalVariable* variable)
{
    // Non-positive indexes name no pool entry; this excludes the pending marks and 0.
    if (constants == nullptr || variable == nullptr || variable->genericSignatureIndex <= 0 ||
        variable->signatureIndex <= 0)
        return wxString();
    unsigned int index = static_cast<unsigned int>(variable->genericSignatureIndex);
    if (!constants->HasConstant(index, Constant::TAG_UTF8))
        return wxString();
    const wxString& generic = constants->GetConstantUtf8(index);
    const wxString& descriptor = constants->GetConstantUtf8(static_cast<unsigned int>(variable->signatureIndex));
    return ErasesTo(generic, descriptor) ? generic : wxString();
}
