/*
 * Walks the supertypes of a class that are present in the request, depth first from a work list,
 * to find a method of the same name whose parameter list differs from a given descriptor but has
 * the same parameter count. The walk does not expand `owner`, so on that path neither `owner` nor
 * the classes above it are searched; meeting `owner` only sets `reached`. Names are visited once
 * each, classes not found in the request are dropped together with their supertypes, and the walk
 * stops once `Limits::REQUEST_NESTING_WALK` distinct names have been seen.
 */
#include "core/analysis/ReceiverOverloads.h"

#include <set>
#include <vector>

#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/ClassFile.h"
#include "core/classfile/Method.h"
#include "core/util/Limits.h"

namespace {

// The parameter part of a method descriptor: "(Ljava/lang/String;)".
wxString ParameterPart(const wxString& descriptor)
{
    // Everything up to and including the first ')': "(IJ)V" gives "(IJ)". A descriptor without ')'
    // is returned whole.
    int close = descriptor.Find(wxT(')'));
    return close == wxNOT_FOUND ? descriptor : descriptor.Left(static_cast<size_t>(close) + 1);
}

} // namespace

bool ReceiverOverloads::HasOtherOverload(ClassFile* from, const wxString& className, const wxString& owner, const wxString& name,
                                         const wxString& descriptor, bool& reached)
{
    reached = false;
    wxString parameters = ParameterPart(descriptor);
    unsigned int arity = TypeSignatureUtil::CountParameters(descriptor);
    std::vector<wxString> work(1, className);
    std::set<wxString> seen;
    bool found = false;
    // When the bound is hit, the loop ends with work still queued, and the result covers only the
    // classes visited so far.
    while (!work.empty() && seen.size() < Limits::REQUEST_NESTING_WALK) {
        wxString current = work.back();
        work.pop_back();
        // An empty name, as pushed for a class with no superclass name, is dropped. A name already
        // seen is also dropped, so an interface reached along two paths is searched once.
        if (current.empty() || !seen.insert(current).second)
            continue;
        // The owner is not expanded, which keeps its own methods and its supertypes on this path
        // out of the search.
        if (current == owner) {
            reached = true;
            continue;
        }
        ClassFile* known = from->FindInRequest(current);
        if (known == nullptr)
            continue;
        for (unsigned int i = 0; i < known->methods.size; i++) {
            Method* m = known->methods.items[i];
            if (m == nullptr || (m->accessFlags & (Base::ACC_SYNTHETIC | Base::ACC_BRIDGE)) != 0)
                continue;
            if (!known->constants.HasConstant(m->nameIndex, Constant::TAG_UTF8) ||
                !known->constants.HasConstant(m->descriptorIndex, Constant::TAG_UTF8))
                continue;
            if (known->constants.GetConstantUtf8(m->nameIndex) != name)
                continue;
            const wxString& other = known->constants.GetConstantUtf8(m->descriptorIndex);
            // Only parameter lists are compared, so return types do not matter. For descriptor
            // "(I)V", the descriptor "(J)Z" counts, because the lists differ and both have 1
            // parameter. "(I)Z" does not count, because its list is the same.
            if (ParameterPart(other) != parameters && TypeSignatureUtil::CountParameters(other) == arity)
                found = true;
        }
        // The loop goes on after a match so that `reached` reflects every supertype met.
        work.push_back(known->superClassName);
        for (unsigned int i = 0; i < known->interfaces.size; i++) {
            if (known->constants.HasConstant(known->interfaces.items[i], Constant::TAG_CLASS))
                work.push_back(known->constants.GetConstantClassName(known->interfaces.items[i]));
        }
    }
    return found;
}

