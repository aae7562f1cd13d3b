#ifndef ZQ_TESTS_SUPPORT_INSTRUCTION_NODES_H
#define ZQ_TESTS_SUPPORT_INSTRUCTION_NODES_H

// Constructors of hand-built instruction trees for the tests of the walkers,
// the comparison and the writers. Every factory takes its operands first and
// its place last, as a `Where`: At(offset), OnLine(line) or At(offset, line);
// offset and line are 0 when not given.

#include <initializer_list>
#include <memory>

#include <wx/string.h>

#include "core/instruction/Instructions.h"
#include "core/util/List.h"

typedef std::unique_ptr<Instruction> Owned;

// The bytecode offset and the source line a node is given.
struct Where {
    int offset;
    unsigned short line;
};

inline Where At(int offset, unsigned short line = 0)
{
    return Where{offset, line};
}

inline Where OnLine(unsigned short line)
{
    return Where{0, line};
}

inline Instruction* IntConst(int value, Where at = Where())
{
    return new IConst(Opcodes::ICONST, at.offset, at.line, value);
}

// An int constant of another signature ("Z", "C"...), as the analysis types them.
inline Instruction* Typed(int value, const wxString& signature, Where at = Where())
{
    IConst* constant = new IConst(Opcodes::ICONST, at.offset, at.line, value);
    constant->signature = signature;
    return constant;
}

inline Instruction* ILoadOf(unsigned int slot, Where at = Where())
{
    return new ILoad(Opcodes::ILOAD, at.offset, at.line, slot);
}

inline Instruction* ALoadOf(unsigned int slot, Where at = Where())
{
    return new ALoad(Opcodes::ALOAD, at.offset, at.line, slot);
}

inline Instruction* IStoreOf(unsigned int slot, Instruction* value, Where at = Where())
{
    return new IStore(Opcodes::ISTORE, at.offset, at.line, slot, value);
}

inline Instruction* GotoTo(Where at, int branch)
{
    return new Goto(Opcodes::GOTO, at.offset, at.line, branch);
}

// `value cmp 0`, jumping by `branch` when it holds.
inline IfInstruction* IfZero(unsigned char cmp, Instruction* value, Where at = Where(), int branch = 0)
{
    return new IfInstruction(Opcodes::IF, at.offset, at.line, branch, cmp, value);
}

inline IfCmp* IfCmpOf(unsigned char cmp, Instruction* left, Instruction* right, Where at = Where(), int branch = 0)
{
    return new IfCmp(Opcodes::IFCMP, at.offset, at.line, branch, cmp, left, right);
}

// An int operator of that text and priority.
inline BinaryOperatorInstruction* Bin(const wxString& op, unsigned char priority, Instruction* left,
                                      Instruction* right, Where at = Where())
{
    return new BinaryOperatorInstruction(at.offset, at.line, priority, wxT("I"), op, left, right);
}

inline BinaryOperatorInstruction* Add(Instruction* left, Instruction* right, Where at = Where())
{
    return Bin(wxT("+"), 4, left, right, at);
}

inline Instruction* Neg(Instruction* value, Where at = Where())
{
    return new UnaryOperatorInstruction(at.offset, at.line, wxT("I"), value);
}

inline Instruction* ReturnOf(Instruction* value, Where at = Where())
{
    return new ReturnInstruction(Opcodes::VALUERETURN, at.offset, at.line, value);
}

// Calls and constructor calls of the method at that pool index.
inline InvokeInstruction* WithArgs(InvokeInstruction* call, std::initializer_list<Instruction*> args)
{
    for (Instruction* arg : args)
        call->args.Add(arg);
    return call;
}

inline InvokeInstruction* StaticCall(unsigned int index, std::initializer_list<Instruction*> args = {},
                                     Where at = Where())
{
    return WithArgs(new Invokestatic(Opcodes::INVOKESTATIC, at.offset, at.line, index), args);
}

inline InvokeNoStaticInstruction* Virtual(unsigned int index, Instruction* receiver,
                                          std::initializer_list<Instruction*> args = {}, Where at = Where())
{
    InvokeNoStaticInstruction* call = new Invokevirtual(Opcodes::INVOKEVIRTUAL, at.offset, at.line, index, receiver);
    WithArgs(call, args);
    return call;
}

inline InvokeNoStaticInstruction* Special(unsigned int index, Instruction* receiver,
                                          std::initializer_list<Instruction*> args = {}, Where at = Where())
{
    InvokeNoStaticInstruction* call = new Invokespecial(Opcodes::INVOKESPECIAL, at.offset, at.line, index, receiver);
    WithArgs(call, args);
    return call;
}

inline InvokeInstruction* NewOf(unsigned int index, std::initializer_list<Instruction*> args = {}, Where at = Where())
{
    return WithArgs(new InvokeNew(Opcodes::INVOKENEW, at.offset, at.line, index), args);
}

// Appends the nodes to a statement list, which takes them.
inline void Fill(PtrList<Instruction>& list, std::initializer_list<Instruction*> items)
{
    for (Instruction* item : items)
        list.Add(item);
}

#endif
