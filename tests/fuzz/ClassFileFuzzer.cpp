// libFuzzer target: reads arbitrary bytes as a class file through a loader
// held in memory, inner classes included (every path the reader asks for
// gets the same bytes, so names nested in the file's InnerClasses attribute
// are followed). Every outcome must be a normal return or one of the
// program's exceptions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <wx/mstream.h>

#include "core/classfile/ClassFile.h"
#include "core/deserializer/ClassFileDeserializer.h"
#include "core/loader/Loader.h"
#include "core/util/Exception.h"

namespace {

class SameBytesLoader : public Loader {
public:
    SameBytesLoader(const uint8_t* data, size_t size) : data(data), size(size), loads(0) {}

    wxInputStream* Load(const wxString& internalPath) override
    {
        (void)internalPath;
        // Bounds the work of one input; the reader's own bounds come first.
        if (++loads > 200)
            return nullptr;
        static const uint8_t empty = 0;
        return new wxMemoryInputStream(size > 0 ? data : &empty, size);
    }

    bool CanLoad(const wxString& internalPath) override
    {
        // Odd path lengths "exist", so both branches of the nesting rule run.
        return internalPath.length() % 2 == 1;
    }

private:
    const uint8_t* data;
    size_t size;
    int loads;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SameBytesLoader loader(data, size);
    ClassFile classFile;
    try {
        ClassFileDeserializer::Deserialize(&loader, wxT("a/A.class"), &classFile);
    } catch (Exception* e) {
        delete e;
    } catch (Exception&) {
    }
    return 0;
}
