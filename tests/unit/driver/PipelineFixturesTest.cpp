// The analysis pipeline over the programs of tests/roundtrip/programs,
// compiled by javac (with and without -g) and ecj: what their text and their
// class models show while the bodies are still flat lists.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/analysis/ReferenceMap.h"
#include "core/classfile/ClassFile.h"
#include "core/deserializer/ClassFileDeserializer.h"
#include "core/instruction/Instructions.h"
#include "core/loader/DirectoryLoader.h"
#include "support/classfile/ReadClass.h"
#include "support/util/Command.h"

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

std::string Decompiled(const std::string& variant, const std::string& path)
{
    CommandRun run = RunCommand(std::string(ZQ_BINARY_DIR) + "/zqdecompile --line-numbers off --metadata off " +
                                Quoted(FixtureDirectory("pipeline", variant)) + " '" + path + "' 2>/dev/null");
    EXPECT_EQ(run.status, 0) << path;
    return run.output;
}

// The requested class and its inner classes, read and analysed in the
// order of the request driver.
struct Analyzed {
    std::unique_ptr<ClassFile> classFile;
    ReferenceMap references;
    std::unique_ptr<ClassAnalysis::InnerClassMap> innerClasses;

    Analyzed(const std::string& variant, const wxString& path)
    {
        DirectoryLoader loader(wxString::FromUTF8(FixtureDirectory("pipeline", variant) + "/"));
        classFile.reset(new ClassFile());
        ClassFileDeserializer::Deserialize(&loader, path, classFile.get());
        PtrList<ClassFile>& inner = classFile->innerClassFiles;
        if (inner.count > 0) {
            innerClasses.reset(new ClassAnalysis::InnerClassMap(10));
            innerClasses->Put(classFile->thisClassName, classFile.get());
            for (unsigned int i = 0; i < inner.count; i++) {
                innerClasses->Put(inner.items[i]->thisClassName, inner.items[i]);
                ClassAnalysis::RegisterInnerClasses(innerClasses.get(), inner.items[i]);
            }
        }
        ClassAnalysis::AnalyzeClass(&references, innerClasses.get(), classFile.get());
    }

    ClassFile* Inner(const char* name) const
    {
        ClassAnalysis::InnerClassMap::Entry* entry =
            innerClasses ? innerClasses->Get(wxString::FromUTF8(name)) : nullptr;
        return entry != nullptr ? entry->value : nullptr;
    }
};

wxString Utf8Of(ClassFile* classFile, unsigned int index)
{
    return classFile->constants.GetConstantUtf8(index);
}

Method* MethodNamed(ClassFile* classFile, const char* name)
{
    for (unsigned int i = 0; i < classFile->methods.size; i++) {
        Method* method = classFile->methods.items[i];
        if (Utf8Of(classFile, method->nameIndex) == wxString::FromUTF8(name))
            return method;
    }
    return nullptr;
}

// The names of a switch map, in case order.
std::string SwitchMapText(ClassFile* classFile, const char* key)
{
    unsigned int keyIndex = classFile->constants.AddConstantUtf8(wxString::FromUTF8(key));
    auto* entry = classFile->switchMaps.Get(keyIndex);
    if (entry == nullptr)
        return "(none)";
    std::string text;
    for (unsigned int i = 0; i < entry->value->count; i++)
        text += (i ? " " : "") + Utf8Of(classFile, entry->value->items[i]).ToStdString();
    return text;
}

std::string EnumValuesText(ClassFile* classFile)
{
    std::string text;
    PtrList<Instruction>& values = classFile->enumValues;
    for (unsigned int i = 0; i < values.count; i++) {
        EXPECT_EQ(values.items[i]->opcode, Opcodes::GETSTATIC);
        ConstantPool& pool = classFile->constants;
        ConstantFieldref* fieldref = pool.GetConstantFieldref(static_cast<GetStatic*>(values.items[i])->index);
        text += (i ? " " : "") +
                Utf8Of(classFile, pool.GetConstantNameAndType(fieldref->nameAndTypeIndex)->nameIndex).ToStdString();
    }
    return text;
}

