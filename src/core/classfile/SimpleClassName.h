#ifndef ZQ_CORE_CLASSFILE_SIMPLECLASSNAME_H
#define ZQ_CORE_CLASSFILE_SIMPLECLASSNAME_H

#include <cstddef>

#include <wx/string.h>

class ClassFile;

// Where ClassFile::GetSimpleClassName() stands in the class's binary name,
// and a comparison with it in place, without a string of its own: the
// writer asks it of every member of every enclosing class for each type
// name it writes.
void SimpleClassNameSpan(const ClassFile* classFile, size_t& start, size_t& length);
bool HasSimpleClassName(const ClassFile* classFile, const wxString& simple);

#endif
