/*
 * Renders a method's local variables as text that tests compare verbatim. Dump writes the first
 * local index, then walks the entries in collection order, one line each, and resolves names and
 * types through the constant pool with Text.
 */
#include "support/instruction/LocalVariableDumper.h"

#include <sstream>

#include "core/classfile/Constant.h"
#include "core/classfile/ConstantPool.h"
#include "core/classfile/LocalVariables.h"

namespace {

// Resolves a pool index to its Utf8 text. An index of zero or below, or one that holds no Utf8
// entry, falls back to "#<index>", so 0 gives "#0".
std::string Text(const ConstantPool* constants, int index)
{
    if (index > 0 && constants->HasConstant(static_cast<unsigned int>(index), Constant::TAG_UTF8))
        return std::string(constants->GetConstantUtf8(static_cast<unsigned int>(index)).utf8_str());
    return "#" + std::to_string(index);
}

} // namespace

std::string LocalVariableDumper::Dump(const ConstantPool* constants, const LocalVariables& localVariables)
{
    std::ostringstream out;
    out << "first local: " << localVariables.firstLocalIndex << "\n";
    for (unsigned int i = 0; i < localVariables.entries.count; i++) {
        const LocalVariable* lv = localVariables.entries.items[i];
        // A null entry still takes a line, so the line count always matches entries.count.
        if (lv == nullptr) {
            out << "null\n";
            continue;
        }
        // The end is summed in long long, so startPc 9 and length 5 give [9,14) without int
        // arithmetic. A name index of -1 prints as "-".
        out << lv->slot << " [" << lv->startPc << "," << static_cast<long long>(lv->startPc) + lv->length << ") "
            << (lv->nameIndex == -1 ? std::string("-") : Text(constants, lv->nameIndex)) << " ";
        // Only -2 is printed with its mask. Other negative indices print as the number itself, and
        // non-negative ones go through Text.
        if (lv->signatureIndex == -2)
            out << "-2/" << lv->typeMask;
        else if (lv->signatureIndex < 0)
            out << lv->signatureIndex;
        else
            out << Text(constants, lv->signatureIndex);
        if (lv->exceptionFlag)
            out << " exception";
        if (lv->declarationFlag)
            out << " declared";
        if (lv->finalFlag)
            out << " final";
        out << "\n";
    }
    return out.str();
}