// ---- Straight: recompiles and prints as the original ----

TEST(PipelineFixturesTest, StraightWithDebugInformationRecompilesAndRunsTheSame)
{
    fs::path work = fs::path(ZQ_BINARY_DIR) / "pipeline-straight";
    fs::remove_all(work);
    fs::create_directories(work / "classes");
    std::ofstream(work / "Straight.java", std::ios::binary) << Decompiled("g", "Straight.class");
    CommandRun compiled = RunCommand(std::string(ZQ_JAVAC) + " -nowarn --release 8 -d " + Quoted(work / "classes") +
                                     " " + Quoted(work / "Straight.java") + " 2>&1");
    ASSERT_EQ(compiled.status, 0) << compiled.output;
    std::string java = fs::path(ZQ_JAVAC).replace_filename("java").string();
    CommandRun original = RunCommand(java + " -cp " + Quoted(FixtureDirectory("pipeline", "g")) + " Straight");
    CommandRun again = RunCommand(java + " -cp " + Quoted(work / "classes") + " Straight");
    ASSERT_EQ(original.status, 0);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.output, original.output);
}

// ---- Flow: switches, flat jumps and a failed synchronized block ----

TEST(PipelineFixturesTest, FlowShowsItsSwitchesLoopsAndSynchronizedBlock)
{
    std::string text = Decompiled("g", "Flow.class");
    EXPECT_NE(text.find("    switch (day) {\n"
                        "    case 1:\n"
                        "      return \"mon\";\n"
                        "    case 2:\n"
                        "      return \"tue\";\n"
                        "    case 7:\n"
                        "      return \"sun\";\n"
                        "    }\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("    switch (k) {\n"
                        "    case 10:\n"
                        "      r = 1;\n"
                        "      break;\n"
                        "    case 1000:\n"
                        "      r = 2;\n"
                        "    case 100000:\n"
                        "      r += 3;\n"
                        "      break;\n"
                        "    default:\n"
                        "      r = -1;\n"
                        "    }\n"),
              std::string::npos)
        << text;
    // The while tested at the top and the do-while closed by its test.
    EXPECT_NE(text.find("    while (n > 0) {\n"
                        "      n -= 3;\n"
                        "      steps++;\n"
                        "    }\n"
                        "    do\n"
                        "      steps += 10;\n"
                        "    while (steps < 5);\n"
                        "    return steps;\n"),
              std::string::npos)
        << text;
    // The synchronized block is rebuilt around its body.
    EXPECT_NE(text.find("    synchronized (LOCK) {\n"
                        "      shared += v;\n"
                        "      return shared;\n"
                        "    }\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("monitorenter"), std::string::npos) << text;
    // A synchronized method is no synchronized block.
    EXPECT_NE(text.find("static synchronized int bump() {"), std::string::npos) << text;
}

// ---- Nested: the outer-this field and hidden accessors ----

TEST(PipelineFixturesTest, NestedFindsOuterThisFieldsAndHidesAccessors)
{
    for (const char* variant : {"g", "nog", "ecj"}) {
        SCOPED_TRACE(variant);
        Analyzed analyzed(variant, wxT("Nested.class"));
        ClassFile* outer = analyzed.classFile.get();
        EXPECT_EQ(outer->outerThisField, nullptr);

        struct Case {
            const char* name;
            const char* outerThis;
        };
        const Case cases[] = {
            {"Nested$Member", "this$0"},
            {"Nested$StaticMember", nullptr},
            // The instance method's anonymous class captures a String too.
            {"Nested$1", "this$0"},
            // The static method's anonymous class has no enclosing instance;
            // its captured local is no outer-this field.
            {"Nested$2", nullptr},
            {"Nested$1Local", "this$0"},
        };
        for (const Case& c : cases) {
            ClassFile* inner = analyzed.Inner(c.name);
            ASSERT_NE(inner, nullptr) << c.name;
            if (c.outerThis == nullptr) {
                EXPECT_EQ(inner->outerThisField, nullptr) << c.name;
                continue;
            }
            ASSERT_NE(inner->outerThisField, nullptr) << c.name;
            EXPECT_EQ(Utf8Of(inner, inner->outerThisField->nameIndex), wxString::FromUTF8(c.outerThis)) << c.name;
            EXPECT_TRUE(inner->outerThisField->accessFlags & Base::ACC_SYNTHETIC) << c.name;
        }

        // An access$ method of the outer class is hidden exactly when it was
        // recognised as an accessor; javac's access$008 for `counter++` is
        // one (the increment it does), ecj has none for it.
        int accessors = 0;
        for (unsigned int i = 0; i < outer->methods.size; i++) {
            Method* method = outer->methods.items[i];
            wxString name = Utf8Of(outer, method->nameIndex);
            if (!name.StartsWith(wxT("access$")))
                continue;
            accessors++;
            bool registered = outer->accessors.Find(name) != nullptr;
            EXPECT_EQ((method->accessFlags & Base::ACC_SYNTHETIC) != 0, registered) << name;
            if (name == wxT("access$008")) {
                EXPECT_TRUE(registered);
            }
        }
        // javac 17 with --release 8 still makes accessors for the private
        // members; ecj does too.
        EXPECT_GE(accessors, 1);
    }
}

// ---- Enums: switch maps and enum values ----

TEST(PipelineFixturesTest, EnumsReadTheSwitchMapsIntoTheOuterClass)
{
    {
        Analyzed javac("g", wxT("Enums.class"));
        ClassFile* outer = javac.classFile.get();
        EXPECT_EQ(SwitchMapText(outer, "$SwitchMap$Enums$Planet"), "MERCURY EARTH JUPITER");
        EXPECT_EQ(SwitchMapText(outer, "$SwitchMap$Enums$Op"), "TIMES");
    }
    {
        // One enum switched on: a switch map class with one field.
        Analyzed single("g", wxT("EnumsSingle.class"));
        EXPECT_EQ(SwitchMapText(single.classFile.get(), "$SwitchMap$Enums$Op"), "TIMES");
    }
    {
        Analyzed ecj("ecj", wxT("Enums.class"));
        ClassFile* outer = ecj.classFile.get();
        // ecj numbers every constant of the enum, in declaration order, and
        // stores the numbers in the order of the names: the map follows
        // the numbers.
        EXPECT_EQ(SwitchMapText(outer, "$SWITCH_TABLE$Enums$Planet"), "MERCURY EARTH JUPITER");
        EXPECT_EQ(SwitchMapText(outer, "$SWITCH_TABLE$Enums$Op"), "PLUS TIMES");
    }
}

TEST(PipelineFixturesTest, EnumValuesComeFromTheValuesMethodOrTheArrayInitialiser)
{
    // javac: $VALUES = $values(); the constants, rebuilt from their
    // creations, are found through the call.
    {
        Analyzed analyzed("g", wxT("Enums.class"));
        ClassFile* planet = analyzed.Inner("Enums$Planet");
        ASSERT_NE(planet, nullptr);
        EXPECT_EQ(EnumValuesText(planet), "MERCURY EARTH JUPITER");
        // The method keeps its own statements: the values are copies.
        EXPECT_GT(MethodNamed(planet, "$values")->statements.count, 3u);
    }
    // ecj: ENUM$VALUES = new Planet[] {...}; the static initialiser's array
    // initialiser, rebuilt by the analysis, gives the values.
    {
        Analyzed analyzed("ecj", wxT("Enums.class"));
        ClassFile* planet = analyzed.Inner("Enums$Planet");
        ASSERT_NE(planet, nullptr);
        EXPECT_EQ(EnumValuesText(planet), "MERCURY EARTH JUPITER");
    }
}

} // namespace
