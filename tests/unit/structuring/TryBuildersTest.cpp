// The try and synchronized builders and the finally removal on hand-built
// statement lists in the layouts javac, ecj and javac 1.4 (jsr/ret) emit:
// what each layout leaves, and the layouts that must fail the method.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "core/classfile/LocalVariables.h"
#include "core/instruction/As.h"
#include "core/instruction/Instructions.h"
#include "core/structuring/FastCodeException.h"
#include "core/structuring/FastList.h"
#include "core/structuring/FastTry.h"
#include "core/structuring/Structuring.h"
#include "support/instruction/InstructionDumper.h"
#include "support/util/Outcome.h"
#include "support/util/Scaling.h"

namespace {

// Static calls by pool index: 1 f(), 2 g(), 3 h(), 4 g2(), 5 k().
Instruction* Call(unsigned int index, int offset, unsigned short line = 1)
{
    return new Invokestatic(Opcodes::INVOKESTATIC, offset, line, index);
}

Instruction* GotoAt(int offset, int target)
{
    return new Goto(Opcodes::GOTO, offset, 1, target - offset);
}

Instruction* JsrAt(int offset, int target)
{
    return new Jsr(Opcodes::JSR, offset, 1, target - offset);
}

Instruction* IfAt(int offset, int target)
{
    return new IfInstruction(Opcodes::IF, offset, 1, target - offset, CMP_NE,
                             new ILoad(Opcodes::ILOAD, offset - 1, 1, 0));
}

// astore slot = the caught exception (pop when slot is -1).
Instruction* HandlerStore(int slot, int offset, unsigned short line = 1)
{
    Instruction* load = new ExceptionLoad(Opcodes::EXCEPTIONLOAD, offset, line, slot < 0 ? 0 : slot, 0);
    if (slot < 0)
        return new Pop(Opcodes::POP, offset, line, load);
    return new AStore(Opcodes::ASTORE, offset, line, static_cast<unsigned int>(slot), load);
}

Instruction* Rethrow(unsigned int slot, int offset)
{
    return new AThrow(Opcodes::ATHROW, offset, 1, new ALoad(Opcodes::ALOAD, offset - 1, 1, slot));
}

// throw (Throwable) t: the rethrow as the local typing leaves it for a
// caught value in a slot typed Object.
Instruction* CastRethrow(unsigned int slot, int offset)
{
    return new AThrow(Opcodes::ATHROW, offset, 1,
                      new CheckCast(Opcodes::CHECKCAST, offset - 1, 1, 8,
                                    new ALoad(Opcodes::ALOAD, offset - 1, 1, slot)));
}

Instruction* ReturnAddressStore(unsigned int slot, int offset)
{
    return new AStore(Opcodes::ASTORE, offset, 1, slot,
                      new ReturnAddressLoad(Opcodes::RETURNADDRESSLOAD, offset, 1));
}

Instruction* RetAt(unsigned int slot, int offset)
{
    return new Ret(Opcodes::RET, offset, 1, slot);
}

Instruction* ReturnAt(int offset, unsigned short line = 1)
{
    return new Return(Opcodes::RETURN, offset, line);
}

// A compact text of a statement list: `name@offset`, jumps with their
// target, try and synchronized statements with their bodies.
void Brief(std::ostringstream& out, const PtrList<Instruction>& list);

void Brief(std::ostringstream& out, Instruction* statement)
{
    switch (statement->opcode) {
    case Opcodes::INVOKESTATIC: {
        static const char* names[] = {"?", "f", "g", "h", "g2", "k"};
        unsigned int index = As<InvokeInstruction>(statement)->index;
        out << (index < 6 ? names[index] : "?") << "@" << statement->offset;
        return;
    }
    case Opcodes::GOTO:
    case Opcodes::IF: {
        BranchInstruction* jump = As<BranchInstruction>(statement);
        out << InstructionDumper::Mnemonic(statement->opcode) << "@" << statement->offset << "->"
            << jump->offset + jump->branch;
        return;
    }
    case Opcodes::VALUERETURN:
        out << "return ";
        Brief(out, As<ReturnInstruction>(statement)->valueref);
        return;
    case Opcodes::TRY: {
        FastTry* node = As<FastTry>(statement);
        out << "try@" << node->offset << "{";
        Brief(out, node->instructions);
        out << "}";
        for (unsigned int c = 0; c < node->catches.count; c++) {
            FastCatch* fastCatch = node->catches.items[c];
            out << " catch(slot " << fastCatch->localVarIndex << "){";
            Brief(out, fastCatch->instructions);
            out << "}";
        }
        if (node->finallyInstructions != nullptr) {
            out << " finally{";
            Brief(out, *node->finallyInstructions);
            out << "}";
        }
        return;
    }
    case Opcodes::SYNCHRONIZED: {
        FastSynchronized* node = As<FastSynchronized>(statement);
        out << "sync@" << node->offset << "(";
        if (node->monitor != nullptr)
            Brief(out, node->monitor);
        out << "){";
        Brief(out, node->instructions);
        out << "}";
        return;
    }
    case Opcodes::ALOAD:
    case Opcodes::ILOAD:
        out << InstructionDumper::Mnemonic(statement->opcode) << " " << As<LoadInstruction>(statement)->index;
        return;
    default:
        out << InstructionDumper::Mnemonic(statement->opcode) << "@" << statement->offset;
    }
}

void Brief(std::ostringstream& out, const PtrList<Instruction>& list)
{
    for (unsigned int i = 0; i < list.count; i++) {
        if (i > 0)
            out << ", ";
        Brief(out, list.items[i]);
    }
}

std::string Brief(const PtrList<Instruction>& list)
{
    std::ostringstream out;
    Brief(out, list);
    return out.str();
}

struct Region {
    int tryFrom;
    int tryTo;
    int finallyFrom;
    int after;
    unsigned char type;
    // Handler offsets of the catches, in order.
    std::initializer_list<int> catches;
};

std::unique_ptr<FastCodeException> MakeRegion(const Region& r, bool synchronized = false)
{
    std::unique_ptr<FastCodeException> e(new FastCodeException(r.tryFrom, r.tryTo, r.finallyFrom, synchronized));
    for (int handler : r.catches)
        e->catches.Add(new FastCodeExceptionCatch(7, handler));
    e->finallyFromOffset = r.finallyFrom;
    e->nbrFinally = r.finallyFrom > 0 ? 1 : 0;
    e->afterOffset = r.after;
    e->type = static_cast<FinallyLayout>(r.type);
    return e;
}

struct TryCase {
    const char* name;
    std::function<void(PtrList<Instruction>&)> fill;
    Region region;
    int returnOffset;
    // The list afterwards, or the failure.
    const char* expected;
};

std::string RunTry(const TryCase& row, LocalVariables* variables = nullptr)
{
    PtrList<Instruction> list;
    row.fill(list);
    std::unique_ptr<FastCodeException> e = MakeRegion(row.region);
    LocalVariables own;
    if (variables == nullptr)
        variables = &own;
    Outcome outcome = CaptureOutcome(
        [&] { Structuring::BuildTry(nullptr, nullptr, list, variables, e.get(), row.returnOffset); });
    if (outcome.kind != "none")
        return outcome.kind + ": " + outcome.message;
    return Brief(list);
}

// ---- Layouts that come out as source ----

const TryCase kLayouts[] = {
    // javac: try { f(); } finally { g(); } h();
    {"JavacTryFinally",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Call(2, 3)); l.Add(GotoAt(6, 15)); l.Add(HandlerStore(0, 9)); l.Add(Call(2, 10));
         l.Add(Rethrow(0, 14)); l.Add(Call(3, 15)); l.Add(ReturnAt(18));
     },
     {0, 3, 9, 15, 10, {}}, 18, "try@3{f@0} finally{g@10}, h@15, return@18"},
    // javac: try { f(); } catch (E e) { h(); } finally { g(); } h();
    {"JavacTryCatchFinally",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Call(2, 3)); l.Add(GotoAt(6, 25)); l.Add(HandlerStore(1, 9)); l.Add(Call(3, 10));
         l.Add(Call(2, 13)); l.Add(GotoAt(16, 25)); l.Add(HandlerStore(2, 19)); l.Add(Call(2, 20));
         l.Add(Rethrow(2, 24)); l.Add(Call(3, 25)); l.Add(ReturnAt(28));
     },
     {0, 3, 19, 25, 10, {9}}, 28, "try@3{f@0} catch(slot 1){h@10} finally{g@20}, h@25, return@28"},
    // The same two with the rethrow cast to Throwable by the local typing:
    // the rethrow of the handler's own value, cast or not.
    {"JavacTryFinallyWithCastRethrow",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Call(2, 3)); l.Add(GotoAt(6, 15)); l.Add(HandlerStore(0, 9)); l.Add(Call(2, 10));
         l.Add(CastRethrow(0, 14)); l.Add(Call(3, 15)); l.Add(ReturnAt(18));
     },
     {0, 3, 9, 15, 10, {}}, 18, "try@3{f@0} finally{g@10}, h@15, return@18"},
    {"JavacTryCatchFinallyWithCastRethrow",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Call(2, 3)); l.Add(GotoAt(6, 25)); l.Add(HandlerStore(1, 9)); l.Add(Call(3, 10));
         l.Add(Call(2, 13)); l.Add(GotoAt(16, 25)); l.Add(HandlerStore(2, 19)); l.Add(Call(2, 20));
         l.Add(CastRethrow(2, 24)); l.Add(Call(3, 25)); l.Add(ReturnAt(28));
     },
     {0, 3, 19, 25, 10, {9}}, 28, "try@3{f@0} catch(slot 1){h@10} finally{g@20}, h@25, return@28"},
    // javac: for (...) { try { if (i == 2) break; if (i == 1) continue; f(); } finally { g(); } }
    // Every exit that bypasses the handler carries its copy, break and continue too.
    {"JavacBreakAndContinueCarryCopies",
     [](PtrList<Instruction>& l) {
         l.Add(IfAt(4, 50)); l.Add(IfAt(9, 18)); l.Add(Call(2, 12)); l.Add(GotoAt(15, 50)); l.Add(IfAt(20, 29));
         l.Add(Call(2, 23)); l.Add(GotoAt(26, 44)); l.Add(Call(1, 29)); l.Add(Call(2, 32)); l.Add(GotoAt(35, 44));
         l.Add(HandlerStore(2, 38)); l.Add(Call(2, 39)); l.Add(Rethrow(2, 43)); l.Add(new IInc(Opcodes::IINC, 44, 1, 1, 1));
         l.Add(GotoAt(47, 2)); l.Add(ReturnAt(50));
     },
     {7, 12, 38, 44, 10, {}}, 50,
     // With the copies gone, each branch over its leaving goto is folded
     // into one branch to the goto's target.
     "if@4->50, try@12{if@9->50, if@20->44, f@29} finally{g@39}, iinc@44, goto@47->2, return@50"},
    // javac: try { if (a) return; g2(); throw x; } finally { g(); }: no copy
    // stands before a throw, and g2() is not a copy of g().
    {"NoCopyBeforeThrow",
     [](PtrList<Instruction>& l) {
         l.Add(IfAt(1, 8)); l.Add(Call(2, 4)); l.Add(ReturnAt(7)); l.Add(Call(4, 8));
         l.Add(new AThrow(Opcodes::ATHROW, 12, 1, new ALoad(Opcodes::ALOAD, 11, 1, 0))); l.Add(HandlerStore(1, 13));
         l.Add(Call(2, 14)); l.Add(Rethrow(1, 18));
     },
     {0, 13, 13, 19, 11, {}}, -1, "try@13{if@1->8, return@7, g2@8, athrow@12} finally{g@14}"},
    // ecj: try { f(); } finally { g(); } h(); with the copy after the rethrow.
    {"EcjTryFinally",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 12)); l.Add(HandlerStore(0, 6)); l.Add(Call(2, 7)); l.Add(Rethrow(0, 11));
         l.Add(Call(2, 12)); l.Add(Call(3, 15)); l.Add(ReturnAt(18));
     },
     {0, 6, 6, 15, 13, {}}, 18, "try@6{f@0} finally{g@7}, h@15, return@18"},
    // ecj: try { f(); } catch (E e) { h(); } finally { g(); } h();
    {"EcjTryCatchFinally",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 22)); l.Add(HandlerStore(-1, 6)); l.Add(Call(3, 7)); l.Add(Call(2, 10));
         l.Add(GotoAt(13, 25)); l.Add(HandlerStore(1, 16)); l.Add(Call(2, 17)); l.Add(Rethrow(1, 21));
         l.Add(Call(2, 22)); l.Add(Call(3, 25)); l.Add(ReturnAt(28));
     },
     {0, 3, 16, 25, 14, {6}}, 28, "try@3{f@0} catch(slot 0){h@7} finally{g@17}, h@25, return@28"},
    // javac 1.4: try { f(); } finally { g(); } h(); through jsr/ret.
    {"JsrTryFinally",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(JsrAt(3, 14)); l.Add(GotoAt(6, 19)); l.Add(HandlerStore(1, 9)); l.Add(JsrAt(10, 14));
         l.Add(Rethrow(1, 13)); l.Add(ReturnAddressStore(2, 14)); l.Add(Call(2, 15)); l.Add(RetAt(2, 18));
         l.Add(Call(3, 19)); l.Add(ReturnAt(22));
     },
     {0, 3, 9, 19, 2, {}}, 22, "try@3{f@0} finally{g@15}, h@19, return@22"},
    // try { f(); } catch (E e) { g(); continue; } h(); in a loop: the exit
    // goto goes, the catch's continue stays.
    {"CatchEndingInContinueKeepsIt",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 10)); l.Add(GotoAt(13, 23)); l.Add(HandlerStore(1, 16)); l.Add(Call(2, 17));
         l.Add(GotoAt(20, 2)); l.Add(Call(3, 23)); l.Add(ReturnAt(26));
     },
     {10, 13, -1, 23, 1, {16}}, 26, "try@13{f@10} catch(slot 1){g@17, goto@20->2}, h@23, return@26"},
    // javac's jump chain: the exit goto of a try ending a loop body goes
    // straight to the loop's head, like the goto after the construct.
    {"ExitThroughJumpChain",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 10)); l.Add(Call(2, 13)); l.Add(GotoAt(16, 2)); l.Add(HandlerStore(1, 19)); l.Add(Call(2, 20));
         l.Add(Rethrow(1, 24)); l.Add(GotoAt(25, 2)); l.Add(ReturnAt(28));
     },
     {10, 13, 19, 25, 10, {}}, 28, "try@13{f@10} finally{g@20}, goto@25->2, return@28"},
    // javac: try { try { x = 2; return; } finally { g(); } } finally { h(); }:
    // the inner copy stands before the outer one, which the outer try, not
    // built yet, removes later.
    {"InnerCopyBeforeAnEnclosingCopy",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Call(2, 3)); l.Add(Call(3, 6)); l.Add(ReturnAt(9)); l.Add(HandlerStore(1, 10));
         l.Add(Call(2, 11)); l.Add(Rethrow(1, 15)); l.Add(Call(3, 16)); l.Add(ReturnAt(19)); l.Add(HandlerStore(2, 20));
         l.Add(Call(3, 21)); l.Add(Rethrow(2, 25));
     },
     {0, 3, 10, 16, 10, {}}, 19,
     "try@3{f@0, h@6, return@9} finally{g@11}, h@16, return@19, astore@20, h@21, athrow@25"},
    // The same without the enclosing handler: nothing explains h().
    {"InnerCopyBeforeAStatement",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Call(2, 3)); l.Add(Call(3, 6)); l.Add(ReturnAt(9)); l.Add(HandlerStore(1, 10));
         l.Add(Call(2, 11)); l.Add(Rethrow(1, 15)); l.Add(Call(3, 16)); l.Add(ReturnAt(19));
     },
     {0, 3, 10, 16, 10, {}}, 19, "Exception: Unexpected instruction"},
    // javac: try (R r = ...) { return k(); }: the closing and the return after
    // the protected range run after the try; its catch always throws.
    {"ResourceClosingMovesAfterTheTry",
     [](PtrList<Instruction>& l) {
         l.Add(new IStore(Opcodes::ISTORE, 16, 1, 2, Call(5, 10))); l.Add(Call(2, 18));
         l.Add(new ReturnInstruction(Opcodes::VALUERETURN, 22, 1, new ILoad(Opcodes::ILOAD, 21, 1, 2)));
         l.Add(HandlerStore(2, 23)); l.Add(Call(2, 25)); l.Add(Rethrow(2, 38));
     },
     {10, 17, -1, 39, 1, {23}}, -1, "try@17{istore@16} catch(slot 2){g@25, athrow@38}, g@18, return iload 2"},
    // The same with a catch that completes normally: nothing moves.
    {"TailStaysWhenACatchCompletes",
     [](PtrList<Instruction>& l) {
         l.Add(new IStore(Opcodes::ISTORE, 16, 1, 2, Call(5, 10))); l.Add(Call(2, 18));
         l.Add(new ReturnInstruction(Opcodes::VALUERETURN, 22, 1, new ILoad(Opcodes::ILOAD, 21, 1, 2)));
         l.Add(HandlerStore(2, 23)); l.Add(Call(2, 25));
     },
     {10, 17, -1, 39, 1, {23}}, -1, "try@17{istore@16, g@18, return iload 2} catch(slot 2){g@25}"},
    // ecj: try { f(); } finally { return g(); }: the handler drops the
    // exception and runs the finally code that the exit goto reaches too.
    {"EcjFinallyThatReturns",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 7)); l.Add(HandlerStore(-1, 6));
         l.Add(new ReturnInstruction(Opcodes::VALUERETURN, 10, 1, Call(2, 7)));
     },
     {0, 6, 6, 11, 13, {}}, -1, "try@6{f@0} finally{return g@7}"},
    // ecj: try { f(); } catch (E e) { h(); } finally { return g(); }
    {"EcjCatchAndFinallyThatReturns",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 14)); l.Add(HandlerStore(-1, 6)); l.Add(Call(3, 7));
         l.Add(GotoAt(10, 14)); l.Add(HandlerStore(-1, 13));
         l.Add(new ReturnInstruction(Opcodes::VALUERETURN, 17, 1, Call(2, 14)));
     },
     {0, 3, 13, 18, 13, {6}}, -1, "try@3{f@0} catch(slot 0){h@7} finally{return g@14}"},
    // ecj: the exit goto lands on the first instruction of the copy after
    // the rethrow, below that statement's offset (g() loads an argument).
    {"EcjExitJumpToTheCopysFirstInstruction",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 12)); l.Add(HandlerStore(0, 6)); l.Add(Call(2, 9)); l.Add(Rethrow(0, 11));
         l.Add(Call(2, 14)); l.Add(Call(3, 17)); l.Add(ReturnAt(20));
     },
     {0, 6, 6, 17, 13, {}}, 20, "try@6{f@0} finally{g@9}, h@17, return@20"},
    // ecj: try { if (c) f(); else h(); } finally { g(); }: both branches
    // jump to the copy after the rethrow, the first one from the middle of
    // the body; it goes to the end of the try instead.
    {"EcjBranchesJumpToTheCopy",
     [](PtrList<Instruction>& l) {
         l.Add(IfAt(2, 9)); l.Add(Call(1, 5)); l.Add(GotoAt(6, 22)); l.Add(Call(3, 9)); l.Add(GotoAt(12, 22));
         l.Add(HandlerStore(0, 15)); l.Add(Call(2, 18)); l.Add(Rethrow(0, 21)); l.Add(Call(2, 24)); l.Add(Call(3, 27));
         l.Add(ReturnAt(30));
     },
     {0, 15, 15, 27, 13, {}}, 30, "try@15{if@2->9, f@5, goto@6->15, h@9} finally{g@18}, h@27, return@30"},
    // ecj: a catch that leaves (continue) for the first instruction of the
    // statement after the construct, below its offset: its copy goes.
    {"EcjCatchLeavesForTheStatementAfter",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 22)); l.Add(HandlerStore(-1, 6)); l.Add(Call(3, 7)); l.Add(Call(2, 10));
         l.Add(GotoAt(13, 25)); l.Add(HandlerStore(1, 16)); l.Add(Call(2, 17)); l.Add(Rethrow(1, 21));
         l.Add(Call(2, 24)); l.Add(Call(3, 27)); l.Add(ReturnAt(30));
     },
     {0, 3, 16, 27, 14, {6}}, 30, "try@3{f@0} catch(slot 0){h@7} finally{g@17}, h@27, return@30"},
    // javac: try { f(); } finally { g(); return; } and the same with a
    // catch: no rethrow; each body ends in its copy, which goes.
    {"JavacFinallyThatReturns",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Call(2, 3)); l.Add(ReturnAt(6)); l.Add(HandlerStore(0, 7)); l.Add(Call(2, 8));
         l.Add(ReturnAt(11));
     },
     {0, 3, 7, 12, 15, {}}, -1, "try@3{f@0} finally{g@8, return@11}"},
    {"JavacFinallyThatReturnsAfterCatch",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Call(2, 3)); l.Add(ReturnAt(6)); l.Add(HandlerStore(1, 7)); l.Add(Call(3, 8));
         l.Add(Call(2, 11)); l.Add(ReturnAt(14)); l.Add(HandlerStore(2, 15)); l.Add(Call(2, 16)); l.Add(ReturnAt(19));
     },
     {0, 3, 15, 20, 15, {7}}, -1, "try@3{f@0} catch(slot 1){h@8} finally{g@16, return@19}"},
    // ecj: finally { ...; continue; } whose code runs on into the loop's
    // test: the construct is the try and the handler that drops its
    // exception; the exit goto to the code after the pop becomes the
    // finally block's jump there.
    {"EcjDroppedExceptionAlone",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 7)); l.Add(HandlerStore(-1, 6)); l.Add(Call(2, 7)); l.Add(ReturnAt(10));
     },
     {0, 6, 6, 7, 13, {}}, 10, "try@6{f@0} finally{goto@3->7}, g@7, return@10"},
    // The same with a catch (whose exceptions the handler drops too): the
    // catch's exit goto to the code after the pop goes.
    {"EcjDroppedExceptionAloneWithCatch",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 14)); l.Add(HandlerStore(-1, 6)); l.Add(Call(3, 7)); l.Add(GotoAt(10, 14));
         l.Add(HandlerStore(-1, 13)); l.Add(Call(2, 14)); l.Add(ReturnAt(17));
     },
     {0, 3, 13, 14, 13, {6}}, 17, "try@3{f@0} catch(slot 0){h@7} finally{goto@3->14}, g@14, return@17"},
    // A goto of the body that ends elsewhere than the continuation stays.
    {"BreakEndingTheBodyStays",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 10)); l.Add(GotoAt(13, 40)); l.Add(HandlerStore(1, 16)); l.Add(Call(2, 17));
         l.Add(Call(3, 23)); l.Add(ReturnAt(40));
     },
     {10, 13, -1, 23, 1, {16}}, 40, "try@13{f@10, goto@13->40} catch(slot 1){g@17}, h@23, return@40"},
};

