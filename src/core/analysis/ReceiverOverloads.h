#ifndef ZQ_CORE_ANALYSIS_RECEIVEROVERLOADS_H
#define ZQ_CORE_ANALYSIS_RECEIVEROVERLOADS_H

#include <wx/string.h>

class ClassFile;

// The methods a call would see through a receiver of a narrower type than
// the class its Methodref names.
namespace ReceiverOverloads {

// Whether the class `className` of the request, or one of its supertypes of
// the request other than `owner` and those above it, declares a method
// (neither synthetic nor a bridge) named `name` with as many parameters as
// `descriptor` but other parameter types: a receiver typed `className`
// could make a call of `owner`'s method pick that one. `reached` tells
// whether `owner` is among the supertypes met. A class outside the request
// is not looked into.
bool HasOtherOverload(ClassFile* from, const wxString& className, const wxString& owner, const wxString& name,
                      const wxString& descriptor, bool& reached);

} // namespace ReceiverOverloads

#endif
