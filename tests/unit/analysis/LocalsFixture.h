#ifndef ZQ_TESTS_UNIT_ANALYSIS_LOCALS_FIXTURE_H
#define ZQ_TESTS_UNIT_ANALYSIS_LOCALS_FIXTURE_H

// The local-variable fixtures: a compiled round-trip program read with its
// inner classes, every method of a class built and its local variables
// analysed as the class analysis does (one name generator per class).

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/analysis/LocalVariableInference.h"
#include "core/analysis/VariableNameGenerator.h"
#include "core/classfile/ClassFile.h"
#include "core/deserializer/ClassFileDeserializer.h"
#include "core/instruction/InstructionBuilder.h"
#include "support/classfile/MemoryLoader.h"
#include "support/classfile/ReadClass.h"
#include "support/instruction/InstructionDumper.h"
#include "support/instruction/LocalVariableDumper.h"

namespace locals {

struct AnalysedClass {
    std::unique_ptr<ClassFile> top;
    PtrList<Instruction> unattached;
};

inline std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Builds and analyses every method of the class, in declaration order.
// A method whose analysis throws is marked failed, as the analysis does.
inline void AnalyseClass(ClassFile* classFile, PtrList<Instruction>& unattached)
{
    ClassAnalysis::CacheMethodReferenceSignatures(classFile);
    DefaultVariableNameGenerator generator(classFile);
    for (unsigned int i = 0; i < classFile->methods.size; i++) {
        Method* method = classFile->methods.items[i];
        List<Instruction*> allInstructions(10);
        try {
            if (method->code != nullptr) {
                InstructionBuilder::BuildInstructions(classFile, method, allInstructions, unattached);
                LocalVariableInference::AnalyzeLocalVariables(classFile, method, &generator, &method->statements,
                                                              &allInstructions);
            } else {
                LocalVariableInference::AnalyzeLocalVariables(classFile, method, &generator, nullptr, nullptr);
            }
        } catch (Exception* e) {
            method->containsError = 1;
            delete e;
        }
    }
}

// Reads the program's class (the internal name of the top-level class, or
// of an inner class through its top-level class) from the variant's
// directory ("g", "nog" or "ecj") and analyses the top class and every
// inner class.
inline void Load(AnalysedClass& loaded, const std::string& topName, const std::string& variant)
{
    std::string root = FixtureDirectory("locals", variant);
    MemoryLoader loader;
    for (const auto& entry : std::filesystem::directory_iterator(root)) {
        if (entry.path().extension() != ".class")
            continue;
        loader.PutFile(wxString::FromUTF8(entry.path().filename().string().c_str()), entry.path().string());
    }
    loaded.top.reset(new ClassFile());
    ClassFileDeserializer::Deserialize(&loader, wxString::FromUTF8((topName + ".class").c_str()), loaded.top.get());
    struct Walk {
        static void All(ClassFile* c, PtrList<Instruction>& unattached)
        {
            AnalyseClass(c, unattached);
            for (unsigned int i = 0; i < c->innerClassFiles.count; i++)
                All(c->innerClassFiles.items[i], unattached);
        }
    };
    Walk::All(loaded.top.get(), loaded.unattached);
}

inline ClassFile* FindClass(ClassFile* c, const std::string& internalName)
{
    if (Utf8(c->thisClassName) == internalName)
        return c;
    for (unsigned int i = 0; i < c->innerClassFiles.count; i++) {
        ClassFile* found = FindClass(c->innerClassFiles.items[i], internalName);
        if (found != nullptr)
            return found;
    }
    return nullptr;
}

// "name" or "name(descriptor" prefix of the method's name + descriptor.
inline Method* FindMethod(ClassFile* c, const std::string& key)
{
    for (unsigned int i = 0; i < c->methods.size; i++) {
        Method* m = c->methods.items[i];
        std::string full = Utf8(c->constants.GetConstantUtf8(m->nameIndex)) +
                           Utf8(c->constants.GetConstantUtf8(m->descriptorIndex));
        if (full.compare(0, key.size(), key) == 0 && (key.size() == full.size() || full[key.size()] == '('
                                                       || key.find('(') != std::string::npos))
            return m;
    }
    return nullptr;
}

// Every method of every class: "Class.name(descriptor)" and its dump.
inline std::string DumpAll(ClassFile* c)
{
    std::string out;
    for (unsigned int i = 0; i < c->methods.size; i++) {
        Method* m = c->methods.items[i];
        out += "== " + Utf8(c->thisClassName) + "." + Utf8(c->constants.GetConstantUtf8(m->nameIndex)) +
               Utf8(c->constants.GetConstantUtf8(m->descriptorIndex)) + (m->containsError ? " FAILED" : "") + "\n";
        out += LocalVariableDumper::Dump(&c->constants, m->localVariables);
    }
    for (unsigned int i = 0; i < c->innerClassFiles.count; i++)
        out += DumpAll(c->innerClassFiles.items[i]);
    return out;
}

} // namespace locals

#endif
