// libFuzzer target: reads arbitrary bytes as a class file through a loader
// held in memory, inner classes included (every path the reader asks for
// gets the same bytes, so names nested in the file's InnerClasses attribute
// are followed), then runs the whole request on them through Decompile.
// The instruction builder also runs over every method of the class read, and
// the class writer then writes those raw statement trees, so the expression
// and statement writers meet every shape the builder can make.
// Every outcome must be a normal return or one of the program's exceptions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <wx/mstream.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/analysis/ReferenceMap.h"
#include "core/classfile/ClassFile.h"
#include "core/classfile/Method.h"
#include "core/deserializer/ClassFileDeserializer.h"
#include "core/driver/Decompile.h"
#include "core/instruction/InstructionBuilder.h"
#include "core/loader/BaseLoader.h"
#include "core/printer/Preferences.h"
#include "core/printer/SourcePrinter.h"
#include "core/util/Exception.h"
#include "core/writer/SourceWriter.h"
#include "intellij/Environment.h"

namespace {

class SameBytesLoader : public BaseLoader {
public:
    SameBytesLoader(const uint8_t* data, size_t size) : BaseLoader(wxT("fuzz/")), data(data), size(size), loads(0) {}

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

// A host that shows line numbers and the metadata comment.
class HostEnvironment : public Environment {
public:
    HostEnvironment() : Environment(nullptr) {}
    bool GetPreferences(bool* showLineNumbers, bool* showMetadata) override
    {
        *showLineNumbers = true;
        *showMetadata = true;
        return true;
    }
};

// Builds the statements of every method with code, as the analysis does.
void BuildEveryMethod(ClassFile* classFile)
{
    try {
        ClassAnalysis::CacheMethodReferenceSignatures(classFile);
    } catch (Exception* e) {
        delete e;
        return;
    } catch (Exception&) {
        return;
    }
    for (unsigned int i = 0; i < classFile->methods.size; i++) {
        Method* method = classFile->methods.items[i];
        if (method == nullptr)
            continue;
        List<Instruction*> allInstructions(10);
        PtrList<Instruction> unattached;
        InstructionBuilder::BuildInstructions(classFile, method, allInstructions, unattached);
        // What the local-variable inference will read must still be alive.
        unsigned long sum = 0;
        for (unsigned int k = 0; k < allInstructions.count; k++)
            sum += allInstructions.items[k]->opcode;
        (void)sum;
    }
}

// Writes the class with the statements the builder made.
void WriteBuiltClass(ClassFile* classFile)
{
    Preferences preferences = {1, 1, 0, 1, 1};
    ReferenceMap references;
    wxMemoryOutputStream out;
    try {
        SourcePrinter printer(&preferences, out, wxEOL_UNIX);
        SourceWriter::WriteSourceFile(&preferences, &printer, &references, classFile);
    } catch (Exception* e) {
        delete e;
    } catch (Exception&) {
    }
}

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
    BuildEveryMethod(&classFile);
    WriteBuiltClass(&classFile);

    SameBytesLoader requestLoader(data, size);
    HostEnvironment environment;
    wxMemoryOutputStream out;
    try {
        Decompile(environment, &requestLoader, &out, wxT("a/A.class"));
    } catch (Exception* e) {
        delete e;
    } catch (Exception&) {
    }
    return 0;
}
