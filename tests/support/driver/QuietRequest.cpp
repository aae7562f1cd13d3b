#include "support/driver/QuietRequest.h"

#include <wx/mstream.h>

#include "core/driver/Decompile.h"
#include "support/util/Scaling.h"

RequestResult DecompileQuietly(BaseLoader& loader, const wxString& path)
{
    QuietEnvironment environment;
    wxMemoryOutputStream out;
    RequestResult result;
    auto start = std::chrono::steady_clock::now();
    result.cpuSeconds =
        ThreadSeconds([&] { result.outcome = CaptureOutcome([&] { Decompile(environment, &loader, &out, path); }); });
    result.time = std::chrono::steady_clock::now() - start;
    size_t length = static_cast<size_t>(out.GetLength());
    result.text.assign(length, '\0');
    if (length > 0)
        out.CopyTo(&result.text[0], length);
    return result;
}
