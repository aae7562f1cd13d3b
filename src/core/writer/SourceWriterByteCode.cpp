// The bytecode listing: the commented instructions and exception table of a
// method that cannot be shown as Java. It runs on the methods that failed, so
// it meets the worst bytes: every operand read is bounds-checked, offsets are
// 64-bit, the walk only moves forward, and pool entries are read through the
// kind-checked getters.
#include <cstdint>

#include <wx/string.h>

#include "core/classfile/ClassFile.h"
#include "core/classfile/ConstantPool.h"
#include "core/classfile/Method.h"
#include "core/instruction/OpcodeUtil.h"
#include "core/printer/BasePrinter.h"
#include "core/util/Exception.h"
#include "core/util/StringConstants.h"
#include "core/writer/SourceWriter.h"

const wxChar* const SourceWriter::OpcodeNames[256] = {
    // 0
    wxT("nop"), wxT("aconst_null"), wxT("iconst_m1"), wxT("iconst_0"), wxT("iconst_1"), wxT("iconst_2"),
    wxT("iconst_3"), wxT("iconst_4"), wxT("iconst_5"), wxT("lconst_0"), wxT("lconst_1"), wxT("fconst_0"),
    wxT("fconst_1"), wxT("fconst_2"), wxT("dconst_0"), wxT("dconst_1"), wxT("bipush"), wxT("sipush"),
    wxT("ldc"), wxT("ldc_w"), wxT("ldc2_w"), wxT("iload"), wxT("lload"), wxT("fload"), wxT("dload"),
    wxT("aload"), wxT("iload_0"), wxT("iload_1"), wxT("iload_2"), wxT("iload_3"), wxT("lload_0"),
    wxT("lload_1"), wxT("lload_2"), wxT("lload_3"), wxT("fload_0"), wxT("fload_1"), wxT("fload_2"),
    wxT("fload_3"), wxT("dload_0"), wxT("dload_1"), wxT("dload_2"), wxT("dload_3"), wxT("aload_0"),
    wxT("aload_1"), wxT("aload_2"), wxT("aload_3"), wxT("iaload"), wxT("laload"), wxT("faload"),
    wxT("daload"),
    // 50
    wxT("aaload"), wxT("baload"), wxT("caload"), wxT("saload"), wxT("istore"), wxT("lstore"), wxT("fstore"),
    wxT("dstore"), wxT("astore"), wxT("istore_0"), wxT("istore_1"), wxT("istore_2"), wxT("istore_3"),
    wxT("lstore_0"), wxT("lstore_1"), wxT("lstore_2"), wxT("lstore_3"), wxT("fstore_0"), wxT("fstore_1"),
    wxT("fstore_2"), wxT("fstore_3"), wxT("dstore_0"), wxT("dstore_1"), wxT("dstore_2"), wxT("dstore_3"),
    wxT("astore_0"), wxT("astore_1"), wxT("astore_2"), wxT("astore_3"), wxT("iastore"), wxT("lastore"),
    wxT("fastore"), wxT("dastore"), wxT("aastore"), wxT("bastore"), wxT("castore"), wxT("sastore"),
    wxT("pop"), wxT("pop2"), wxT("dup"), wxT("dup_x1"), wxT("dup_x2"), wxT("dup2"), wxT("dup2_x1"),
    wxT("dup2_x2"), wxT("swap"), wxT("iadd"), wxT("ladd"), wxT("fadd"), wxT("dadd"),
    // 100
    wxT("isub"), wxT("lsub"), wxT("fsub"), wxT("dsub"), wxT("imul"), wxT("lmul"), wxT("fmul"), wxT("dmul"),
    wxT("idiv"), wxT("ldiv"), wxT("fdiv"), wxT("ddiv"), wxT("irem"), wxT("lrem"), wxT("frem"), wxT("drem"),
    wxT("ineg"), wxT("lneg"), wxT("fneg"), wxT("dneg"), wxT("ishl"), wxT("lshl"), wxT("ishr"), wxT("lshr"),
    wxT("iushr"), wxT("lushr"), wxT("iand"), wxT("land"), wxT("ior"), wxT("lor"), wxT("ixor"), wxT("lxor"),
    wxT("iinc"), wxT("i2l"), wxT("i2f"), wxT("i2d"), wxT("l2i"), wxT("l2f"), wxT("l2d"), wxT("f2i"),
    wxT("f2l"), wxT("f2d"), wxT("d2i"), wxT("d2l"), wxT("d2f"), wxT("i2b"), wxT("i2c"), wxT("i2s"),
    wxT("lcmp"), wxT("fcmpl"),
    // 150
    wxT("fcmpg"), wxT("dcmpl"), wxT("dcmpg"), wxT("ifeq"), wxT("ifne"), wxT("iflt"), wxT("ifge"), wxT("ifgt"),
    wxT("ifle"), wxT("if_icmpeq"), wxT("if_icmpne"), wxT("if_icmplt"), wxT("if_icmpge"), wxT("if_icmpgt"),
    wxT("if_icmple"), wxT("if_acmpeq"), wxT("if_acmpne"), wxT("goto"), wxT("jsr"), wxT("ret"),
    wxT("tableswitch"), wxT("lookupswitch"), wxT("ireturn"), wxT("lreturn"), wxT("freturn"), wxT("dreturn"),
    wxT("areturn"), wxT("return"), wxT("getstatic"), wxT("putstatic"), wxT("getfield"), wxT("putfield"),
    wxT("invokevirtual"), wxT("invokespecial"), wxT("invokestatic"), wxT("invokeinterface"),
    wxT("<illegal opcode>"), wxT("new"), wxT("newarray"), wxT("anewarray"), wxT("arraylength"), wxT("athrow"),
    wxT("checkcast"), wxT("instanceof"), wxT("monitorenter"), wxT("monitorexit"), wxT("wide"),
    wxT("multianewarray"), wxT("ifnull"), wxT("ifnonnull"),
    // 200
    wxT("goto_w"), wxT("jsr_w"), wxT("breakpoint"),
    // 203 to 253
    wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"),
    wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"),
    wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"),
    wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"),
    wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"),
    wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"),
    wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"),
    wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"),
    wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"),
    wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"),
    wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"),
    wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"),
    wxT("<illegal opcode>"), wxT("<illegal opcode>"), wxT("<illegal opcode>"),
    // 254, 255
    wxT("impdep1"), wxT("impdep2"),
};

