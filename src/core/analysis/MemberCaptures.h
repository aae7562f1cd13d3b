// Captured values that ecj passes to member classes of anonymous and local
// classes as extra last constructor parameters.
#ifndef ZQ_CORE_ANALYSIS_MEMBERCAPTURES_H
#define ZQ_CORE_ANALYSIS_MEMBERCAPTURES_H

class ClassFile;

namespace MemberCaptures {

// For each member class of an anonymous or local class in the tree of `top`
// (every class of the request analysed): when the last parameters of all its
// constructors receive, at every creation, the captured variable the
// enclosing class holds under one name per position, those parameters take
// that name and are hidden, as are the arguments of every creation
// (ClassFile::memberCapturedParameters). Any other shape leaves the class
// as it is.
void HideCapturedParameters(ClassFile* top);

} // namespace MemberCaptures

#endif
