#ifndef ZQ_TESTS_SUPPORT_CLASSFILE_READCLASS_H
#define ZQ_TESTS_SUPPORT_CLASSFILE_READCLASS_H

#include <string>
#include <vector>

#include <wx/string.h>

class ClassFile;

// Reads class-file bytes into the class file through a memory stream (or a
// stream that cannot seek and does not know its length).
void ReadClassBytes(const std::vector<unsigned char>& bytes, ClassFile* classFile, bool seekable = true);

// The directory of the compiled Java fixtures of a topic: "g" (with -g) or
// "nog" (without).
std::string FixtureDirectory(const std::string& topic, const std::string& variant);

// wxString from UTF-8 text, for comparisons in tests.
wxString Text(const char* utf8);

#endif