const wxChar* const SourceWriter::NewArrayTypeNames[16] = {
    wxT("<illegal type>"), wxT("<illegal type>"), wxT("<illegal type>"), wxT("<illegal type>"),
    wxT("boolean"), wxT("char"), wxT("float"), wxT("double"), wxT("byte"), wxT("short"), wxT("int"),
    wxT("long"), wxT("void"), wxT("array"), wxT("object"), wxT("unknown"),
};

namespace {

// How the operands of an opcode are shown. How many bytes they take is the
// shared table's business (OpcodeUtil::OperandLengths); the shapes below only
// say how to print them.
enum OperandShape : unsigned char {
    NONE,            // no operands (also undefined opcodes)
    NEWARRAY_TYPE,   // newarray: the element type name
    UNSIGNED_BYTE,   // bipush, ldc, loads and stores with an index, ret
    IINC,            // local index and increment, both unsigned
    BRANCH16,        // signed 16-bit branch offset
    MEMBER_REF,      // field and invoke instructions: pool index and member
    CLASS_REF,       // new, anewarray, checkcast: pool index and class name
    SIGNED16,        // sipush
    POOL_INDEX,      // ldc_w, ldc2_w, instanceof: the index alone
    MULTIANEWARRAY,  // class index and dimension count
    INVOKEINTERFACE, // pool index and member, as the other invokes; the count
                     // and zero bytes are not shown
    FOUR_BYTES,      // goto_w, jsr_w: the four bytes
    TABLESWITCH,
    LOOKUPSWITCH,
    WIDE,
};

OperandShape ShapeOf(unsigned int op)
{
    switch (op) {
    case 188: return NEWARRAY_TYPE;
    case 16: case 18: case 21: case 22: case 23: case 24: case 25:
    case 54: case 55: case 56: case 57: case 58: case 169:
        return UNSIGNED_BYTE;
    case 132: return IINC;
    case 198: case 199: return BRANCH16;
    case 178: case 179: case 180: case 181: case 182: case 183: case 184: return MEMBER_REF;
    case 187: case 189: case 192: return CLASS_REF;
    case 17: return SIGNED16;
    case 19: case 20: case 193: return POOL_INDEX;
    case 197: return MULTIANEWARRAY;
    case 185: return INVOKEINTERFACE;
    case 200: case 201: return FOUR_BYTES;
    case 170: return TABLESWITCH;
    case 171: return LOOKUPSWITCH;
    case 196: return WIDE;
    default: break;
    }
    if (op >= 153 && op <= 168)
        return BRANCH16;
    return NONE;
}

// Bounds-checked reads of the code bytes; a read past the end throws the
// index exception, as truncated code does everywhere.
class CodeReader {
public:
    CodeReader(const unsigned char* bytes, int64_t length) : bytes(bytes), length(length) {}

