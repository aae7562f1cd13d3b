// Hostile jumps through the whole request on a small stack: goto chains at
// and past the ten-step limit, a goto cycle, a goto_w cut short, 60 KB of
// alternating branches and a 5,000-link else-if chain. Each ends in text (a
// failed method shows its listing) in bounded time, the long ones in time
// linear in their length.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/classfile/ClassFileWriter.h"
#include "support/driver/QuietRequest.h"
#include "support/loader/MemoryBaseLoader.h"
#include "support/util/Outcome.h"
#include "support/util/Scaling.h"
#include "support/util/SmallStack.h"

namespace {

// goto from `at` to `target`, as three bytes.
void GotoBytes(Bytes& code, long at, long target)
{
    long displacement = target - at;
    code.U1(167).U2(static_cast<unsigned int>(displacement & 0xffff));
}

struct Row {
    const char* name;
    // The code at a size.
    std::function<Bytes(unsigned int)> code;
    // The class is written; otherwise the request may also end in the
    // program's own exception (a null result at the export).
    bool written;
    unsigned int size;
    // The row is also run at half its size: the cost must grow linearly.
    bool comparedWithHalf;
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
    auto elseIfChain = [](unsigned int links) {
        Bytes code;
        const long n = links;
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
    };
    const Row rows[] = {
        {"a chain of nine gotos to the return", [&](unsigned int) { return chain(9); }, true, 0, false},
        {"a chain of twelve gotos to the return", [&](unsigned int) { return chain(12); }, true, 0, false},
        {"a goto cycle", [](unsigned int) {
             Bytes code;
             code.U1(26).U1(153).U2(9);        // 0: iload_0; 1: ifeq 10
             code.U1(132).U1(0).U1(1);         // 4: iinc 0 1
             GotoBytes(code, 7, 13);           // 7: goto 13
             GotoBytes(code, 10, 14);          // 10: goto 14
             code.U1(177);                     // 13: return
             GotoBytes(code, 14, 10);          // 14: goto 10
             return code;
         }, true, 0, false},
        {"a goto_w cut short at the end", [](unsigned int) {
             Bytes code;
             code.U1(26).U1(153).U2(7);        // 0: iload_0; 1: ifeq 8
             code.U1(132).U1(0).U1(1);         // 4: iinc 0 1
             code.U1(177);                     // 7: return
             code.U1(200).U1(0).U1(0);         // 8: goto_w, two bytes short
             return code;
         }, false, 0, false},
        {"60 KB of alternating branches", [](unsigned int n) {
             Bytes code;
             for (unsigned int k = 0; k < n; k++) {
                 code.U1(26).U1(153).U2(6);   // iload_0; ifeq +6
                 code.U1(132).U1(1).U1(1);    // iinc 1 1
             }
             code.U1(177);
             return code;
         }, true, 8500, true},
        // Both end in the listing; up to some 2,600 links a link costs
        // about four times as much as in a longer chain, which is listed
        // sooner: the comparison stays below that.
        {"a 2,500-link else-if chain", elseIfChain, true, 2500, true},
        {"a 5,000-link else-if chain", elseIfChain, true, 5000, false},
    };
    // One request at a size; its processor time.
    auto run = [](const Row& row, unsigned int size) {
        ClassFileWriter w;
        w.SetClass("h/Jumps");
        unsigned int codeName = w.Utf8("Code");
        w.methods.push_back(
            w.Member(0x0008, "run", "(I)V", {w.Attribute(codeName, w.CodeBody(4, 2, row.code(size)))}));
        MemoryBaseLoader loader;
        Bytes bytes = w.Build();
        loader.Add(wxT("h/Jumps.class"), std::string(bytes.begin(), bytes.end()));
        double seconds = 0;
        RunOnSmallStack([&] {
            RequestResult result = DecompileQuietly(loader, wxT("h/Jumps.class"));
            seconds = result.cpuSeconds;
            const Outcome& outcome = result.outcome;
            // Seconds under the sanitizers on an idle machine; the bound
            // catches a runaway, not a constant factor.
            EXPECT_LT(result.time, std::chrono::seconds(40)) << row.name;
            if (!row.written && outcome.kind != "none") {
                EXPECT_FALSE(outcome.byValue) << row.name << ": " << outcome;
                return;
            }
            EXPECT_EQ(outcome, (Outcome{"none", "", false})) << row.name;
            const std::string& text = result.text;
            EXPECT_NE(text.find("static void run(int"), std::string::npos) << row.name << "\n" << text.substr(0, 2000);
        });
        return seconds;
    };
    for (const Row& row : rows) {
        if (!row.comparedWithHalf) {
            run(row, row.size);
            continue;
        }
        EXPECT_TRUE(GrowsLinearly(MeasureGrowth([&](unsigned int n) { return run(row, n); }, row.size / 2)))
            << row.name;
    }
}

} // namespace
