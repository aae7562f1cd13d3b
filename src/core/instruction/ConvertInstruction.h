#ifndef ZQ_CORE_INSTRUCTION_CONVERTINSTRUCTION_H
#define ZQ_CORE_INSTRUCTION_CONVERTINSTRUCTION_H

#include "core/instruction/Instruction.h"

// Primitive conversion of `value` (owned) to `signature`: CONVERT (275) is
// written as a cast, WIDENINGCONVERT (276) as the bare value.
class ConvertInstruction : public Instruction {
public:
    wxString signature;
    Instruction* value;

    ConvertInstruction(unsigned short opcode, int offset, unsigned short lineNumber, Instruction* value,
                       const wxString& signature)
        : Instruction(opcode, offset, lineNumber), signature(signature), value(value)
    {
    }
    ~ConvertInstruction() override;

    wxString GetReturnedSignature(ConstantPool* constants, LocalVariables* localVariables) override;

    // A cast the analysis put around a constant argument. It carries an
    // offset below its operand's, which no conversion of the bytecode does
    // (those follow their operand); the searches by offset pass through it.
    bool IsAddedCast() const { return opcode == 275 && value != nullptr && offset < value->offset; }
};

#endif
