/*
 * Gives the type descriptor that each object or array creation node yields, built from its
 * constant-pool entries or its primitive type code. The destructors free the operand trees these
 * nodes own. Without a constant pool, every pool-based answer is an empty string.
 */
#include "core/instruction/NewInstruction.h"

#include "core/classfile/ConstantPool.h"
#include "core/instruction/SignatureRules.h"
#include "core/util/StringConstants.h"

wxString New::GetReturnedSignature(ConstantPool* constants, LocalVariables*)
{
    if (constants == nullptr)
        return wxString();
    const wxString& name = constants->GetConstantClassName(index);
    // An empty class name yields an empty result rather than "L;".
    if (name.empty())
        return wxString();
    return StringConstants::SIGNATURE_L + name + StringConstants::SEMICOLON;
}

NewArray::~NewArray()
{
    DeleteTree(dimension);
}

// "[" + the letter of the JVM array type code (4 boolean to 11 long).
wxString NewArray::GetReturnedSignature(ConstantPool*, LocalVariables*)
{
    // Indexed by atype - 4. Example: atype 10 is letters[6], 'I', which gives "[I"; code 4 gives
    // "[Z".
    static const wxChar letters[] = wxT("ZCFDBSIJ");
    if (atype < 4 || atype > 11)
        return wxString();
    return StringConstants::OPEN_BRACKET + wxString(letters[atype - 4]);
}

ANewArray::~ANewArray()
{
    DeleteTree(dimension);
}

// One more dimension than the element class: "[" + its descriptor.
wxString ANewArray::GetReturnedSignature(ConstantPool* constants, LocalVariables*)
{
    if (constants == nullptr)
        return wxString();
    wxString element = SignatureRules::ClassNameToDescriptor(constants->GetConstantClassName(index));
    // An element with no descriptor makes the whole result empty, rather than a bare "[".
    if (element.empty())
        return wxString();
    return StringConstants::OPEN_BRACKET + element;
}

MultiANewArray::~MultiANewArray()
{
    DeleteAll(dimensions);
}

// The Class constant names the array type itself.
wxString MultiANewArray::GetReturnedSignature(ConstantPool* constants, LocalVariables*)
{
    if (constants == nullptr)
        return wxString();
    // A Class constant for an array type is already in descriptor form, so no "[" is added.
    return constants->GetConstantClassName(index);
}

InitArrayInstruction::~InitArrayInstruction()
{
    DeleteTree(newArray);
    DeleteAll(values);
}
