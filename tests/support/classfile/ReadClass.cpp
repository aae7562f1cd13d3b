/*
 * Helpers for reader tests: they feed a byte vector to the deserializer through the chosen kind of
 * stream, locate compiled fixtures, and build wxStrings from UTF-8.
 */
#include "support/classfile/ReadClass.h"

#include <wx/mstream.h>

#include "core/deserializer/ClassFileDeserializer.h"
#include "core/util/ScopedInputStream.h"
#include "support/classfile/MemoryLoader.h"

void ReadClassBytes(const std::vector<unsigned char>& bytes, ClassFile* classFile, bool seekable)
{
    static const unsigned char empty = 0;
    ScopedInputStream stream(seekable ? static_cast<wxInputStream*>(new wxMemoryInputStream(
                                            bytes.empty() ? &empty : bytes.data(), bytes.size()))
                                      : new ForwardOnlyInputStream(bytes));
    ClassFileDeserializer::DeserializeClassFile(stream.Get(), classFile);
}

// With ZQ_BINARY_DIR defined, the path sits under that directory; otherwise FixtureDirectory("a",
// "g") gives the relative path "fixtures/a/g".
std::string FixtureDirectory(const std::string& topic, const std::string& variant)
{
#ifdef ZQ_BINARY_DIR
    return std::string(ZQ_BINARY_DIR) + "/fixtures/" + topic + "/" + variant;
#else
    return "fixtures/" + topic + "/" + variant;
#endif
}

wxString Text(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}
