#ifndef ZQ_TESTS_UNIT_ANALYSIS_REFERENCEFIXTURE_H
#define ZQ_TESTS_UNIT_ANALYSIS_REFERENCEFIXTURE_H

// Loading of the compiled reference fixtures: a class with its inner classes,
// read by the class-file reader, with every method's statements built.

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "core/analysis/ClassAnalysis.h"
#include "core/analysis/ReferenceMap.h"
#include "core/classfile/ClassFile.h"
#include "core/deserializer/ClassFileDeserializer.h"
#include "core/instruction/InstructionBuilder.h"
#include "support/classfile/MemoryLoader.h"
#include "support/classfile/ReadClass.h"

namespace references {

// A fixture class and what building its statements left over.
struct LoadedClass {
    std::unique_ptr<ClassFile> classFile;
    PtrList<Instruction> unattached;
};

inline void BuildStatements(ClassFile* classFile, PtrList<Instruction>& unattached)
{
    ClassAnalysis::CacheMethodReferenceSignatures(classFile);
    for (unsigned int i = 0; i < classFile->methods.size; i++) {
        Method* method = classFile->methods.items[i];
        if (method == nullptr)
            continue;
        List<Instruction*> allInstructions;
        InstructionBuilder::BuildInstructions(classFile, method, allInstructions, unattached);
    }
    for (unsigned int i = 0; i < classFile->innerClassFiles.count; i++)
        BuildStatements(classFile->innerClassFiles.items[i], unattached);
}

// Reads the class of the internal name (the loader is keyed by file path,
// internal name + ".class") (and its inner classes) from the
// compiled fixtures of the variant ("g" or "nog").
inline void Load(LoadedClass& loaded, const std::string& internalName, const std::string& variant = "g")
{
    std::string root = FixtureDirectory("references", variant);
    MemoryLoader loader;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".class")
            continue;
        std::string relative = std::filesystem::relative(entry.path(), root).string();
        loader.PutFile(wxString::FromUTF8(relative.c_str()), entry.path().string());
    }
    loaded.classFile.reset(new ClassFile());
    ClassFileDeserializer::Deserialize(&loader, wxString::FromUTF8((internalName + ".class").c_str()),
                                       loaded.classFile.get());
    BuildStatements(loaded.classFile.get(), loaded.unattached);
}

// The names in the map.
inline std::set<std::string> Names(ReferenceMap& references)
{
    Array<Reference*> values;
    references.references.GetValues(values);
    std::set<std::string> names;
    for (unsigned int i = 0; i < values.size; i++)
        names.insert(std::string(values.items[i]->name.utf8_str()));
    return names;
}

inline unsigned int Counter(ReferenceMap& references, const char* name)
{
    StringToValueMap_MapEntry<Reference*>* entry = references.references.Get(wxString::FromUTF8(name));
    return entry == nullptr || entry->value == nullptr ? 0 : entry->value->counter;
}

} // namespace references

#endif
