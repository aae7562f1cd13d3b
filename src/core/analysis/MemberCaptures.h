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

// For each anonymous class in the tree of `top` (every class of the request
// analysed) whose constructor is shown as an initialiser block: a parameter
// that its one creation fills with a captured variable of the creating
// class (ecj passes a variable that only the initialisers read that way:
// new Outer$1$1(this, this.val$from)) takes the name that variable shows,
// known only once the method that declares it is analysed. A parameter the
// constructor changes, or a name that a field, local or parameter in scope
// there holds, leaves the parameter as it is.
void NameAnonymousCapturedParameters(ClassFile* top);

} // namespace MemberCaptures

#endif