class TryLayouts : public ::testing::TestWithParam<TryCase> {};

TEST_P(TryLayouts, LeaveTheSourceStatements)
{
    EXPECT_EQ(GetParam().expected, RunTry(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rows, TryLayouts, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<TryCase>& info) { return info.param.name; });

// ---- Layouts that fail the method ----

const TryCase kFailures[] = {
    {"ReturnWithoutCopy",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(ReturnAt(3)); l.Add(HandlerStore(0, 4)); l.Add(Call(2, 5)); l.Add(Rethrow(0, 9));
     },
     {0, 4, 4, 10, 10, {}}, 3, "Exception: Unexpected instruction"},
    // The copy compares loosely (another method) but not exactly.
    {"CopyOfAnotherMethod",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Call(4, 3)); l.Add(GotoAt(6, 15)); l.Add(HandlerStore(0, 9)); l.Add(Call(2, 10));
         l.Add(Rethrow(0, 14)); l.Add(ReturnAt(15));
     },
     {0, 3, 9, 15, 10, {}}, 15, "Exception: Unexpected instruction"},
    // javac: a finally that cannot complete normally stores the exception
    // and never rethrows it.
    {"FinallyWithoutRethrow",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Call(2, 3)); l.Add(ReturnAt(6)); l.Add(HandlerStore(0, 9)); l.Add(Call(2, 10));
         l.Add(ReturnAt(13));
     },
     {0, 3, 9, 14, 10, {}}, -1, "Exception: Unexpected instruction"},
    // The same finally with a second copy inside the body (an early
    // return): the text cannot leave the try there without the copy.
    {"FinallyThatReturnsWithInnerCopy",
     [](PtrList<Instruction>& l) {
         l.Add(IfAt(1, 10)); l.Add(Call(1, 4)); l.Add(Call(2, 7)); l.Add(ReturnAt(9)); l.Add(Call(3, 10));
         l.Add(Call(2, 13)); l.Add(ReturnAt(16)); l.Add(HandlerStore(0, 17)); l.Add(Call(2, 18)); l.Add(ReturnAt(21));
     },
     {1, 13, 17, 22, 15, {}}, -1, "Exception: Unexpected instruction"},
    // A body that ends in its own throw holds no copy.
    {"FinallyThatReturnsAfterThrowingBody",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Rethrow(5, 3)); l.Add(HandlerStore(0, 4)); l.Add(Call(2, 5)); l.Add(ReturnAt(8));
     },
     {0, 4, 4, 9, 15, {}}, -1, "Exception: Unexpected instruction"},
    {"EmptyCatchBlock",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 9)); l.Add(Call(3, 9));
     },
     {0, 3, -1, 9, 1, {12}}, -1, "Exception: Empty catch block"},
    {"FinallyOutsideTheRegion",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 9)); l.Add(Call(3, 9));
     },
     {0, 3, 12, 9, 10, {}}, -1, "Exception: Unexpected structure for finally block"},
    {"EmptyTryBody",
     [](PtrList<Instruction>& l) {
         l.Add(HandlerStore(0, 4)); l.Add(Call(2, 5)); l.Add(Rethrow(0, 9));
     },
     {4, 4, 4, 10, 10, {}}, -1, "OutOfBoundException: Index out of bounds"},
    {"CatchWithoutExceptionLoad",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 9)); l.Add(Call(2, 6)); l.Add(Call(3, 9));
     },
     {0, 3, -1, 9, 1, {6}}, -1, "Exception: Unexpected instruction"},
    {"Type13WithoutRethrow",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 12)); l.Add(HandlerStore(0, 6)); l.Add(Call(2, 7)); l.Add(Call(2, 12));
     },
     {0, 6, 6, 15, 13, {}}, -1, "OutOfBoundException: Index out of bounds"},
    {"Type14WithoutRethrow",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 22)); l.Add(HandlerStore(-1, 6)); l.Add(Call(3, 7)); l.Add(GotoAt(13, 25));
         l.Add(HandlerStore(1, 16)); l.Add(Call(2, 17)); l.Add(Call(2, 22));
     },
     {0, 3, 16, 25, 14, {6}}, -1, "OutOfBoundException: Index out of bounds"},
    // ecj ends a catch block with its exit; one that runs into the handler
    // holds a copy that no exit explains.
    {"EcjCatchRunningIntoTheHandler",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 22)); l.Add(HandlerStore(-1, 6)); l.Add(Call(3, 7)); l.Add(Call(2, 10));
         l.Add(HandlerStore(1, 16)); l.Add(Call(2, 17)); l.Add(Rethrow(1, 21)); l.Add(Call(2, 24)); l.Add(Call(3, 27));
         l.Add(ReturnAt(30));
     },
     {0, 3, 16, 27, 14, {6}}, 30, "Exception: Unexpected instruction"},
    // The handler that drops its exception alone: with a catch that does
    // not end in its exit goto to the code after the pop, or with a body
    // that does not.
    {"EcjDroppedExceptionAloneCatchLeavingElsewhere",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 14)); l.Add(HandlerStore(-1, 6)); l.Add(Call(3, 7)); l.Add(GotoAt(10, 17));
         l.Add(HandlerStore(-1, 13)); l.Add(Call(2, 14)); l.Add(ReturnAt(17));
     },
     {0, 3, 13, 14, 13, {6}}, 17, "Exception: Unexpected instruction"},
    {"EcjDroppedExceptionAloneWithoutExitGoto",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Call(4, 3)); l.Add(HandlerStore(-1, 6)); l.Add(Call(2, 7)); l.Add(ReturnAt(10));
     },
     {0, 6, 6, 7, 13, {}}, 10, "Exception: Unexpected instruction"},
    {"EcjDroppedExceptionAloneExitElsewhere",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 10)); l.Add(HandlerStore(-1, 6)); l.Add(Call(2, 7)); l.Add(ReturnAt(10));
     },
     {0, 6, 6, 7, 13, {}}, 10, "Exception: Unexpected instruction"},
    // ecj's copy after the rethrow is not the finally code.
    {"Type13CopyThatDiffers",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 12)); l.Add(HandlerStore(0, 6)); l.Add(Call(2, 7)); l.Add(Rethrow(0, 11));
         l.Add(Call(4, 12)); l.Add(Call(3, 15)); l.Add(ReturnAt(18));
     },
     {0, 6, 6, 15, 13, {}}, 18, "Exception: Unexpected instruction"},
    {"SubroutineWithoutRet",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(JsrAt(3, 14)); l.Add(GotoAt(6, 19)); l.Add(HandlerStore(1, 9)); l.Add(JsrAt(10, 14));
         l.Add(Rethrow(1, 13)); l.Add(ReturnAddressStore(2, 14)); l.Add(Call(2, 15)); l.Add(Call(3, 19));
     },
     {0, 3, 9, 19, 2, {}}, -1, "Exception: Unexpected instruction"},
    // A catch's goto into the try body's return code with no final return
    // to go to.
    {"RetargetWithoutReturn",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(GotoAt(3, 30)); l.Add(HandlerStore(1, 6)); l.Add(GotoAt(7, 0));
         l.Add(HandlerStore(2, 10)); l.Add(JsrAt(11, 17)); l.Add(Rethrow(2, 14)); l.Add(ReturnAddressStore(3, 17));
         l.Add(Call(2, 18)); l.Add(RetAt(3, 21)); l.Add(ReturnAt(30));
     },
     {0, 3, 10, 30, 12, {6}}, -1, "Exception: Unexpected instruction"},
};

