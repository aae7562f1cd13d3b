#ifndef ZQ_TESTS_SUPPORT_DRIVER_QUIETREQUEST_H
#define ZQ_TESTS_SUPPORT_DRIVER_QUIETREQUEST_H

#include <chrono>
#include <string>

#include <wx/string.h>

#include "intellij/Environment.h"
#include "support/util/Outcome.h"

class BaseLoader;

// The host's preferences with line numbers and metadata off: the text holds
// the declarations and bodies alone.
class QuietEnvironment : public Environment {
public:
    QuietEnvironment() : Environment(nullptr) {}
    bool GetPreferences(bool* showLineNumbers, bool* showMetadata) override
    {
        *showLineNumbers = false;
        *showMetadata = false;
        return true;
    }
};

// How one whole request ended: the exception that ended it (kind "none"
// when it returned), the text it wrote, and what it cost.
struct RequestResult {
    Outcome outcome{"", "", false};
    std::string text;
    std::chrono::steady_clock::duration time{};  // on the clock
    double cpuSeconds = 0;                        // of the calling thread
};

// Decompiles the class at `path` of the loader with a QuietEnvironment on
// the calling thread (run it inside RunOnSmallStack for a small stack).
RequestResult DecompileQuietly(BaseLoader& loader, const wxString& path);

#endif
