#ifndef ZQ_TESTS_UNIT_WRITER_FIXTURESUPPORT_H
#define ZQ_TESTS_UNIT_WRITER_FIXTURESUPPORT_H

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "core/analysis/ReferenceMap.h"
#include "core/classfile/ClassFile.h"
#include "core/deserializer/ClassFileDeserializer.h"
#include "core/printer/Preferences.h"
#include "core/writer/SourceWriter.h"
#include "support/classfile/MemoryLoader.h"
#include "support/classfile/ReadClass.h"
#include "WriterTestSupport.h"

// The compiled writer fixtures of one variant ("g" or "nog") in a memory
// loader, with an optional change to the bytes of each file before reading.
class FixtureClasses {
public:
    MemoryLoader loader;

    explicit FixtureClasses(const std::string& variant,
                            const std::function<void(std::vector<unsigned char>&)>& patch = nullptr)
    {
        std::string root = FixtureDirectory("writer", variant);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".class")
                continue;
            std::string relative = std::filesystem::relative(entry.path(), root).generic_string();
            loader.PutFile(wxString::FromUTF8(relative.c_str()), entry.path().string());
            if (patch)
                patch(loader.files[wxString::FromUTF8(relative.c_str())]);
        }
    }

    // Reads the class of the internal name with its inner classes.
    std::unique_ptr<ClassFile> Load(const wxString& internalName)
    {
        std::unique_ptr<ClassFile> classFile(new ClassFile());
        ClassFileDeserializer::Deserialize(&loader, internalName + wxT(".class"), classFile.get());
        return classFile;
    }
};

// The whole source file of the class, as the writer makes it; the names are
// added to the reference map first.
inline std::string WriteFile(ClassFile* classFile, const std::vector<const wxChar*>& imported = {},
                             Preferences prefs = Preferences())
{
    ReferenceMap references;
    for (const wxChar* name : imported)
        references.Add(name);
    return RenderSource(
        [&](Printer* printer) { SourceWriter::WriteSourceFile(&prefs, printer, &references, classFile); }, prefs);
}

#endif