    unsigned int U1(int64_t at) const
    {
        if (at < 0 || at >= length)
            ThrowIndexOutOfBounds();
        return bytes[at];
    }
    unsigned int U2(int64_t at) const { return (U1(at) << 8) | U1(at + 1); }
    int S2(int64_t at) const { return static_cast<int16_t>(static_cast<uint16_t>(U2(at))); }
    int S4(int64_t at) const
    {
        uint32_t value = (static_cast<uint32_t>(U1(at)) << 24) | (U1(at + 1) << 16) | (U1(at + 2) << 8) | U1(at + 3);
        return static_cast<int32_t>(value);
    }

    // Throws unless the bytes [from, to) all lie inside the code.
    void Require(int64_t from, int64_t to) const
    {
        if (from < 0 || to > length || to < from)
            ThrowIndexOutOfBounds();
    }

private:
    const unsigned char* bytes;
    int64_t length;
};

void PrintFormatted(BasePrinter* printer, const wxChar* format, long long a)
{
    printer->Print(0, wxString::Format(format, a));
}

void PrintFormatted(BasePrinter* printer, const wxChar* format, long long a, long long b)
{
    printer->Print(0, wxString::Format(format, a, b));
}

// Prints the operands of the instruction at `off` and returns the offset of
// its last byte. The fixed-length shapes read up to their last operand byte,
// so a truncated instruction throws here; the switches and wide measure
// themselves with the listing's own checks.
int64_t WriteOperands(BasePrinter* printer, ConstantPool* constants, const CodeReader& code, unsigned int op,
                      int64_t off)
{
    switch (ShapeOf(op)) {
    case NONE:
        break;
    case NEWARRAY_TYPE: {
        unsigned int type = code.U1(off + 1);
        printer->Print(0, StringConstants::SPACE);
        printer->Print(0, type < 16 ? SourceWriter::NewArrayTypeNames[type] : wxT("<illegal type>"));
        break;
    }
    case UNSIGNED_BYTE:
        PrintFormatted(printer, wxT(" %llu"), static_cast<long long>(code.U1(off + 1)));
        break;
    case IINC:
        PrintFormatted(printer, wxT(" %llu %llu"), static_cast<long long>(code.U1(off + 1)),
                       static_cast<long long>(code.U1(off + 2)));
        break;
    case BRANCH16: {
        long long branch = code.S2(off + 1);
        PrintFormatted(printer, wxT(" %+lld -> %lld"), branch, off + branch);
        break;
    }
    case MEMBER_REF:
    case CLASS_REF: {
        // Two-byte pool indexes are unsigned: a large pool is valid.
        unsigned int index = code.U2(off + 1);
        PrintFormatted(printer, wxT(" %lld\t"), static_cast<long long>(index));
        if (ShapeOf(op) == MEMBER_REF)
            SourceWriter::WriteMemberReference(printer, constants, index);
        else
            printer->Print(0, constants->GetConstantClassName(index));
        break;
    }
    case SIGNED16:
        PrintFormatted(printer, wxT(" %lld"), static_cast<long long>(code.S2(off + 1)));
        break;
    case POOL_INDEX:
        PrintFormatted(printer, wxT(" %lld"), static_cast<long long>(code.U2(off + 1)));
        break;
    case MULTIANEWARRAY:
        PrintFormatted(printer, wxT(" %lld %llu"), static_cast<long long>(code.U2(off + 1)),
                       static_cast<long long>(code.U1(off + 3)));
        break;
    case INVOKEINTERFACE: {
        // The instruction is read whole, so a truncated one throws as the
        // other fixed-length shapes do.
        code.Require(off, off + 5);
        unsigned int index = code.U2(off + 1);
        PrintFormatted(printer, wxT(" %lld\t"), static_cast<long long>(index));
        SourceWriter::WriteMemberReference(printer, constants, index);
        break;
    }
    case FOUR_BYTES:
        for (int i = 1; i <= 4; i++)
            PrintFormatted(printer, wxT(" %llu"), static_cast<long long>(code.U1(off + i)));
        break;
    case TABLESWITCH: {
        int64_t a = (off + 4) & ~static_cast<int64_t>(3);
        long long defaultOffset = code.S4(a);
        long long low = code.S4(a + 4);
        long long high = code.S4(a + 8);
        long long count = high - low + 1;
        // A table whose end would lie at or before its own start sends the
        // walk backwards: it is treated as truncated code.
        if (count < 0 && a + 12 + 4 * count <= off)
            ThrowIndexOutOfBounds();
        if (count > 0)
            code.Require(a + 12, a + 12 + 4 * count);
        printer->Print(0, wxT("\tdefault:+"));
        PrintFormatted(printer, wxT("%lld -> %lld"), defaultOffset, off + defaultOffset);
        for (long long i = 0; i < count; i++) {
            long long jump = code.S4(a + 12 + 4 * i);
            PrintFormatted(printer, wxT(", %lld:+"), low + i);
            PrintFormatted(printer, wxT("%lld->%lld"), jump, off + jump);
        }
        return a + 12 + 4 * count - 1;
    }
    case LOOKUPSWITCH: {
        int64_t a = (off + 4) & ~static_cast<int64_t>(3);
        long long defaultOffset = code.S4(a);
        long long pairs = code.S4(a + 4);
        if (pairs < 0 && a + 8 + 8 * pairs <= off)
            ThrowIndexOutOfBounds();
        if (pairs > 0)
            code.Require(a + 8, a + 8 + 8 * pairs);
        printer->Print(0, wxT("\tdefault:+"));
        PrintFormatted(printer, wxT("%lld->%lld"), defaultOffset, off + defaultOffset);
        for (long long i = 0; i < pairs; i++) {
            long long key = code.S4(a + 8 + 8 * i);
            long long jump = code.S4(a + 12 + 8 * i);
            printer->Print(0, wxT(", "));
            PrintFormatted(printer, wxT("%lld:+"), key);
            PrintFormatted(printer, wxT("%lld->%lld"), jump, off + jump);
        }
        return a + 8 + 8 * pairs - 1;
    }
    case WIDE: {
        // The widened instruction is stepped over whole: iinc has a 16-bit
        // index and a 16-bit increment, the others a 16-bit index.
        int64_t last = code.U1(off + 1) == 132 ? off + 5 : off + 3;
        code.Require(off, last + 1);
        return last;
    }
    }
    // Fixed length: the operand bytes of the shared table; an undefined
    // opcode (a negative entry) is one byte alone.
    short operands = OpcodeUtil::OperandLengths[op];
    return operands > 0 ? off + operands : off;
}

} // namespace