// The same catch with a final return to go to.
TEST(TryBuilders, CatchGotoIntoTheTryBodyGoesToTheFinalReturn)
{
    TryCase row = kFailures[sizeof(kFailures) / sizeof(kFailures[0]) - 1];
    row.returnOffset = 30;
    EXPECT_EQ("try@3{f@0} catch(slot 1){goto@7->30} finally{}, return@30", RunTry(row));
}

class TryFailures : public ::testing::TestWithParam<TryCase> {};

TEST_P(TryFailures, FailTheMethod)
{
    EXPECT_EQ(GetParam().expected, RunTry(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rows, TryFailures, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<TryCase>& info) { return info.param.name; });

// ecj: while (true) { try { f(); if (c) continue; h(); } catch (E e) { k();
// continue; } finally { g(); } g2(); }: the try body's and the catch's
// continues jump to the try's first instruction after their copies, outside
// the handler's ranges; both copies go and the jumps stay for the loop.
// Inside a range, the catch's jump would stay in the try: the method fails.
TEST(TryBuilders, EcjContinuesToTheTryStartFromTheBodyAndACatch)
{
    struct Case {
        const char* name;
        std::initializer_list<int> ranges;
        const char* expected;
    };
    const Case cases[] = {
        {"continues outside the ranges", {0, 6, 12, 22},
         "try@18{f@0, if@3->0, h@12} catch(slot 0){k@19, goto@25->0} finally{g@29}, g2@37, "
         "goto@40->0, return@43"},
        {"catch's jump inside a range", {0, 6, 12, 28}, "Exception: Unexpected instruction"},
    };
    for (const Case& c : cases) {
        PtrList<Instruction> l;
        l.Add(Call(1, 0)); l.Add(IfAt(3, 12)); l.Add(Call(2, 6)); l.Add(GotoAt(9, 0)); l.Add(Call(3, 12));
        l.Add(GotoAt(15, 34)); l.Add(HandlerStore(-1, 18)); l.Add(Call(5, 19)); l.Add(Call(2, 22));
        l.Add(GotoAt(25, 0)); l.Add(HandlerStore(1, 28)); l.Add(Call(2, 29)); l.Add(Rethrow(1, 33));
        l.Add(Call(2, 34)); l.Add(Call(4, 37)); l.Add(GotoAt(40, 0)); l.Add(ReturnAt(43));
        std::unique_ptr<FastCodeException> e = MakeRegion({0, 18, 28, 37, 14, {18}});
        for (int offset : c.ranges)
            e->finallyRanges.Add(offset);
        LocalVariables variables;
        Outcome outcome = CaptureOutcome([&] { Structuring::BuildTry(nullptr, nullptr, l, &variables, e.get(), -1); });
        EXPECT_EQ(c.expected, outcome.kind != "none" ? outcome.kind + ": " + outcome.message : Brief(l)) << c.name;
    }
}

// Builds the regions in order, the inner first, as the structuring does.
std::string RunTries(PtrList<Instruction>& list, std::initializer_list<Region> regions, int returnOffset)
{
    LocalVariables variables;
    for (const Region& region : regions) {
        std::unique_ptr<FastCodeException> e = MakeRegion(region);
        Outcome outcome = CaptureOutcome(
            [&] { Structuring::BuildTry(nullptr, nullptr, list, &variables, e.get(), returnOffset); });
        if (outcome.kind != "none")
            return outcome.kind + ": " + outcome.message;
    }
    return Brief(list);
}

// ecj: try { try { if (c) return; f(); } finally { g(); } h(); } finally
// { k(); }: the return carries both copies, the outer one after the inner
// one; the outer try takes its copy out of the built inner try body.
TEST(TryBuilders, EcjReturnInANestedTryLosesBothCopies)
{
    PtrList<Instruction> l;
    l.Add(IfAt(2, 19)); l.Add(Call(2, 10)); l.Add(Call(5, 14)); l.Add(ReturnAt(18)); l.Add(Call(1, 20));
    l.Add(GotoAt(23, 33)); l.Add(HandlerStore(1, 26)); l.Add(Call(2, 28)); l.Add(Rethrow(1, 32)); l.Add(Call(2, 34));
    l.Add(Call(3, 38)); l.Add(GotoAt(41, 51)); l.Add(HandlerStore(3, 44)); l.Add(Call(5, 46)); l.Add(Rethrow(3, 50));
    l.Add(Call(5, 52)); l.Add(ReturnAt(56));
    EXPECT_EQ("try@44{try@26{if@2->19, return@18, f@20} finally{g@28}, h@38} finally{k@46}, return@56",
              RunTries(l, {{0, 26, 26, 38, 13, {}}, {0, 44, 44, 56, 13, {}}}, 56));
}

// ecj: the exits of a try/catch nested at the end of a try body jump
// straight to the outer copy after the rethrow; that copy is not taken out
// of nested bodies, and the method fails rather than keep it.
TEST(TryBuilders, EcjNestedJumpToTheCopyFailsTheMethod)
{
    PtrList<Instruction> l;
    l.Add(Call(1, 0)); l.Add(GotoAt(3, 21)); l.Add(HandlerStore(-1, 6)); l.Add(Call(3, 7)); l.Add(GotoAt(10, 21));
    l.Add(Call(5, 13)); l.Add(GotoAt(16, 21)); l.Add(HandlerStore(2, 18)); l.Add(Call(2, 19)); l.Add(Rethrow(2, 20));
    l.Add(Call(2, 23)); l.Add(ReturnAt(26));
    EXPECT_EQ("Exception: Unexpected instruction",
              RunTries(l, {{0, 3, -1, 13, 1, {6}}, {0, 18, 18, 26, 13, {}}}, 26));
}

// ecj: try { try { f(); } catch (E e) { h(); } } finally { g(); } k();:
// the nested try ends the body and both its blocks jump straight to the
// copy after the rethrow, the body's normal end; joined into one try the
// catch leaves the same way, without a copy of its own.
TEST(TryBuilders, EcjNestedTryEndingTheBodyJumpsToTheCopy)
{
    auto fill = [](PtrList<Instruction>& l) {
        l.Add(Call(1, 8)); l.Add(GotoAt(11, 38)); l.Add(HandlerStore(-1, 14)); l.Add(Call(3, 21));
        l.Add(GotoAt(24, 38)); l.Add(HandlerStore(1, 27)); l.Add(Call(2, 33)); l.Add(Rethrow(1, 37));
        l.Add(Call(2, 43)); l.Add(Call(5, 46)); l.Add(ReturnAt(49));
    };
    PtrList<Instruction> nested;
    fill(nested);
    EXPECT_EQ("try@27{try@11{f@8} catch(slot 0){h@21}} finally{g@33}, k@46, return@49",
              RunTries(nested, {{0, 11, -1, 27, 1, {14}}, {0, 27, 27, 46, 13, {}}}, 49));
    PtrList<Instruction> joined;
    fill(joined);
    EXPECT_EQ("try@11{f@8} catch(slot 0){h@21} finally{g@33}, k@46, return@49",
              RunTries(joined, {{0, 11, 27, 46, 14, {14}}}, 49));
}

// ecj: try { f(); } catch (E e) { h(); } finally { try { g(); } catch (X
// x) { k(); } } h();: the catch block ends in the nested try copy, whose
// exits lead straight to the continuation; the catch's exit goto ends the
// copy's catch. The copy goes; one that differs fails the method.
TEST(TryBuilders, EcjCatchEndingInTheNestedTryCopy)
{
    for (unsigned int inCatch : {5u, 4u}) {
        PtrList<Instruction> l;
        l.Add(Call(1, 0)); l.Add(GotoAt(3, 36)); l.Add(HandlerStore(-1, 6)); l.Add(Call(3, 7));
        l.Add(Call(2, 10)); l.Add(GotoAt(13, 60)); l.Add(HandlerStore(-1, 16)); l.Add(Call(inCatch, 17));
        l.Add(GotoAt(20, 60));
        l.Add(HandlerStore(2, 23)); l.Add(Call(2, 24)); l.Add(GotoAt(27, 34)); l.Add(HandlerStore(-1, 30));
        l.Add(Call(5, 31)); l.Add(Rethrow(2, 35));
        l.Add(Call(2, 36)); l.Add(GotoAt(39, 60)); l.Add(HandlerStore(-1, 42)); l.Add(Call(5, 43));
        l.Add(Call(3, 60)); l.Add(ReturnAt(63));
        std::string expected =
            inCatch == 5u ? "try@3{f@0} catch(slot 0){h@7} finally{try@30{g@24} catch(slot 0){k@31}}, h@60, return@63"
                          : "Exception: Unexpected instruction";
        EXPECT_EQ(expected, RunTries(l, {{10, 16, -1, 23, 1, {16}}, {24, 30, -1, 35, 1, {30}},
                                         {36, 42, -1, 60, 1, {42}}, {0, 3, 23, 60, 14, {6}}},
                                     63))
            << inCatch;
    }
}

// javac: try { return k(); } finally { g(); }: the temporary goes with its
// scope entry, which ended at the return.
TEST(TryBuilders, ReturnedTemporaryBecomesTheReturnedExpression)
{
    TryCase row = {"ReturnedTemporary",
                   [](PtrList<Instruction>& l) {
                       l.Add(new IStore(Opcodes::ISTORE, 3, 1, 1, Call(5, 0)));
                       l.Add(Call(2, 4, 2));
                       l.Add(new ReturnInstruction(Opcodes::VALUERETURN, 8, 2, new ILoad(Opcodes::ILOAD, 7, 2, 1)));
                       l.Add(HandlerStore(2, 9));
                       l.Add(Call(2, 10, 2));
                       l.Add(Rethrow(2, 14));
                   },
                   {0, 4, 9, 15, 10, {}}, -1, ""};
    LocalVariables variables;
    variables.Add(new LocalVariable(3, 5, 0, 0, 1));
    EXPECT_EQ("try@4{return k@0} finally{g@10}", RunTry(row, &variables));
    EXPECT_EQ(0u, variables.entries.count);
}

// javac: try { f(); return; } finally { int k = g(); }: the copy before the
// return keeps k in slot 2, the handler's code in slot 4. The copy matches
// through the renaming and goes with its variable's entry; a copy that
// writes a variable living outside it (slot 2 over the whole method) is no
// copy, and the method fails.
TEST(TryBuilders, FinallyVariablesMayHaveOtherSlotsInTheCopies)
{
    TryCase row = {"FinallyLocal",
                   [](PtrList<Instruction>& l) {
                       l.Add(Call(1, 0));
                       l.Add(new IStore(Opcodes::ISTORE, 3, 1, 2, Call(2, 1)));
                       l.Add(ReturnAt(4));
                       l.Add(HandlerStore(3, 5));
                       l.Add(new IStore(Opcodes::ISTORE, 8, 1, 4, Call(2, 6)));
                       l.Add(Rethrow(3, 10));
                   },
                   {0, 1, 5, 11, 10, {}}, -1, ""};
    LocalVariables variables;
    variables.Add(new LocalVariable(3, 1, 0, 0, 2));
    variables.Add(new LocalVariable(8, 1, 0, 0, 4));
    EXPECT_EQ("try@1{f@0, return@4} finally{istore@8}", RunTry(row, &variables));
    ASSERT_EQ(1u, variables.entries.count);
    EXPECT_EQ(4, variables.entries.items[0]->slot);

    LocalVariables outer;
    outer.Add(new LocalVariable(0, 20, 0, 0, 2));
    outer.Add(new LocalVariable(8, 1, 0, 0, 4));
    EXPECT_NE(std::string::npos, RunTry(row, &outer).find("Unexpected")) << RunTry(row, &outer);
}

// 16,000 returns, each after its copy: the copies go in bounded time,
// linear in their number.
TEST(TryBuilders, ManyExitsAreRemovedQuickly)
{
    // Against 8,000.
    auto run = [](unsigned int n) {
        PtrList<Instruction> list;
        const int exits = static_cast<int>(n);
        for (int k = 0; k < exits; k++) {
            list.Add(IfAt(k * 8, k * 8 + 8));
            list.Add(Call(2, k * 8 + 3));
            list.Add(ReturnAt(k * 8 + 6));
        }
        int handler = exits * 8;
        list.Add(HandlerStore(0, handler));
        list.Add(Call(2, handler + 1));
        list.Add(Rethrow(0, handler + 5));
        std::unique_ptr<FastCodeException> e = MakeRegion({0, handler, handler, handler + 6, 11, {}});
        LocalVariables variables;
        auto start = std::chrono::steady_clock::now();
        Outcome outcome;
        double seconds = ThreadSeconds([&] {
            outcome = CaptureOutcome([&] { Structuring::BuildTry(nullptr, nullptr, list, &variables, e.get(), -1); });
        });
        EXPECT_EQ("none", outcome.kind) << outcome.message;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_EQ(1u, list.count);
        if (list.count == 1) {
            EXPECT_EQ(2u * n, As<FastTry>(list.items[0])->instructions.count);
        }
        return seconds;
    };
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(run, 8000)));
}

