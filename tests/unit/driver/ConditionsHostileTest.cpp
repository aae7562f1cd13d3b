// Hostile jumps through the whole request on a small stack: goto chains at
// and past the ten-step limit, a goto cycle, a goto_w cut short, 60 KB of
// alternating branches and a 5,000-link else-if chain. Each ends in text (a
// failed method shows its listing) in bounded time.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/mstream.h>

#include "core/driver/Decompile.h"
#include "intellij/Environment.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/loader/MemoryBaseLoader.h"
#include "support/util/Outcome.h"
#include "support/util/SmallStack.h"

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

// goto from `at` to `target`, as three bytes.
void GotoBytes(Bytes& code, long at, long target)
{
    long displacement = target - at;
    code.U1(167).U2(static_cast<unsigned int>(displacement & 0xffff));
}

struct Row {
    const char* name;
    std::function<Bytes()> code;
    // The class is written; otherwise the request may also end in the
    // program's own exception (a null result at the export).
    bool written;
};

TEST(ConditionsHostileTest, JumpShapesEndInTextQuicklyOnASmallStack)
{
    auto chain = [](int gotos) {
        // if (n == 0) goto chain; n++; return; chain: goto ... goto return
        Bytes code;
        long chainStart = 9;
        code.U1(26).U1(153).U2(static_cast<unsigned int>(chainStart - 1)); // iload_0; ifeq
        code.U1(132).U1(0).U1(1);                                        // iinc 0 1
        code.U1(177).U1(0);                                              // return; nop
        for (int k = 0; k < gotos; k++)
            GotoBytes(code, chainStart + 3 * k, chainStart + 3 * (k + 1));
        code.U1(177);
        return code;
    };
    const Row rows[] = {
        {"a chain of nine gotos to the return", [&] { return chain(9); }, true},
        {"a chain of twelve gotos to the return", [&] { return chain(12); }, true},
        {"a goto cycle", [] {
             Bytes code;
             code.U1(26).U1(153).U2(9);        // 0: iload_0; 1: ifeq 10
             code.U1(132).U1(0).U1(1);         // 4: iinc 0 1
             GotoBytes(code, 7, 13);           // 7: goto 13
             GotoBytes(code, 10, 14);          // 10: goto 14
             code.U1(177);                     // 13: return
             GotoBytes(code, 14, 10);          // 14: goto 10
             return code;
         }, true},
        {"a goto_w cut short at the end", [] {
             Bytes code;
             code.U1(26).U1(153).U2(7);        // 0: iload_0; 1: ifeq 8
             code.U1(132).U1(0).U1(1);         // 4: iinc 0 1
             code.U1(177);                     // 7: return
             code.U1(200).U1(0).U1(0);         // 8: goto_w, two bytes short
             return code;
         }, false},
        {"60 KB of alternating branches", [] {
             Bytes code;
             for (int k = 0; k < 8500; k++) {
                 code.U1(26).U1(153).U2(6);   // iload_0; ifeq +6
                 code.U1(132).U1(1).U1(1);    // iinc 1 1
             }
             code.U1(177);
             return code;
         }, true},
        {"a 5,000-link else-if chain", [] {
             Bytes code;
             const long n = 5000;
             const long end = 12 * n;
             for (long k = 0; k < n; k++) {
                 long at = 12 * k;
                 code.U1(26).U1(16).U1(static_cast<unsigned int>(k & 0x7f)); // iload_0; bipush
                 code.U1(160).U2(9);                                         // if_icmpne +9
                 code.U1(132).U1(1).U1(1);                                   // iinc 1 1
                 GotoBytes(code, at + 9, end);                               // goto end
             }
             code.U1(177);
             return code;
         }, true},
    };
    for (const Row& row : rows) {
        ClassFileWriter w;
        w.SetClass("h/Jumps");
        unsigned int codeName = w.Utf8("Code");
        w.methods.push_back(
            w.Member(0x0008, "run", "(I)V", {w.Attribute(codeName, w.CodeBody(4, 2, row.code()))}));
        MemoryBaseLoader loader;
        Bytes bytes = w.Build();
        loader.Add(wxT("h/Jumps.class"), std::string(bytes.begin(), bytes.end()));
        RunOnSmallStack([&] {
            QuietEnvironment environment;
            wxMemoryOutputStream out;
            auto start = std::chrono::steady_clock::now();
            Outcome outcome = CaptureOutcome([&] { Decompile(environment, &loader, &out, wxT("h/Jumps.class")); });
            // Seconds under the sanitizers on an idle machine; the bound
            // catches a runaway, not a constant factor.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(40)) << row.name;
            if (!row.written && outcome.kind != "none") {
                EXPECT_FALSE(outcome.byValue) << row.name << ": " << outcome;
                return;
            }
            EXPECT_EQ(outcome, (Outcome{"none", "", false})) << row.name;
            size_t length = static_cast<size_t>(out.GetLength());
            std::string text(length, '\0');
            if (length > 0)
                out.CopyTo(&text[0], length);
            EXPECT_NE(text.find("static void run(int"), std::string::npos) << row.name << "\n" << text.substr(0, 2000);
        });
    }
}

} // namespace
