/*
 * Serves in-memory class files through the loader interface and builds tiny class files for tests.
 * Load and CanLoad both log the requested path before looking it up in files, so tests can check
 * the order of lookups. TinyClass::Bytes writes a class file big-endian with the U1/U2/U4 helpers,
 * in the order the class-file format lays out.
 */
#include "MemoryBaseLoader.h"

#include <wx/mstream.h>

wxInputStream* MemoryBaseLoader::Load(const wxString& internalPath)
{
    // The path is recorded even when it is missing, so a failed lookup still shows in requests.
    requests.push_back(internalPath);
    std::map<wxString, std::string>::const_iterator it = files.find(internalPath);
    if (it == files.end())
        return nullptr;
    // The caller owns the returned stream; a path not in files gives null instead.
    return new wxMemoryInputStream(it->second.data(), it->second.size());
}

bool MemoryBaseLoader::CanLoad(const wxString& internalPath)
{
    requests.push_back(internalPath);
    return files.find(internalPath) != files.end();
}

namespace {

void U1(std::string& out, unsigned int v)
{
    out.push_back(static_cast<char>(v & 0xFF));
}

// Writes big-endian, high byte first: 0x1234 gives 0x12 then 0x34. U1 keeps only the low byte of
// what it is passed.
void U2(std::string& out, unsigned int v)
{
    U1(out, v >> 8);
    U1(out, v);
}

void U4(std::string& out, unsigned int v)
{
    U2(out, v >> 16);
    U2(out, v);
}

// A Utf8 pool entry: tag 1, the length in bytes, then the bytes exactly as given, with no
// conversion.
void Utf8(std::string& out, const std::string& text)
{
    U1(out, 1);
    U2(out, static_cast<unsigned int>(text.size()));
    out += text;
}

}  // namespace

std::string TinyClass::Bytes(const std::string& internalName, unsigned short major, unsigned short minor,
                             const std::vector<std::string>& innerNames, unsigned short accessFlags)
{
    // Pool: 1 the name, 2 its Class, 3 "java/lang/Object", 4 its Class, then
    // when there are inner classes 5 "InnerClasses" and for each inner class
    // its name and its Class (6/7, 8/9, ...).
    unsigned int innerCount = static_cast<unsigned int>(innerNames.size());
    // The pool count is one more than the number of entries, because pool indices start at 1. Four
    // entries give 5, and two inner classes give 5 + 1 + 4 = 10.
    unsigned int count = 5 + (innerCount == 0 ? 0 : 1 + 2 * innerCount);
    std::string out;
    U4(out, 0xCAFEBABE);
    U2(out, minor);
    U2(out, major);
    U2(out, count);
    Utf8(out, internalName);
    // Tag 7 is a Class entry, here pointing at entry 1, the class's own name.
    U1(out, 7);
    U2(out, 1);
    Utf8(out, "java/lang/Object");
    U1(out, 7);
    U2(out, 3);
    if (innerCount > 0) {
        Utf8(out, "InnerClasses");
        unsigned int index = 6;
        for (const std::string& name : innerNames) {
            Utf8(out, name);
            U1(out, 7);
            // Each Class entry points at the Utf8 written just before it: 6 for the first name, 8
            // for the second.
            U2(out, index);
            index += 2;
        }
    }
    U2(out, accessFlags);
    U2(out, 2);  // this class
    U2(out, 4);  // super class
    U2(out, 0);  // interfaces
    U2(out, 0);  // fields
    U2(out, 0);  // methods
    // Without inner classes, only an attributes count of 0 follows.
    if (innerCount == 0) {
        U2(out, 0);
        return out;
    }
    U2(out, 1);
    U2(out, 5);
    // The attribute length is 2 bytes for the count plus 8 per record (four u2 fields), so two
    // inner classes give 18.
    U4(out, 2 + 8 * innerCount);
    U2(out, innerCount);
    for (unsigned int i = 0; i < innerCount; i++) {
        // The Class entries sit at 7, 9, 11 and so on, matching the pool written above.
        U2(out, 7 + 2 * i);  // inner class
        U2(out, 2);          // outer class
        U2(out, 0);          // no inner name
        U2(out, 0x0009);     // public static
    }
    return out;
}