// ---- A catch after a body that always throws ----

// try { f(); throw x; } catch (E e) { g(e); h(); } return;  The body never
// completes, so what follows the catch variable's last use runs after the
// statement either way: it moves behind the try unless a jump ties it to
// the catch.
struct TailCase {
    const char* name;
    std::function<void(PtrList<Instruction>&)> fill;
    // The catch variable's range (start, length); no entry when length is 0.
    int start;
    int length;
    const char* expected;
};

const TailCase kTails[] = {
    {"TailPastTheVariableMovesOut",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Rethrow(0, 4)); l.Add(HandlerStore(1, 5)); l.Add(Call(2, 8)); l.Add(Call(3, 11));
         l.Add(ReturnAt(14));
     },
     5, 4, "try@5{f@0, athrow@4} catch(slot 1){g@8}, h@11, return@14"},
    {"VariableUsedToTheEndStays",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Rethrow(0, 4)); l.Add(HandlerStore(1, 5)); l.Add(Call(2, 8)); l.Add(Call(3, 11));
         l.Add(ReturnAt(14));
     },
     5, 10, "try@5{f@0, athrow@4} catch(slot 1){g@8, h@11, return@14}"},
    {"NoRangeOfTheVariableStays",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Rethrow(0, 4)); l.Add(HandlerStore(1, 5)); l.Add(Call(2, 8)); l.Add(Call(3, 11));
         l.Add(ReturnAt(14));
     },
     0, 0, "try@5{f@0, athrow@4} catch(slot 1){g@8, h@11, return@14}"},
    {"BodyThatCompletesStays",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Call(4, 4)); l.Add(HandlerStore(1, 5)); l.Add(Call(2, 8)); l.Add(Call(3, 11));
         l.Add(ReturnAt(14));
     },
     5, 4, "try@5{f@0, g2@4} catch(slot 1){g@8, h@11, return@14}"},
    {"HeadJumpingIntoTheTailStays",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Rethrow(0, 4)); l.Add(HandlerStore(1, 5)); l.Add(IfAt(7, 12)); l.Add(Call(2, 9));
         l.Add(Call(3, 12)); l.Add(ReturnAt(14));
     },
     5, 2, "try@5{f@0, athrow@4} catch(slot 1){if@7->12, g@9, h@12, return@14}"},
    {"TailJumpingBackStays",
     [](PtrList<Instruction>& l) {
         l.Add(Call(1, 0)); l.Add(Rethrow(0, 4)); l.Add(HandlerStore(1, 5)); l.Add(Call(2, 8)); l.Add(Call(3, 11));
         l.Add(IfAt(13, 6)); l.Add(ReturnAt(14));
     },
     5, 4, "try@5{f@0, athrow@4} catch(slot 1){g@8, h@11, if@13->6, return@14}"},
};

