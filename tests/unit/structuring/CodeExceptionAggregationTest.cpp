// The exception-table aggregation on hand-built statement lists: one row per
// layout of a try statement that a compiler emits (and per branch of the
// classification), the region found for it, and the tables that fail.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/classfile/Attribute.h"
#include "core/classfile/LocalVariables.h"
#include "core/classfile/Method.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastCodeException.h"
#include "core/structuring/Structuring.h"
#include "support/util/Outcome.h"
#include "support/util/Scaling.h"

namespace {

// One statement from a token "offset:kind[>target][@line]". Kinds: s (a
// plain statement), goto, jsr, if (jumps to target), ret, return, vreturn,
// throw (of a new value), rethrowN (of the load of slot N), catchN (store of
// the caught exception in slot N), catchpop, storeN (of a load), menterN and
// mexitN (on the load of slot N), switch (default and its one case at target).
Instruction* Parse(const std::string& token)
{
    std::string rest = token;
    unsigned short line = 0;
    size_t at = rest.find('@');
    if (at != std::string::npos) {
        line = static_cast<unsigned short>(std::stoi(rest.substr(at + 1)));
        rest = rest.substr(0, at);
    }
    int target = 0;
    size_t arrow = rest.find('>');
    if (arrow != std::string::npos) {
        target = std::stoi(rest.substr(arrow + 1));
        rest = rest.substr(0, arrow);
    }
    size_t colon = rest.find(':');
    int offset = std::stoi(rest.substr(0, colon));
    std::string kind = rest.substr(colon + 1);
    std::string name = kind;
    unsigned int slot = 0;
    while (!name.empty() && isdigit(static_cast<unsigned char>(name.back())))
        name.pop_back();
    if (name.size() < kind.size())
        slot = static_cast<unsigned int>(std::stoi(kind.substr(name.size())));

    auto load = [&](unsigned int n) { return new ALoad(Opcodes::ALOAD, offset, line, n); };
    if (name == "s")
        return new IInc(Opcodes::IINC, offset, line, 1, 1);
    if (name == "goto")
        return new Goto(Opcodes::GOTO, offset, line, target - offset);
    if (name == "jsr")
        return new Jsr(Opcodes::JSR, offset, line, target - offset);
    if (name == "if")
        return new IfInstruction(Opcodes::IF, offset, line, target - offset, CMP_NE,
                                 new ILoad(Opcodes::ILOAD, offset, line, 1));
    if (name == "ret")
        return new Ret(Opcodes::RET, offset, line, 9);
    if (name == "return")
        return new Return(Opcodes::RETURN, offset, line);
    if (name == "vreturn")
        return new ReturnInstruction(Opcodes::VALUERETURN, offset, line,
                                     new IConst(Opcodes::ICONST, offset, line, 2));
    if (name == "throw")
        return new AThrow(Opcodes::ATHROW, offset, line, new IConst(Opcodes::ICONST, offset, line, 0));
    if (name == "rethrow")
        return new AThrow(Opcodes::ATHROW, offset, line,
                          new CheckCast(Opcodes::CHECKCAST, offset, line, 3, load(slot)));
    if (name == "catch")
        return new AStore(Opcodes::ASTORE, offset, line, slot,
                          new ExceptionLoad(Opcodes::EXCEPTIONLOAD, offset, line, slot, 0));
    if (name == "catchpop")
        return new Pop(Opcodes::POP, offset, line, new ExceptionLoad(Opcodes::EXCEPTIONLOAD, offset, line, 0, 0));
    if (name == "store")
        return new AStore(Opcodes::ASTORE, offset, line, slot, load(0));
    if (name == "menter")
        return new MonitorEnter(Opcodes::MONITORENTER, offset, line, load(slot));
    if (name == "mexit")
        return new MonitorExit(Opcodes::MONITOREXIT, offset, line, load(slot));
    if (name == "switch") {
        TableSwitch* node = new TableSwitch(Opcodes::TABLESWITCH, offset, line, new ILoad(Opcodes::ILOAD, offset, line, 1),
                                            target - offset, 0, 0, 1);
        node->offsets.items[0] = target - offset;
        return node;
    }
    ADD_FAILURE() << "unknown token " << token;
    return new IInc(Opcodes::IINC, offset, line, 1, 1);
}

void FillList(PtrList<Instruction>& list, const std::string& text)
{
    std::istringstream in(text);
    std::string token;
    while (in >> token)
        list.Add(Parse(token));
}

struct Entry {
    int start;
    int end;
    int handler;
    unsigned int type;
};

// A method whose code is `length` bytes long, with that exception table;
// every catch-all handler's slot has a local variable from the handler on,
// as the local-variable analysis leaves it.
class MethodUnderTest {
public:
    Method method;
    AttributeCode::Code code;
    PtrArray<CodeException> table;

