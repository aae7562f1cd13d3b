// Duplicated values of hostile code through the whole request: a created
// object tested before its constructor runs, DupStores with a third load,
// and a long method of them end in text, in bounded time, without a
// sanitizer report.
#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include "core/driver/Decompile.h"
#include "intellij/Environment.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/loader/MemoryBaseLoader.h"
#include "support/util/Outcome.h"

namespace {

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

struct Result {
    Outcome outcome;
    std::string text;
    std::chrono::steady_clock::duration time;
};

// One static method `f` of the descriptor with that code, decompiled.
Result DecompileMethod(const std::string& descriptor, const std::function<Bytes(ClassFileWriter&)>& code)
{
    ClassFileWriter w;
    w.SetClass("h/Dup");
    Bytes body = code(w);
    w.methods.push_back(w.Member(0x0009, "f", descriptor, {w.Attribute("Code", w.CodeBody(6, 4, body))}));
    Bytes bytes = w.Build();
    MemoryBaseLoader loader;
    loader.Add(wxT("h/Dup.class"), std::string(bytes.begin(), bytes.end()));
    QuietEnvironment environment;
    wxMemoryOutputStream out;
    Result result;
    auto start = std::chrono::steady_clock::now();
    result.outcome = CaptureOutcome([&] { Decompile(environment, &loader, &out, wxT("h/Dup.class")); });
    result.time = std::chrono::steady_clock::now() - start;
    size_t length = static_cast<size_t>(out.GetLength());
    result.text.assign(length, '\0');
    if (length > 0)
        out.CopyTo(&result.text[0], length);
    return result;
}

Bytes U2(unsigned int v)
{
    return Bytes{static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
}

TEST(CreationPipelineTest, HostileDuplicatedValues)
{
    struct Row {
        const char* name;
        const char* descriptor;
        std::function<Bytes(ClassFileWriter&)> code;
    };
    const Row rows[] = {
        // new X; dup; ifnonnull L; areturn; L: invokespecial X.<init>; aconst_null; areturn
        {"new tested before its constructor", "()Ljava/lang/Object;",
         [](ClassFileWriter& w) {
             unsigned int type = w.Class("h/Dup");
             unsigned int init = w.MethodrefRef(type, w.NameAndType("<init>", "()V"));
             Bytes code{187};
             code.Append(U2(type)).U1(89).U1(199).Append(U2(4)).U1(176).U1(183).Append(U2(init)).U1(1).U1(176);
             return code;
         }},
        // x = ++s with a third load: getstatic; iconst_1; iadd; dup; ifnull L; pop; L: dup; putstatic; ireturn
        {"increment with a third load", "()I",
         [](ClassFileWriter& w) {
             unsigned int field = w.FieldrefRef(w.Class("h/Dup"), w.NameAndType("s", "I"));
             Bytes code{178};
             code.Append(U2(field)).U1(4).U1(96).U1(89).U1(198).Append(U2(4)).U1(87);
             code.U1(89).U1(179).Append(U2(field)).U1(172);
             return code;
         }},
        // aload_0; dup; ifnonnull L; pop; L: astore_1; return: a dup kept for
        // the other side of the test.
        {"assignment with a third load", "(Ljava/lang/Object;)V",
         [](ClassFileWriter&) { return Bytes{42, 89, 199, 0, 4, 87, 76, 177}; }},
        // 4,000 times iload_0; dup; pop; istore_1 (the passes alone take
        // 15,000 in the analysis tests).
        {"four thousand", "(I)V",
         [](ClassFileWriter&) {
             Bytes code;
             for (int k = 0; k < 4000; k++)
                 code.U1(26).U1(89).U1(87).U1(60);
             code.U1(177);
             return code;
         }},
    };
    for (const Row& row : rows) {
        Result result = DecompileMethod(row.descriptor, row.code);
        EXPECT_EQ(result.outcome.kind, "none") << row.name << ": " << result.outcome.message;
        EXPECT_NE(result.text.find("class Dup"), std::string::npos) << row.name;
        EXPECT_LT(result.time, std::chrono::seconds(20)) << row.name;
    }
}

} // namespace