class CatchTails : public ::testing::TestWithParam<TailCase> {};

TEST_P(CatchTails, MoveOutOrStay)
{
    const TailCase& row = GetParam();
    LocalVariables variables;
    if (row.length > 0)
        variables.Add(new LocalVariable(row.start, row.length, 0, 0, 1, 1));
    TryCase tryCase = {row.name, row.fill, {0, 5, 0, -1, 1, {5}}, -1, row.expected};
    EXPECT_EQ(row.expected, RunTry(tryCase, &variables));
}

INSTANTIATE_TEST_SUITE_P(Rows, CatchTails, ::testing::ValuesIn(kTails),
                         [](const ::testing::TestParamInfo<TailCase>& info) { return info.param.name; });

// ---- Synchronized blocks ----

struct SyncCase {
    const char* name;
    std::function<void(PtrList<Instruction>&)> fill;
    Region region;
    const char* expected;
};

std::string RunSync(const SyncCase& row)
{
    PtrList<Instruction> list;
    row.fill(list);
    std::unique_ptr<FastCodeException> e = MakeRegion(row.region, true);
    e->nbrFinally = 2;
    LocalVariables variables;
    Outcome outcome =
        CaptureOutcome([&] { Structuring::BuildSynchronized(nullptr, nullptr, list, &variables, e.get()); });
    if (outcome.kind != "none")
        return outcome.kind + ": " + outcome.message;
    return Brief(list);
}