void SourceWriter::WriteByteCode(BasePrinter* printer, ReferenceMap*, ClassFile* classFile, Method* method)
{
    if (method == nullptr || method->code == nullptr)
        return;
    const AttributeCode::Code& bytes = *method->code;
    CodeReader code(bytes.items, bytes.size);
    ConstantPool* constants = &classFile->constants;

    printer->StartOfComment();
    printer->Print(0, wxT("// Byte code:"));
    int64_t length = bytes.size;
    int64_t off = 0;
    while (off < length) {
        unsigned int op = code.U1(off);
        printer->NewCommentLine();
        PrintFormatted(printer, wxT("//   %llu: "), off);
        printer->Print(0, OpcodeNames[op]);
        int64_t last = WriteOperands(printer, constants, code, op, off);
        // Every step moves forward.
        off = last < off ? off + 1 : last + 1;
    }
    WriteExceptionTable(printer, constants, method);
    printer->EndOfComment();
}

void SourceWriter::WriteExceptionTable(BasePrinter* printer, ConstantPool* constants, Method* method)
{
    if (method == nullptr || method->codeExceptions == nullptr || method->codeExceptions->size == 0)
        return;
    printer->NewCommentLine();
    printer->Print(0, wxT("//"));
    printer->NewCommentLine();
    printer->Print(0, wxT("// Exception table:"));
    printer->NewCommentLine();
    printer->Print(0, wxT("//   from\tto\ttarget\ttype"));
    PtrArray<CodeException>& table = *method->codeExceptions;
    for (unsigned int i = 0; i < table.size; i++) {
        CodeException* entry = table.items[i];
        if (entry == nullptr)
            continue;
        printer->NewCommentLine();
        PrintFormatted(printer, wxT("//   %lld"), static_cast<long long>(entry->startPc));
        PrintFormatted(printer, wxT("\t%lld"), static_cast<long long>(entry->endPc));
        PrintFormatted(printer, wxT("\t%lld\t"), static_cast<long long>(entry->handlerPc));
        if (entry->catchType == 0)
            printer->Print(0, wxT("finally"));
        else
            printer->Print(0, constants->GetConstantClassName(entry->catchType));
    }
}

