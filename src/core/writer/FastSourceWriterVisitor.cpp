/*
 * Visit writes conditional branches as bare tests and declarations with their type, and hands
 * every other opcode to the base per-opcode writer. Each call first counts one level of nesting,
 * so the nested writes, which all come back through Visit, throw past the tree bound.
 * WriteDeclaration prints "final" and the variable's type, then the initial store or the bare
 * name, and returns the line of the last text printed.
 */
#include "core/writer/FastSourceWriterVisitor.h"

#include "core/classfile/ClassFile.h"
#include "core/instruction/Opcodes.h"
#include "core/instruction/SignatureRules.h"
#include "core/printer/BasePrinter.h"
#include "core/structuring/FastInstruction.h"
#include "core/util/Exception.h"
#include "core/util/StringConstants.h"
#include "core/writer/SignatureWriter.h"

unsigned short FastSourceWriterVisitor::Visit(Instruction* instruction)
{
    if (instruction == nullptr)
        return 0;
    // Counts this level for the whole call, nested visits included; the destructor gives it back
    // even when a writer throws.
    DepthScope scope(depth);
    switch (instruction->opcode) {
    case Opcodes::IF:
        return WriteIfTest(instruction);
    case Opcodes::IFCMP:
        return WriteIfCmpTest(instruction);
    case Opcodes::IFXNULL:
        return WriteIfXNullTest(instruction);
    case Opcodes::COMPLEXCONDITIONALBRANCH:
        return WriteComplexConditionalBranchTest(instruction);
    case Opcodes::DECLARATION:
        return WriteDeclaration(instruction);
    default:
        return WriteInstruction(instruction);
    }
}

unsigned short FastSourceWriterVisitor::WriteDeclaration(Instruction* instruction)
{
    FastDeclaration* declaration = dynamic_cast<FastDeclaration*>(instruction);
    // A DECLARATION opcode on a node of any other class throws.
    if (declaration == nullptr)
        throw new UnexpectedInstructionException();
    unsigned short line = instruction->lineNumber;
    LocalVariable* variable = FindLocalVariable(declaration->index, declaration->offset);
    if (variable == nullptr) {
        if (declaration->instruction != nullptr)
            return Visit(declaration->instruction);
        WriteError(line, wxT("???"));
        return line;
    }
    if (variable->finalFlag) {
        printer->PrintKeyword(line, StringConstants::KEYWORD_FINAL);
        printer->Print(line, StringConstants::SPACE);
    }
    // The pending type markers of the inference (-1, -2, -3) are no pool
    // indexes: such a type cannot be named.
    if (variable->signatureIndex <= 0 || constants == nullptr) {
        WriteError(line, wxT("???"));
    } else {
        // The LocalVariableTypeTable's generic type, else the descriptor.
        wxString signature = SignatureRules::GenericOfLocalVariable(constants, variable);
        // An empty result means the variable has no generic type, so the pool's descriptor is
        // used.
        if (signature.empty())
            signature = constants->GetConstantUtf8(static_cast<unsigned int>(variable->signatureIndex));
        // A variable of an anonymous class's type is declared with the
        // type the anonymous class is shown as.
        if (signature.length() > 2 && signature[0] == wxT('L') && signature.Last() == wxT(';')) {
            // Strips "L" and ";": "Lp/A$1;" looks up the inner class "p/A$1".
            ClassFile* inner = classFile->GetInnerClassFile(signature.Mid(1, signature.length() - 2));
            if (inner != nullptr && !inner->displaySuperType.empty())
                signature = wxT("L") + inner->displaySuperType + wxT(";");
        }
        SignatureWriter::WriteSignature(printer, line, references, classFile, signature);
    }
    printer->Print(line, StringConstants::SPACE);
    // Either the store's text or the variable's name follows the type and its blank, on the
    // declaration's line.
    if (declaration->instruction != nullptr)
        return Visit(declaration->instruction);
    WriteLocalVariableName(line, variable);
    return line;
}