// javac: aload o; dup; astore l; monitorenter; body; aload l; monitorexit;
// goto after | astore t; aload l; monitorexit; aload t; athrow.
void JavacSync(PtrList<Instruction>& l, Instruction* lock)
{
    DupStore* dup = new DupStore(1, 1, lock);
    l.Add(dup);
    l.Add(new AStore(Opcodes::ASTORE, 2, 1, 1, dup->dupLoad1));
    l.Add(new MonitorEnter(Opcodes::MONITORENTER, 3, 1, dup->dupLoad2));
    l.Add(Call(1, 4));
    l.Add(new MonitorExit(Opcodes::MONITOREXIT, 8, 1, new ALoad(Opcodes::ALOAD, 7, 1, 1)));
    l.Add(GotoAt(9, 17));
    l.Add(HandlerStore(2, 12));
    l.Add(new MonitorExit(Opcodes::MONITOREXIT, 14, 1, new ALoad(Opcodes::ALOAD, 13, 1, 1)));
    l.Add(Rethrow(2, 16));
}

const SyncCase kSyncs[] = {
    {"JavacLockThroughDup",
     [](PtrList<Instruction>& l) {
         JavacSync(l, new ALoad(Opcodes::ALOAD, 0, 1, 0));
         l.Add(ReturnAt(17));
     },
     {4, 9, 12, 17, 10, {}}, "sync@16(aload 0){f@4}, return@17"},
    {"LockStoredThenLoaded",
     [](PtrList<Instruction>& l) {
         l.Add(new AStore(Opcodes::ASTORE, 2, 1, 1, new ALoad(Opcodes::ALOAD, 0, 1, 0)));
         l.Add(new MonitorEnter(Opcodes::MONITORENTER, 3, 1, new ALoad(Opcodes::ALOAD, 3, 1, 1)));
         l.Add(Call(1, 4));
         l.Add(new MonitorExit(Opcodes::MONITOREXIT, 8, 1, new ALoad(Opcodes::ALOAD, 7, 1, 1)));
         l.Add(ReturnAt(9));
         l.Add(HandlerStore(2, 12));
         l.Add(new MonitorExit(Opcodes::MONITOREXIT, 14, 1, new ALoad(Opcodes::ALOAD, 13, 1, 1)));
         l.Add(Rethrow(2, 16));
     },
     {4, 9, 12, 17, 10, {}}, "sync@16(aload 0){f@4, return@9}"},
    {"JavacLockWithCastRethrow",
     [](PtrList<Instruction>& l) {
         DupStore* dup = new DupStore(1, 1, new ALoad(Opcodes::ALOAD, 0, 1, 0));
         l.Add(dup);
         l.Add(new AStore(Opcodes::ASTORE, 2, 1, 1, dup->dupLoad1));
         l.Add(new MonitorEnter(Opcodes::MONITORENTER, 3, 1, dup->dupLoad2));
         l.Add(Call(1, 4));
         l.Add(new MonitorExit(Opcodes::MONITOREXIT, 8, 1, new ALoad(Opcodes::ALOAD, 7, 1, 1)));
         l.Add(GotoAt(9, 17));
         l.Add(HandlerStore(2, 12));
         l.Add(new MonitorExit(Opcodes::MONITOREXIT, 14, 1, new ALoad(Opcodes::ALOAD, 13, 1, 1)));
         l.Add(CastRethrow(2, 16));
         l.Add(ReturnAt(17));
     },
     {4, 9, 12, 17, 10, {}}, "sync@16(aload 0){f@4}, return@17"},
    // javac reuses the handler's slot for a later `throw e;`: it stays.
    {"LaterThrowOfTheHandlerSlotStays",
     [](PtrList<Instruction>& l) {
         JavacSync(l, new ALoad(Opcodes::ALOAD, 0, 1, 0));
         l.Add(new AStore(Opcodes::ASTORE, 18, 1, 2, new ALoad(Opcodes::ALOAD, 17, 1, 0)));
         l.Add(Rethrow(2, 20));
     },
     {4, 9, 12, 17, 10, {}}, "sync@16(aload 0){f@4}, astore@18, athrow@20"},
    // synchronized (o) {}: the protected code is the block's own exit.
    {"EmptyBlock",
     [](PtrList<Instruction>& l) {
         DupStore* dup = new DupStore(1, 1, new ALoad(Opcodes::ALOAD, 0, 1, 0));
         l.Add(dup);
         l.Add(new AStore(Opcodes::ASTORE, 2, 1, 1, dup->dupLoad1));
         l.Add(new MonitorEnter(Opcodes::MONITORENTER, 3, 1, dup->dupLoad2));
         l.Add(new MonitorExit(Opcodes::MONITOREXIT, 5, 1, new ALoad(Opcodes::ALOAD, 4, 1, 1)));
         l.Add(GotoAt(6, 14));
         l.Add(HandlerStore(2, 9));
         l.Add(new MonitorExit(Opcodes::MONITOREXIT, 11, 1, new ALoad(Opcodes::ALOAD, 10, 1, 1)));
         l.Add(Rethrow(2, 13));
         l.Add(ReturnAt(14));
     },
     {4, 6, 9, 14, 10, {}}, "sync@11(aload 0){}, return@14"},
    {"EmptyBlockOfAnotherLock",
     [](PtrList<Instruction>& l) {
         l.Add(new AStore(Opcodes::ASTORE, 2, 1, 1, new ALoad(Opcodes::ALOAD, 0, 1, 0)));
         l.Add(new MonitorEnter(Opcodes::MONITORENTER, 3, 1, new ALoad(Opcodes::ALOAD, 2, 1, 1)));
         l.Add(new MonitorExit(Opcodes::MONITOREXIT, 5, 1, new ALoad(Opcodes::ALOAD, 4, 1, 3)));
         l.Add(ReturnAt(14));
     },
     {4, 6, 9, 14, 10, {}}, "UnexpectedInstructionException: "},
    {"MonitorEnterOnAGetstatic",
     [](PtrList<Instruction>& l) {
         l.Add(new MonitorEnter(Opcodes::MONITORENTER, 3, 1, new GetStatic(Opcodes::GETSTATIC, 0, 1, 9)));
         l.Add(Call(1, 4));
         l.Add(ReturnAt(9));
         l.Add(HandlerStore(2, 12));
         l.Add(Rethrow(2, 16));
     },
     {4, 9, 12, 17, 10, {}}, "UnexpectedInstructionException: "},
    {"LockWithoutItsStore",
     [](PtrList<Instruction>& l) {
         l.Add(Call(3, 0));
         l.Add(new MonitorEnter(Opcodes::MONITORENTER, 3, 1, new ALoad(Opcodes::ALOAD, 2, 1, 1)));
         l.Add(Call(1, 4));
         l.Add(ReturnAt(9));
         l.Add(HandlerStore(2, 12));
         l.Add(Rethrow(2, 16));
     },
     {4, 9, 12, 17, 10, {}}, "UnexpectedInstructionException: "},
    // synchronized (o) { while (true) { if (c) return; f(); } }: the body
    // ends in the loop's back edge, not in an exit over the handler.
    {"BackEdgeInsideTheBodyStays",
     [](PtrList<Instruction>& l) {
         DupStore* dup = new DupStore(1, 1, new ALoad(Opcodes::ALOAD, 0, 1, 0));
         l.Add(dup);
         l.Add(new AStore(Opcodes::ASTORE, 2, 1, 1, dup->dupLoad1));
         l.Add(new MonitorEnter(Opcodes::MONITORENTER, 3, 1, dup->dupLoad2));
         l.Add(IfAt(5, 12));
         l.Add(new MonitorExit(Opcodes::MONITOREXIT, 8, 1, new ALoad(Opcodes::ALOAD, 7, 1, 1)));
         l.Add(ReturnAt(9));
         l.Add(Call(1, 12));
         l.Add(GotoAt(15, 4));
         l.Add(HandlerStore(2, 18));
         l.Add(new MonitorExit(Opcodes::MONITOREXIT, 20, 1, new ALoad(Opcodes::ALOAD, 19, 1, 1)));
         l.Add(Rethrow(2, 22));
     },
     {4, 15, 18, -1, 10, {}}, "sync@22(aload 0){if@5->12, return@9, f@12, goto@15->4}"},
    // ecj: the handler keeps the exception on the stack (aload l;
    // monitorexit; athrow) and the region ends at that athrow.
    {"EcjRethrowAtTheRegionEnd",
     [](PtrList<Instruction>& l) {
         l.Add(new AStore(Opcodes::ASTORE, 2, 1, 1, new ALoad(Opcodes::ALOAD, 0, 1, 0)));
         l.Add(new MonitorEnter(Opcodes::MONITORENTER, 3, 1, new ALoad(Opcodes::ALOAD, 3, 1, 1)));
         l.Add(Call(1, 4));
         l.Add(new MonitorExit(Opcodes::MONITOREXIT, 8, 1, new ALoad(Opcodes::ALOAD, 7, 1, 1)));
         l.Add(ReturnAt(9));
         l.Add(new MonitorExit(Opcodes::MONITOREXIT, 11, 1, new ALoad(Opcodes::ALOAD, 10, 1, 1)));
         l.Add(new AThrow(Opcodes::ATHROW, 12, 1, new ExceptionLoad(Opcodes::EXCEPTIONLOAD, 10, 1, 0, 0)));
     },
     {4, 9, 10, 12, 10, {}}, "sync@11(aload 0){f@4, return@9}"},
    // A throw at the region's end of another value stays.
    {"OtherThrowAtTheRegionEndStays",
     [](PtrList<Instruction>& l) {
         l.Add(new AStore(Opcodes::ASTORE, 2, 1, 1, new ALoad(Opcodes::ALOAD, 0, 1, 0)));
         l.Add(new MonitorEnter(Opcodes::MONITORENTER, 3, 1, new ALoad(Opcodes::ALOAD, 3, 1, 1)));
         l.Add(Call(1, 4));
         l.Add(new MonitorExit(Opcodes::MONITOREXIT, 8, 1, new ALoad(Opcodes::ALOAD, 7, 1, 1)));
         l.Add(ReturnAt(9));
         l.Add(new MonitorExit(Opcodes::MONITOREXIT, 11, 1, new ALoad(Opcodes::ALOAD, 10, 1, 1)));
         l.Add(Rethrow(4, 13));
     },
     {4, 9, 10, 13, 10, {}}, "sync@11(aload 0){f@4, return@9}, athrow@13"},
    {"NoMonitorEnterBeforeTheBody",
     [](PtrList<Instruction>& l) {
         l.Add(Call(3, 0));
         l.Add(Call(1, 4));
         l.Add(ReturnAt(9));
         l.Add(HandlerStore(2, 12));
         l.Add(Rethrow(2, 16));
     },
     {4, 9, 12, 17, 10, {}}, "UnexpectedInstructionException: "},
};

