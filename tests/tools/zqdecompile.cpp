// Native test driver: runs the JNI export's request function without a JVM,
// over a directory or an archive, and prints the text of each class asked.
//
//   zqdecompile [--line-numbers on|off] [--metadata on|off] [--no-host]
//               BASE a/b/C.class [more class paths...]
//   zqdecompile --bench BASE a/b/C.class [more class paths...]
//
// The host's two preferences come from the flags (both on by default);
// --no-host makes the host unreachable, as when its classes are missing. All
// requests share one loader manager, as in one library lifetime. The exit
// status is 0 when every request gave text, 1 when one gave none, 2 for a
// usage error.
//
// --bench is the benchmark's read-only floor: for each class it times first a
// read alone (the class file and its inner classes parsed through the same
// loader, nothing analysed or written), then the whole request with the text
// thrown away, and prints "READ_NS FULL_NS TEXT PATH" per class, TEXT being 1
// when the request gave text. The library itself has no such mode: its
// exports only ever run the whole request.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include <wx/string.h>

#include "core/classfile/ClassFile.h"
#include "core/deserializer/ClassFileDeserializer.h"
#include "core/driver/DecompileRequest.h"
#include "core/util/Exception.h"
#include "core/loader/LoaderManager.h"
#include "intellij/Environment.h"

namespace {

// Answers the preference request from the command line.
class FlagEnvironment : public Environment {
public:
    bool hostReachable = true;
    bool lineNumbers = true;
    bool metadata = true;

    FlagEnvironment() : Environment(nullptr) {}

    bool GetPreferences(bool* showLineNumbers, bool* showMetadata) override
    {
        if (!hostReachable)
            return false;
        *showLineNumbers = lineNumbers;
        *showMetadata = metadata;
        return true;
    }
};

int Usage()
{
    std::fprintf(stderr,
                 "usage: zqdecompile [--line-numbers on|off] [--metadata on|off] [--no-host] BASE CLASS...\n"
                 "       zqdecompile --bench BASE CLASS...\n");
    return 2;
}

// Reads the class and its inner classes as the request does, and nothing
// more. False when the loader cannot be made or the class cannot be read.
bool ReadOnly(LoaderManager*& manager, const wxString& basePath, const wxString& classPath)
{
    try {
        if (manager == nullptr)
            manager = new LoaderManager();
        BaseLoader* loader = manager->GetLoader(basePath);
        if (loader == nullptr)
            return false;
        std::unique_ptr<ClassFile> classFile(new ClassFile());
        ClassFileDeserializer::Deserialize(loader, classPath, classFile.get());
        return true;
    } catch (Exception* e) {
        delete e;
    } catch (...) {
    }
    return false;
}

long long Nanoseconds(std::chrono::steady_clock::duration d)
{
    return static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
}

// The benchmark mode: the read alone, then the whole request, per class.
int Bench(Environment& environment, const wxString& basePath, int count, char** classPaths)
{
    // The archive is indexed once, when its loader is made: outside the
    // figures, as in a library that has served a request before.
    LoaderManager* manager = new LoaderManager();
    try {
        manager->GetLoader(basePath);
    } catch (Exception* e) {
        delete e;
    } catch (...) {
    }
    for (int i = 0; i < count; i++) {
        wxString classPath = wxString::FromUTF8(classPaths[i]);
        auto start = std::chrono::steady_clock::now();
        ReadOnly(manager, basePath, classPath);
        auto read = std::chrono::steady_clock::now();
        wxString text;
        bool gaveText = DecompileRequest(environment, manager, basePath, classPath, text);
        auto full = std::chrono::steady_clock::now();
        std::printf("%lld %lld %d %s\n", Nanoseconds(read - start), Nanoseconds(full - read), gaveText ? 1 : 0,
                    classPaths[i]);
    }
    std::fflush(stdout);
    delete manager;
    return 0;
}

bool ParseSwitch(const char* value, bool& out)
{
    if (std::strcmp(value, "on") == 0)
        out = true;
    else if (std::strcmp(value, "off") == 0)
        out = false;
    else
        return false;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    IgnoreWxAssertions();
    FlagEnvironment environment;
    bool bench = false;
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; i++) {
        if (std::strcmp(argv[i], "--bench") == 0) {
            bench = true;
        } else if (std::strcmp(argv[i], "--no-host") == 0) {
            environment.hostReachable = false;
        } else if (std::strcmp(argv[i], "--line-numbers") == 0 && i + 1 < argc) {
            if (!ParseSwitch(argv[++i], environment.lineNumbers))
                return Usage();
        } else if (std::strcmp(argv[i], "--metadata") == 0 && i + 1 < argc) {
            if (!ParseSwitch(argv[++i], environment.metadata))
                return Usage();
        } else {
            return Usage();
        }
    }
    if (argc - i < 2)
        return Usage();

    wxString basePath = wxString::FromUTF8(argv[i++]);
    if (bench)
        return Bench(environment, basePath, argc - i, argv + i);
    LoaderManager* manager = nullptr;
    int status = 0;
    for (; i < argc; i++) {
        wxString classPath = wxString::FromUTF8(argv[i]);
        wxString text;
        if (!DecompileRequest(environment, manager, basePath, classPath, text)) {
            std::fprintf(stderr, "zqdecompile: no text for %s\n", argv[i]);
            status = 1;
            continue;
        }
        wxCharBuffer bytes = text.utf8_str();
        std::fwrite(bytes.data(), 1, bytes.length(), stdout);
    }
    std::fflush(stdout);
    delete manager;
    return status;
}