void SourceWriter::WriteMemberReference(BasePrinter* printer, ConstantPool* constants, unsigned int index)
{
    unsigned int classIndex;
    unsigned int nameAndTypeIndex;
    unsigned char tag = constants->GetTag(index);
    if (tag == Constant::TAG_FIELDREF) {
        ConstantFieldref* field = constants->GetConstantFieldref(index);
        classIndex = field->classIndex;
        nameAndTypeIndex = field->nameAndTypeIndex;
    } else {
        // Throws unless the entry is a Methodref or an InterfaceMethodref.
        ConstantMethodref* methodref = constants->GetConstantMethodref(index);
        classIndex = methodref->classIndex;
        nameAndTypeIndex = methodref->nameAndTypeIndex;
    }
    const wxString& className = constants->GetConstantClassName(classIndex);
    ConstantNameAndType* nameAndType = constants->GetConstantNameAndType(nameAndTypeIndex);
    const wxString& name = constants->GetConstantUtf8(nameAndType->nameIndex);
    const wxString& descriptor = constants->GetConstantUtf8(nameAndType->descriptorIndex);
    printer->Print(0, className);
    printer->Print(0, StringConstants::COLON);
    printer->Print(0, name);
    printer->Print(0, StringConstants::TAB);
    printer->Print(0, descriptor);
}
