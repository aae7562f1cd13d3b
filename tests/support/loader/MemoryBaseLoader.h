#ifndef ZQ_TESTS_SUPPORT_LOADER_MEMORYBASELOADER_H
#define ZQ_TESTS_SUPPORT_LOADER_MEMORYBASELOADER_H

#include <map>
#include <string>
#include <vector>

#include <wx/string.h>

#include "core/loader/BaseLoader.h"

// A loader over class files held in memory, keyed by internal path: what the
// request driver's tests hand to Decompile instead of a directory or an
// archive (the fuzzer has its own loader, which answers every path).
class MemoryBaseLoader : public BaseLoader {
public:
    std::map<wxString, std::string> files;
    // Internal paths asked for, in order (Load and CanLoad alike).
    std::vector<wxString> requests;

    explicit MemoryBaseLoader(const wxString& basePath = wxT("memory/")) : BaseLoader(basePath) {}

    void Add(const wxString& internalPath, const std::string& bytes) { files[internalPath] = bytes; }

    wxInputStream* Load(const wxString& internalPath) override;
    bool CanLoad(const wxString& internalPath) override;
};

// Minimal class files: a pool with the class's own name, its super class
// java/lang/Object and, when given, an InnerClasses attribute naming the
// inner classes (as members of the class, public static).
class TinyClass {
public:
    static std::string Bytes(const std::string& internalName, unsigned short major = 52, unsigned short minor = 0,
                             const std::vector<std::string>& innerNames = std::vector<std::string>(),
                             unsigned short accessFlags = 0x21);
};

#endif