    MethodUnderTest(unsigned int length, const std::vector<Entry>& entries)
        : method(0x0008, 1, 2)
    {
        code.SetSize(length);
        table.SetSize(static_cast<unsigned int>(entries.size()));
        for (unsigned int i = 0; i < entries.size(); i++) {
            const Entry& e = entries[i];
            table.items[i] = new CodeException(static_cast<int>(i), e.start, e.end, e.handler, e.type);
        }
        method.code = &code;
        method.codeExceptions = &table;
    }
};

std::string Dump(const PtrList<FastCodeException>& regions)
{
    std::ostringstream out;
    for (unsigned int i = 0; i < regions.count; i++) {
        const FastCodeException* e = regions.items[i];
        if (i > 0)
            out << " | ";
        out << e->tryFromOffset << "-" << e->tryToOffset;
        for (unsigned int c = 0; c < e->catches.count; c++) {
            out << " catch" << e->catches.items[c]->fromOffset << "(" << e->catches.items[c]->type;
            for (unsigned int k = 0; k < e->catches.items[c]->otherTypes.count; k++)
                out << "," << e->catches.items[c]->otherTypes.items[k];
            out << ")";
        }
        if (e->finallyFromOffset != -1)
            out << " finally" << e->finallyFromOffset << "x" << e->nbrFinally;
        out << " after=" << e->afterOffset << " type=" << static_cast<int>(e->type);
        if (e->synchronized)
            out << " sync";
    }
    return out.str();
}

struct Row {
    const char* name;
    const char* statements;
    std::vector<Entry> table;
    // The regions, or the message of the failure.
    const char* expected;
};

std::string Aggregate(const Row& row)
{
    PtrList<Instruction> statements;
    FillList(statements, row.statements);
    int length = statements.count > 0 ? statements.items[statements.count - 1]->offset + 1 : 1;
    MethodUnderTest m(static_cast<unsigned int>(length), row.table);
    for (const Entry& e : row.table) {
        if (e.type == 0)
            m.method.localVariables.Add(new LocalVariable(e.handler, length - e.handler, 0, 0, 0));
    }
    PtrList<FastCodeException> regions;
    std::string text;
    Outcome outcome = CaptureOutcome([&] { Structuring::AggregateCodeExceptions(&m.method, statements, regions); });
    if (outcome.kind != "none")
        return outcome.kind + ": " + outcome.message;
    return Dump(regions);
}

const unsigned int E = 7;

// ---- One row per layout ----

TEST(CodeExceptionAggregationTest, EachLayoutGetsItsTypeAndItsEnd)
{
    const Row rows[] = {
        // try { s } catch (E e) { s }: the exit goto gives the end.
        {"catch only", "0:s 3:goto>10 6:catch1 7:s 10:return", {{0, 3, 6, E}}, "0-3 catch6(7) after=10 type=1"},
        // javac 1.4: body; jsr F; goto after; handler: store, jsr F, rethrow;
        // F: store the address, code, ret.
        {"jsr beyond the finally handler",
         "0:s 3:jsr>14 6:goto>20 9:catch1 10:jsr>14 13:rethrow1 14:store2 15:s 18:ret 20:return", {{0, 3, 9, 0}},
         "0-3 finally9x1 after=19 type=2"},
        {"exit goto to a jsr", "0:s 3:goto>16 6:catch1 7:jsr>11 10:rethrow1 11:store2 12:s 15:ret 16:jsr>11 19:s 22:return",
         {{0, 6, 6, 0}}, "0-6 finally6x1 after=17 type=3"},
        {"try ending in throw, jsr finally", "0:s 3:throw 4:catch1 5:jsr>9 8:rethrow1 9:store2 10:s 13:ret 15:s 18:return",
         {{0, 4, 4, 0}}, "0-4 finally4x1 after=15 type=4"},
        {"synchronized exit", "0:store1 1:menter1 2:s 5:mexit1 6:goto>14 9:catch2 10:mexit1 11:rethrow2 14:return",
         {{2, 6, 9, 0}}, "2-6 finally9x1 after=12 type=5 sync"},
        {"ret before the handler", "0:s 3:ret 5:catch1 6:s 9:rethrow1 10:return", {{0, 3, 5, 0}},
         "0-3 finally5x1 after=10 type=6"},
        // javac 1.4 try/catch/finally: the catch leaves through the jsr.
        {"catch exit to a jsr",
         "0:s 3:goto>20 6:catch1 7:s 10:goto>20 13:catch2 14:jsr>18 17:rethrow2 18:store3 19:ret 20:jsr>18 23:return",
         {{0, 3, 6, E}, {0, 13, 13, 0}}, "0-3 catch6(7) finally13x1 after=21 type=7"},
        {"catch with the finally inline", "0:s 3:goto>20 6:catch1 7:s 10:goto>20 13:catch2 14:s 17:rethrow2 18:s 20:return",
         {{0, 3, 6, E}, {0, 10, 13, 0}}, "0-3 catch6(7) finally13x1 after=21 type=8"},
        {"try ending in a return before a jsr",
         "0:s 3:jsr>16 6:return 7:catch1 8:jsr>16 11:return 12:catch2 13:jsr>16 15:rethrow2 16:store3 17:s 20:ret 22:return",
         {{0, 3, 7, E}, {0, 12, 12, 0}}, "0-3 catch7(7) finally12x1 after=22 type=9"},
        // javac: try { s } finally { s } s; the copy before the exit goto.
        {"javac finally", "0:s@1 3:s@2 6:goto>15 9:catch0@2 10:s@2 14:rethrow0@2 15:s@3 18:return@3", {{0, 3, 9, 0}},
         "0-3 finally9x1 after=15 type=10"},
        // The same with the exit goto protected (ecj): the copy at its target
        // after the rethrow joins the try, the statement after it does not.
        {"ecj finally", "0:s 3:goto>12 6:catch0 7:s 10:rethrow0 12:s 15:s 18:return", {{0, 6, 6, 0}},
         "0-6 finally6x1 after=15 type=13"},
        // ecj: the protected jump that skips the rest of the try lands on
        // the copy after the rethrow.
        {"ecj finally entered by a jump", "0:s 3:if>16 7:s 10:goto>22 13:catch1 14:s 15:rethrow1 16:s 19:s 22:return",
         {{0, 7, 13, 0}}, "0-7 finally13x1 after=19 type=13"},
        // The same with a copy whose first statement spans several
        // instructions: the jump lands below that statement's offset.
        {"ecj finally entered by a jump to the copy's first instruction",
         "0:s 3:if>16 7:s 10:goto>24 13:catch1 14:s 15:rethrow1 18:s 21:s 24:return", {{0, 7, 13, 0}},
         "0-7 finally13x1 after=21 type=13"},
        // ecj: try { synchronized (o) { s } } finally { s } s: the try ends
        // in the monitor's rethrow, and the block's exit jumps to the copy
        // after the finally's rethrow; with a catch too.
        {"ecj finally after a synchronized block",
         "0:store2 3:menter2 9:s 13:mexit2 14:goto>31 17:catch4 18:mexit2 19:rethrow4 20:catch3 26:s 30:rethrow3 "
         "36:s 42:return",
         {{4, 14, 17, 0}, {0, 20, 20, 0}},
         "0-20 finally20x1 after=42 type=13 | 4-14 finally17x1 after=20 type=5 sync"},
        {"ecj finally and catch after a synchronized block",
         "0:store2 3:menter2 9:s 13:mexit2 14:goto>31 17:catch4 18:mexit2 19:rethrow4 20:catchpop 23:s 25:goto>42 "
         "28:catch3 29:s 30:rethrow3 36:s 42:return",
         {{4, 14, 17, 0}, {0, 20, 20, E}, {0, 23, 28, 0}},
         "0-20 catch20(7) finally28x1 after=42 type=14 | 4-14 finally17x1 after=20 type=5 sync"},
        // ecj: try { s; if (c) { return } } catch (E e) { s } finally { s }:
        // the normal exit jumps over the return to the copy after the
        // rethrow.
        {"ecj catch and finally, exit jumping over a return",
         "0:s 3:if>20 6:s 9:vreturn 10:catchpop 11:s 14:goto>30 17:catch1 18:s 19:rethrow1 22:s 25:s 30:return",
         {{0, 6, 10, E}, {0, 6, 17, 0}, {10, 11, 17, 0}},
         "0-6 catch10(7) finally17x2 after=25 type=14"},
        {"jump to the copy unprotected", "0:s 3:if>16 7:s 10:goto>22 13:catch1 14:s 15:rethrow1 16:s 19:s 22:return",
         {{0, 3, 13, 0}}, "0-3 finally13x1 after=16 type=10"},
        {"copy after the rethrow, exit goto unprotected", "0:s 3:goto>12 6:catch0 7:s 10:rethrow0 12:s 15:s 18:return",
         {{0, 3, 6, 0}}, "0-3 finally6x1 after=11 type=10"},
        // ecj with a return in the try: two ranges, the exit goto protected.
        {"ecj finally with two ranges", "0:if>9 4:s 8:vreturn 9:s 12:goto>21 15:catch1 16:s 20:rethrow1 21:s 25:vreturn",
         {{0, 4, 15, 0}, {9, 15, 15, 0}}, "0-4 finally15x2 after=25 type=13"},
        // javac: the same with the copies before the return and the exit goto.
        {"javac finally with two ranges",
         "0:if>11 5:store1 6:s 10:vreturn 11:s 14:s 17:goto>26 20:catch2 21:s 25:rethrow2 27:vreturn",
         {{0, 6, 20, 0}, {11, 14, 20, 0}}, "0-6 finally20x2 after=26 type=10"},
        {"try ending in throw", "0:s 3:throw 4:catch0 5:s 8:rethrow0", {{0, 5, 4, 0}}, "0-5 finally4x1 after=9 type=11"},
        // ecj -1.4: the region ends right after the normal path's jsr.
        {"ecj jsr finally", "0:s 3:goto>18 6:catch1 7:jsr>12 10:rethrow1 12:store0 13:s 16:ret 18:jsr>12 21:s 24:return",
         {{0, 6, 6, 0}, {18, 21, 6, 0}}, "0-6 finally6x2 after=19 type=12"},
        {"ecj jsr try/catch/finally",
         "0:s 3:goto>25 6:catchpop 7:s 10:goto>25 13:catch1 14:jsr>19 17:rethrow1 19:store0 20:s 23:ret 25:jsr>19 28:s 31:return",
         {{0, 3, 6, E}, {0, 10, 13, 0}, {25, 28, 13, 0}}, "0-3 catch6(7) finally13x2 after=26 type=12"},
        {"ecj jsr finally with a return",
         "0:if>9 4:jsr>21 8:vreturn 9:s 12:goto>27 15:catch2 16:jsr>21 19:rethrow2 21:store1 22:s 25:ret 27:jsr>21 31:vreturn",
         {{0, 7, 15, 0}, {9, 15, 15, 0}, {27, 30, 15, 0}}, "0-7 finally15x3 after=31 type=9"},
        // ecj try/catch/finally: the try's exit goto is protected, the
        // catch's is not (its copy precedes it).
        {"ecj catch and finally",
         "0:s 3:goto>22 6:catchpop 7:s 10:s 13:goto>25 16:catch0 17:s 20:rethrow0 22:s 25:s 28:return",
         {{0, 3, 6, E}, {0, 10, 16, 0}}, "0-3 catch6(7) finally16x1 after=25 type=14"},
        {"javac catch and finally",
         "0:s 3:s 6:goto>25 9:catch0 10:s 13:s 16:goto>25 19:catch1 20:s 24:rethrow1 25:s 28:return",
         {{0, 3, 9, E}, {0, 3, 19, 0}, {9, 13, 19, 0}}, "0-3 catch9(7) finally19x2 after=25 type=10"},
        // javac joins the finally ranges of a try ending in throw and its
        // catch into one entry.
        {"javac try ending in throw with a catch",
         "0:s 3:throw 4:catch1 5:s 8:s 11:goto>20 14:catch2 15:s 19:rethrow2 20:s 23:return",
         {{0, 4, 4, E}, {0, 8, 14, 0}}, "0-4 catch4(7) finally14x1 after=20 type=10"},
        {"catches leaving for different places",
         "0:s 3:goto>30 6:catch1 7:s 10:goto>30 13:catch1 14:s 17:goto>33 20:catch2 21:s 24:rethrow2 30:s 33:return",
         {{0, 3, 6, E}, {0, 3, 13, E + 1}, {0, 3, 20, 0}, {6, 10, 20, 0}, {13, 17, 20, 0}},
         "0-3 catch6(7) catch13(8) finally20x3 after=33 type=14"},
        // javac: a catch that ends in break or continue leaves for another
        // place than the try body; no copy follows the rethrow.
        {"javac catch leaving by break",
         "0:s 3:s 6:goto>22 9:catch1 10:s 13:goto>26 16:catch2 17:s 21:rethrow2 22:if>0 26:return",
         {{0, 3, 9, E}, {0, 3, 16, 0}, {9, 10, 16, 0}}, "0-3 catch9(7) finally16x2 after=22 type=10"},
        {"throw at the try end", "0:s 3:throw 4:catch1 5:s 8:goto>20 11:catch2 12:s 15:rethrow2 20:return",
         {{0, 3, 4, E}, {0, 3, 11, 0}, {4, 8, 11, 0}}, "0-3 catch4(7) finally11x2 after=20 type=12"},
        // ecj drops the exception of a finally that cannot complete
        // normally: the straight code after the pop, which only the exit
        // gotos reach, up to its return, throw or goto.
        {"ecj finally that returns", "0:s 3:goto>7 6:catchpop 7:s 10:vreturn", {{0, 6, 6, 0}},
         "0-6 finally6x1 after=11 type=13"},
        {"ecj catch and a finally that returns",
         "0:s 3:goto>14 6:catchpop 7:s 10:goto>14 13:catchpop 14:s 17:vreturn", {{0, 3, 6, E}, {0, 10, 13, 0}},
         "0-3 catch6(7) finally13x1 after=18 type=13"},
        {"ecj finally that continues a loop", "0:s 3:goto>7 6:catchpop 7:s 10:goto>0 13:return", {{0, 6, 6, 0}},
         "0-6 finally6x1 after=11 type=13"},
        // The code after the pop runs on into a loop's test (finally {
        // Fin; continue; } before the increment) or is reached by other
        // jumps: the construct is the try and its handler, and the code
        // after the pop follows it.
        {"ecj finally that runs on into a test", "0:s 3:goto>7 6:catchpop 7:s 10:s 13:if>0 16:return",
         {{0, 6, 6, 0}}, "0-6 finally6x1 after=7 type=13"},
        {"ecj finally whose code other jumps reach", "0:if>11 3:s 6:goto>10 9:catchpop 10:s 11:s 14:vreturn",
         {{3, 9, 9, 0}}, "3-9 finally9x1 after=10 type=13"},
        {"ecj finally whose start another jump reaches", "0:if>10 3:s 6:goto>10 9:catchpop 10:s 13:vreturn",
         {{3, 9, 9, 0}}, "3-9 finally9x1 after=10 type=13"},
        // The same with a catch, whose exit goto to the code after the pop
        // may stand in a gap of the handler's ranges.
        {"ecj catch and a finally that runs on into a test",
         "0:s 3:goto>14 6:catchpop 7:s 10:goto>14 13:catchpop 14:s 17:if>0 20:return", {{0, 3, 6, E}, {0, 10, 13, 0}},
         "0-3 catch6(7) finally13x1 after=14 type=13"},
        {"ecj catch and a finally that runs on, exit goto unprotected",
         "0:s 3:goto>14 6:catchpop 7:s 10:goto>14 13:catchpop 14:s 17:if>0 20:return",
         {{0, 3, 6, E}, {0, 3, 13, 0}, {6, 10, 13, 0}}, "0-3 catch6(7) finally13x2 after=14 type=13"},
        // javac's finally that cannot complete normally: no rethrow; the
        // straight code up to its return, throw or jump out (break,
        // continue) after which no jump of its own lands, but for its ifs'
        // jumps to that same exit, ends the construct (the removal checks
        // the copies). One that loops or jumps back into the try is not read.
        {"javac finally that returns", "0:s 3:s 6:vreturn 7:catch1 8:s 11:vreturn", {{0, 3, 7, 0}},
         "0-3 finally7x1 after=12 type=15"},
        {"javac finally that breaks", "0:s 3:s 6:goto>20 9:catch1 10:s 13:goto>20 20:return", {{0, 3, 9, 0}},
         "0-3 finally9x1 after=14 type=15"},
        {"javac finally that continues", "0:s 3:s 6:s 9:goto>0 12:catch1 13:s 16:goto>0 19:return",
         {{3, 6, 12, 0}}, "3-6 finally12x1 after=17 type=15"},
        {"javac finally that throws", "0:s 3:s 6:throw 7:catch1 8:s 11:throw", {{0, 3, 7, 0}},
         "0-3 finally7x1 after=12 type=15"},
        {"javac finally whose if skips code before its return",
         "0:s 3:s 6:vreturn 7:catch1 8:if>14 11:s 14:vreturn", {{0, 3, 7, 0}}, "0-3 finally7x1 after=15 type=15"},
        {"javac finally whose if breaks too", "0:s 3:s 6:goto>30 9:catch1 10:if>30 13:s 16:goto>30 30:return",
         {{0, 3, 9, 0}}, "0-3 finally9x1 after=17 type=15"},
        {"javac finally with if and else that continue",
         "0:s 3:s 6:s 9:goto>0 12:catch1 13:if>22 16:s 19:goto>0 22:s 25:goto>0 28:return", {{3, 6, 12, 0}},
         "3-6 finally12x1 after=26 type=15"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Aggregate(row), row.expected) << row.name;
}

// ---- Grouping and merging ----

TEST(CodeExceptionAggregationTest, EntriesOfOneHandlerFormOneRegion)
{
    const Row rows[] = {
        // The first entry's range stands for all; every class once.
        {"classes of one handler", "0:s 3:s 6:goto>13 9:catch1 10:s 13:return",
         {{0, 3, 9, E}, {3, 6, 9, E + 1}, {0, 3, 9, E}, {0, 3, 9, E + 1}, {0, 3, 9, E + 2}},
         "0-3 catch9(7,8,9) after=13 type=1"},
        // Two catches of one try: one region, catches in handler order.
        {"two catches", "0:s 3:goto>16 6:catch1 7:s 10:goto>16 13:catch1 14:s 16:return",
         {{0, 3, 13, E + 1}, {0, 3, 6, E}}, "0-3 catch6(7) catch13(8) after=16 type=1"},
        // A nested try: the inner region inside the outer one's body.
        {"nested", "0:s 3:goto>10 6:catch1 7:s 10:goto>17 13:catch1 14:s 17:return",
         {{0, 3, 6, E}, {0, 10, 13, E}}, "0-10 catch13(7) after=17 type=1 | 0-3 catch6(7) after=10 type=1"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Aggregate(row), row.expected) << row.name;
}

// javac leaves a break, continue or return out of a try/catch out of the
// protected ranges: the handler's ranges are joined over such gaps, and only
// over them.
TEST(CodeExceptionAggregationTest, RangesSplitByJumpsOutAreJoined)
{
    const Row rows[] = {
        {"split by a break", "0:s 3:if>9 6:goto>22 9:s 12:goto>22 15:catch1 16:s 22:return",
         {{0, 6, 15, E}, {9, 12, 15, E}}, "0-12 catch15(7) after=22 type=1"},
        {"split by a return", "0:s 3:if>7 6:return 7:s 10:goto>20 13:catch1 14:s 20:return",
         {{0, 6, 13, E}, {7, 10, 13, E}}, "0-10 catch13(7) after=20 type=1"},
        {"split twice, a multi-catch naming each range per class",
         "0:s 3:if>9 6:goto>30 9:if>15 12:return 15:s 18:goto>30 21:catch1 22:s 30:return",
         {{0, 6, 21, E}, {0, 6, 21, E + 1}, {9, 12, 21, E}, {9, 12, 21, E + 1}, {15, 18, 21, E},
          {15, 18, 21, E + 1}},
         "0-18 catch21(7,8) after=30 type=1"},
        {"two catches, both split", "0:s 3:if>9 6:goto>30 9:s 12:goto>30 15:catch1 16:s 19:goto>30 22:catch1 23:s 30:return",
         {{0, 6, 15, E}, {0, 6, 22, E + 1}, {9, 12, 15, E}, {9, 12, 22, E + 1}},
         "0-12 catch15(7) catch22(8) after=30 type=1"},
        // Not joined: code of its own in the gap, a gap goto that lands back
        // inside the range, ranges that touch, a catch-all's ranges.
        {"code in the gap", "0:s 3:if>12 6:s 9:goto>22 12:s 15:goto>22 18:catch1 19:s 22:return",
         {{0, 6, 18, E}, {12, 15, 18, E}}, "0-6 catch18(7) after=22 type=1"},
        {"gap goto back into the range", "0:s 3:if>9 6:goto>3 9:s 12:goto>22 15:catch1 16:s 22:return",
         {{0, 6, 15, E}, {9, 12, 15, E}}, "0-6 catch15(7) after=22 type=1"},
        {"ranges that touch", "0:s 3:s 6:goto>13 9:catch1 10:s 13:return", {{0, 3, 9, E}, {3, 6, 9, E}},
         "0-3 catch9(7) after=13 type=1"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Aggregate(row), row.expected) << row.name;
}

// A catch inside a loop whose last statement jumps back to the loop's head:
// a jump of the catch past that back jump to where the try body (or the
// loop's test) jumps too leaves the loop, and the construct ends with the
// back jump. Reached from the catch alone, the code past it stays the
// catch's own (catch { if (c) continue; throw e; }).
TEST(CodeExceptionAggregationTest, CatchBreakingOutOfItsLoopEndsAtTheBackJump)
{
    const Row rows[] = {
        {"break in the try and in the catch",
         "0:s 3:if>9 6:goto>30 9:s 12:goto>0 15:catch1 16:s 19:if>25 22:goto>30 25:goto>0 30:s 33:return",
         {{0, 6, 15, E}, {9, 12, 15, E}}, "0-12 catch15(7) after=25 type=1"},
        {"loop test and a break in the catch",
         "0:if>30 3:s 6:goto>0 9:catch1 10:s 13:if>19 16:goto>30 19:goto>0 30:s 33:return", {{3, 6, 9, E}},
         "3-6 catch9(7) after=19 type=1"},
        {"continue, then the catch's own rest", "0:if>30 3:s 6:goto>0 9:catch1 10:if>16 13:goto>0 16:rethrow1 30:return",
         {{3, 6, 9, E}}, "3-6 catch9(7) after=17 type=1"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Aggregate(row), row.expected) << row.name;
}

// ---- Tables and regions that fail the method ----

TEST(CodeExceptionAggregationTest, MalformedTablesAndRegionsFailTheMethod)
{
    const std::string undefined = "Exception: Undefined type catch";
    const Row rows[] = {
        {"handler at the code end", "0:s 3:goto>9 6:catch1 7:s 9:return", {{0, 3, 10, E}}, ""},
        {"handler past the code", "0:s 3:goto>9 6:catch1 7:s 9:return", {{0, 3, 4000, E}}, ""},
        {"reversed range", "0:s 3:goto>9 6:catch1 7:s 9:return", {{3, 0, 6, E}}, ""},
        {"empty range", "0:s 3:goto>9 6:catch1 7:s 9:return", {{3, 3, 6, E}}, ""},
        {"range past the code", "0:s 3:goto>9 6:catch1 7:s 9:return", {{0, 11, 6, E}}, ""},
        // Two try regions that cross: neither can hold the other.
        {"crossing ranges", "0:s 3:s 6:goto>20 9:catch1 10:s 13:goto>22 16:catch1 17:s 20:s 22:return",
         {{0, 6, 9, E}, {3, 13, 16, E}}, ""},
        // A finally without rethrow that branches or ends in a jump.
        {"finally without rethrow that loops", "0:s 3:s 6:vreturn 7:catch1 8:s 11:if>8 14:vreturn",
         {{0, 3, 7, 0}}, ""},
        {"finally without rethrow whose if returns",
         "0:s 3:s 6:vreturn 7:catch1 8:if>15 11:s 14:vreturn 15:s 18:vreturn", {{0, 3, 7, 0}}, ""},
        {"finally without rethrow whose if leaves elsewhere",
         "0:s 3:s 6:goto>30 9:catch1 10:if>20 13:s 16:goto>30 20:s 23:goto>40 30:return 40:return",
         {{0, 3, 9, 0}}, ""},
        {"finally without rethrow jumping back into the try", "0:s 3:s 6:goto>20 9:catch1 10:s 13:goto>3 20:return",
         {{0, 3, 9, 0}}, ""},
        // ecj's dropped exception whose code runs on into a jump or is
        // reached by other jumps: the construct is the try and its handler
        // alone, and only when nothing but its exit goto leaves the try, no
        // return or catch is in it, the handler covers it and nothing else
        // jumps into it or to the handler.
        {"dropped exception, no code", "0:s 3:goto>7 6:catchpop", {{0, 6, 6, 0}}, ""},
        {"dropped exception, a catch ending in a throw", "0:s 3:goto>10 6:catchpop 7:throw 9:catchpop 10:s 13:if>0 16:return",
         {{0, 3, 6, E}, {0, 8, 9, 0}}, ""},
        {"dropped exception, a catch leaving elsewhere",
         "0:s 3:goto>14 6:catchpop 7:s 10:goto>20 13:catchpop 14:s 17:if>0 20:return",
         {{0, 3, 6, E}, {0, 10, 13, 0}}, ""},
        {"dropped exception, a return in a catch",
         "0:s 3:goto>14 6:catchpop 7:vreturn 10:goto>14 13:catchpop 14:s 17:if>0 20:return",
         {{0, 3, 6, E}, {0, 10, 13, 0}}, ""},
        {"dropped exception, a gap over a catch's code",
         "0:s 3:goto>14 6:catchpop 7:s 10:goto>14 13:catchpop 14:s 17:if>0 20:return",
         {{0, 3, 6, E}, {0, 3, 13, 0}, {7, 10, 13, 0}}, ""},
        {"dropped exception, a return in the try", "0:if>6 3:s 5:vreturn 6:s 9:goto>13 12:catchpop 13:s 16:if>0 19:return",
         {{0, 12, 12, 0}}, ""},
        {"dropped exception, the try jumps past the code", "0:if>19 3:s 6:goto>10 9:catchpop 10:s 13:if>0 19:return",
         {{0, 9, 9, 0}}, ""},
        {"dropped exception, the try jumps to the code", "0:if>10 3:s 6:goto>10 9:catchpop 10:s 13:if>0 16:return",
         {{0, 9, 9, 0}}, ""},
        {"dropped exception, a jump into the try", "0:if>6 3:s 6:s 9:goto>13 12:catchpop 13:s 16:if>0 19:return",
         {{3, 12, 12, 0}}, ""},
        {"dropped exception, a jump to the handler", "0:s 3:goto>7 6:catchpop 7:s 10:if>6 13:return",
         {{0, 6, 6, 0}}, ""},
        {"dropped exception, a gap in the handler's ranges", "0:s 3:s 6:goto>10 9:catchpop 10:s 13:if>0 16:return",
         {{0, 2, 9, 0}, {4, 9, 9, 0}}, ""},
        {"dropped exception, a subroutine in the try", "0:jsr>20 3:s 6:goto>10 9:catchpop 10:s 13:if>0 20:store1 21:ret",
         {{0, 9, 9, 0}}, ""},
        // No rule matches: a catch after a plain statement with a finally.
        {"unclassified", "0:s 3:s 6:catch1 7:s 10:catch2 11:s 14:rethrow2 15:return", {{0, 3, 6, E}, {0, 6, 10, 0}}, ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Aggregate(row), undefined) << row.name;
}

// Regions nested deeper than the structuring goes fail; so do more handlers
// than a method may have (Limits::MAX_EXCEPTION_HANDLERS), and the table is
// refused before any region work, with a message that names the limit.
TEST(CodeExceptionAggregationTest, NestingAndRegionCountAreBounded)
{
    struct Case {
        int regions;
        const char* failure;  // null: aggregated
    };
    const Case cases[] = {{100, nullptr},
                          {200, "Exception: Undefined type catch"},
                          {5000, "Exception: More than 1024 exception handlers"}};
    for (const Case& c : cases) {
        // n nested try { ... } catch: statement i at 3i opens region i, whose
        // handler at the end of the code is reached from its own exit goto.
        std::string text;
        std::vector<Entry> table;
        int n = c.regions;
        int handlers = 3 * n + 3;
        text += std::to_string(3 * n) + ":s ";
        for (int i = 0; i < n; i++) {
            int handler = handlers + 4 * (n - 1 - i);
            table.push_back({3 * i, 3 * n + 3, handler, E});
        }
        text += std::to_string(3 * n + 1) + ":goto>" + std::to_string(handlers + 4 * n) + " ";
        for (int i = n; i-- > 0;) {
            int handler = handlers + 4 * (n - 1 - i);
            text += std::to_string(handler) + ":catch1 " + std::to_string(handler + 1) + ":goto>" +
                    std::to_string(handlers + 4 * n) + " ";
        }
        text += std::to_string(handlers + 4 * n) + ":return";
        std::string statements;
        for (int i = 0; i < n; i++)
            statements += std::to_string(3 * i) + ":s ";
        Row row{"nested", "", table, ""};
        std::string all = statements + text;
        row.statements = all.c_str();
        std::string result = Aggregate(row);
        if (c.failure != nullptr)
            EXPECT_EQ(result, c.failure) << c.regions;
        else
            EXPECT_EQ(result.find("Exception"), std::string::npos) << c.regions << ": " << result.substr(0, 200);
    }
}

// Large tables cost time linear in the entries: duplicated classes of one
// handler are found without rescanning, the handlers of one try merge, and
// past the bound on handlers the method fails before any region work.
TEST(CodeExceptionAggregationTest, LargeTablesTakeBoundedProcessorTime)
{
    struct Case {
        const char* name;
        int handlers;
        int classes;
        const char* expected;
    };
    const Case cases[] = {
        {"65535 entries on one handler", 1, 2000, "0-3 catch6(1,2,"},
        {"65535 entries on 1000 handlers", 1000, 1, "0-3 catch6(1) catch10(1)"},
        {"65535 entries on 1024 handlers", 1024, 1, "0-3 catch6(1) catch10(1)"},
        {"65535 entries on 1025 handlers", 1025, 1, "Exception: More than 1024 exception handlers"},
        {"65535 entries on 3000 handlers", 3000, 1, "Exception: More than 1024 exception handlers"},
    };
    // The table of n entries; the processor time of the aggregation.
    auto run = [](const Case& c, int entries) {
        // s; goto end; then handlers of catch1; goto end (4 bytes each).
        int end = 6 + 4 * c.handlers;
        std::string text = "0:s 3:goto>" + std::to_string(end) + " ";
        for (int h = 0; h < c.handlers; h++)
            text += std::to_string(6 + 4 * h) + ":catch1 " + std::to_string(7 + 4 * h) + ":goto>" +
                    std::to_string(end) + " ";
        text += std::to_string(end) + ":return";
        std::vector<Entry> table;
        for (int k = 0; k < entries; k++)
            table.push_back({0, 3, 6 + 4 * (k % c.handlers), static_cast<unsigned int>(1 + k % c.classes)});
        Row row{c.name, text.c_str(), table, ""};
        std::string result;
        double seconds = ThreadSeconds([&] { result = Aggregate(row); });
        EXPECT_EQ(result.substr(0, std::string(c.expected).size()), c.expected) << c.name << " " << entries;
        EXPECT_LT(seconds, 2.0) << c.name;
        return seconds;
    };
    // 65,535 entries, the most a table holds, and the growth from 32,767
    // to 65,534.
    for (const Case& c : cases) {
        run(c, 65535);
        EXPECT_TRUE(GrowsLinearly(MeasureGrowth([&](unsigned int n) { return run(c, static_cast<int>(n)); }, 32767)))
            << c.name;
    }
}

// A switch whose targets all lie behind it is passed over: the scan for the
// end only moves forward and ends.
TEST(CodeExceptionAggregationTest, SwitchJumpingBackEndsTheScan)
{
    Row row{"switch back", "0:s 3:goto>12 6:catch1 7:switch>0 10:s 12:return", {{0, 3, 6, E}}, ""};
    EXPECT_EQ(Aggregate(row), "0-3 catch6(7) after=12 type=1");
}

} // namespace
