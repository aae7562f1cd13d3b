#ifndef ZQ_TESTS_UNIT_INSTRUCTION_BUILDERHARNESS_H
#define ZQ_TESTS_UNIT_INSTRUCTION_BUILDERHARNESS_H

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/classfile/ClassFile.h"
#include "core/classfile/Method.h"
#include "core/instruction/InstructionBuilder.h"
#include "core/instruction/Instructions.h"
#include "core/util/Exception.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/classfile/ReadClass.h"
#include "core/instruction/OpcodeUtil.h"
#include "support/instruction/InstructionDumper.h"
#include "support/util/Outcome.h"

// One class read from bytes, its method-reference cache filled as the
// analysis does before building, and one method built.
struct BuiltMethod {
    std::unique_ptr<ClassFile> classFile;
    Method* method = nullptr;
    List<Instruction*> allInstructions{10};
    PtrList<Instruction> unattached;

    // The statements, as the tree dumper writes them.
    std::string Statements() const { return InstructionDumper::Dump(method->statements); }

    // The all-instructions list: one "mnemonic @offset" per line.
    std::string All() const
    {
        std::ostringstream out;
        for (unsigned int i = 0; i < allInstructions.count; i++)
            out << InstructionDumper::Mnemonic(allInstructions.items[i]->opcode) << " @"
                << allInstructions.items[i]->offset << "\n";
        return out.str();
    }

    // The nodes that no statement took.
    std::string Unattached() const { return InstructionDumper::Dump(unattached); }
};

inline std::vector<unsigned char> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline Method* FindMethod(ClassFile* classFile, const std::string& name)
{
    for (unsigned int i = 0; i < classFile->methods.size; i++) {
        Method* m = classFile->methods.items[i];
        if (classFile->constants.GetConstantUtf8(m->nameIndex) == wxString::FromUTF8(name.c_str()))
            return m;
    }
    return nullptr;
}

// Reads the class bytes and builds the named method (the first method when
// the name is empty).
inline std::unique_ptr<BuiltMethod> BuildFromBytes(const std::vector<unsigned char>& bytes, const std::string& name)
{
    std::unique_ptr<BuiltMethod> built(new BuiltMethod());
    built->classFile.reset(new ClassFile());
    ReadClassBytes(bytes, built->classFile.get());
    ClassAnalysis::CacheMethodReferenceSignatures(built->classFile.get());
    built->method = name.empty() ? built->classFile->methods.Get(0) : FindMethod(built->classFile.get(), name);
    if (built->method == nullptr) {
        ADD_FAILURE() << "no method " << name;
        return built;
    }
    InstructionBuilder::BuildInstructions(built->classFile.get(), built->method, built->allInstructions,
                                          built->unattached);
    return built;
}

// A compiled fixture class: variant "g", "nog" or "jasmin".
inline std::unique_ptr<BuiltMethod> BuildFixture(const std::string& variant, const std::string& className,
                                                 const std::string& method)
{
    std::string path = FixtureDirectory("builder", variant) + "/" + className + ".class";
    std::vector<unsigned char> bytes = ReadFileBytes(path);
    if (bytes.empty())
        ADD_FAILURE() << "cannot read " << path;
    return BuildFromBytes(bytes, method);
}

// A hand-made class with one static method "m" whose Code holds the given
// bytes. `setUp` may add pool entries (for invokes, fields, catch types)
// before the method is written; exception table entries are (start, end,
// handler, catch type) and line numbers (start, line).
struct CodeSpec {
    Bytes code;
    std::vector<std::vector<unsigned int>> exceptionTable;
    std::vector<std::pair<unsigned int, unsigned int>> lineNumbers;
    bool emptyLineNumberTable = false;
    std::string descriptor = "()V";
};

inline std::vector<unsigned char> MakeClass(ClassFileWriter& writer, const CodeSpec& method)
{
    writer.SetClass("T");
    std::vector<Bytes> table;
    for (const std::vector<unsigned int>& e : method.exceptionTable) {
        Bytes entry;
        entry.U2(e[0]).U2(e[1]).U2(e[2]).U2(e[3]);
        table.push_back(entry);
    }
    std::vector<Bytes> codeAttributes;
    if (!method.lineNumbers.empty() || method.emptyLineNumberTable) {
        Bytes body;
        body.U2(static_cast<unsigned int>(method.lineNumbers.size()));
        for (const auto& l : method.lineNumbers)
            body.U2(l.first).U2(l.second);
        codeAttributes.push_back(writer.Attribute("LineNumberTable", body));
    }
    Bytes code = writer.CodeBody(100, 100, method.code, table, codeAttributes);
    writer.methods.push_back(writer.Member(0x0009, "m", method.descriptor, {writer.Attribute("Code", code)}));
    return writer.Build();
}

inline std::unique_ptr<BuiltMethod> BuildCode(const CodeSpec& method)
{
    ClassFileWriter writer;
    return BuildFromBytes(MakeClass(writer, method), "m");
}

inline std::unique_ptr<BuiltMethod> BuildCode(const Bytes& code)
{
    CodeSpec method;
    method.code = code;
    return BuildCode(method);
}

#endif