class SyncLayouts : public ::testing::TestWithParam<SyncCase> {};

TEST_P(SyncLayouts, BuildOrFail)
{
    EXPECT_EQ(GetParam().expected, RunSync(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Rows, SyncLayouts, ::testing::ValuesIn(kSyncs),
                         [](const ::testing::TestParamInfo<SyncCase>& info) { return info.param.name; });

// The monitorexits of the lock go from nested try bodies too; another
// lock's stay.
TEST(TryBuilders, MonitorExitsOfTheLockGoInNestedBodies)
{
    PtrList<Instruction> list;
    FastTry* inner = new FastTry(Opcodes::TRY, 10, 1, 1);
    inner->instructions.Add(new MonitorExit(Opcodes::MONITOREXIT, 4, 1, new ALoad(Opcodes::ALOAD, 3, 1, 1)));
    inner->instructions.Add(ReturnAt(5));
    list.Add(inner);
    list.Add(new MonitorExit(Opcodes::MONITOREXIT, 12, 1, new ALoad(Opcodes::ALOAD, 11, 1, 2)));
    list.Add(new MonitorExit(Opcodes::MONITOREXIT, 14, 1, new ALoad(Opcodes::ALOAD, 13, 1, 1)));
    Structuring::RemoveMonitorExits(list, list.count, 1);
    EXPECT_EQ("try@10{return@5}, monitorexit@12", Brief(list));
}

} // namespace
