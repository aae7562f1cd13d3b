// Native test driver: runs the JNI export's request function without a JVM,
// over a directory or an archive, and prints the text of each class asked.
//
//   zqdecompile [--line-numbers on|off] [--metadata on|off] [--no-host]
//               BASE a/b/C.class [more class paths...]
//
// The host's two preferences come from the flags (both on by default);
// --no-host makes the host unreachable, as when its classes are missing. All
// requests share one loader manager, as in one library lifetime. The exit
// status is 0 when every request gave text, 1 when one gave none, 2 for a
// usage error.

#include <cstdio>
#include <cstring>

#include <wx/string.h>

#include "core/driver/DecompileRequest.h"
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
                 "usage: zqdecompile [--line-numbers on|off] [--metadata on|off] [--no-host] BASE CLASS...\n");
    return 2;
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
    int i = 1;
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; i++) {
        if (std::strcmp(argv[i], "--no-host") == 0) {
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
