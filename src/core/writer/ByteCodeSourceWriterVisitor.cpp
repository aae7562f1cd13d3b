#include "core/writer/ByteCodeSourceWriterVisitor.h"

#include <algorithm>
#include <vector>

#include "core/analysis/CreationOuterInstance.h"
#include "core/analysis/TypeSignatureUtil.h"
#include "core/classfile/AttributeLookup.h"
#include "core/classfile/ClassFile.h"
#include "core/instruction/As.h"
#include "core/instruction/DepthLimit.h"
#include "core/instruction/Instructions.h"
#include "core/instruction/SignatureRules.h"
#include "core/printer/BasePrinter.h"
#include "core/printer/Preferences.h"
#include "core/structuring/FastInstruction.h"
#include "core/util/Exception.h"
#include "core/util/KeywordSet.h"
#include "core/util/Limits.h"
#include "core/util/StringConstants.h"
#include "core/util/TextUtil.h"
#include "core/writer/SignatureWriter.h"
#include "core/writer/SourceWriter.h"

const wxChar* const ByteCodeSourceWriterVisitor::ComparisonOperators[8] = {
    wxT("=="), wxT("<"), wxT(">"), wxT(""), wxT("!"), wxT("<="), wxT(">="), wxT("!=")};

namespace {

// The nesting of the expression that creates the anonymous class whose body
// is being written on this thread. The body's fields and methods are written
// by visitors of their own; starting them here keeps a chain of anonymous
// classes, each created deep inside the previous one's code, within the one
// bound of the tree walks instead of adding their depths up on the stack.
thread_local unsigned int anonymousClassDepth = 0;

// The visitor writing on this thread, innermost first through their
// enclosingVisitor links: an anonymous or local class's members are written
// while the visitor of the code that holds the class is still writing.
thread_local ByteCodeSourceWriterVisitor* activeVisitor = nullptr;

// Sets anonymousClassDepth for as long as it lives.
class AnonymousClassDepthScope {
public:
    explicit AnonymousClassDepthScope(unsigned int depth) : saved(anonymousClassDepth) { anonymousClassDepth = depth; }
    ~AnonymousClassDepthScope() { anonymousClassDepth = saved; }
    AnonymousClassDepthScope(const AnonymousClassDepthScope&) = delete;
    AnonymousClassDepthScope& operator=(const AnonymousClassDepthScope&) = delete;

private:
    unsigned int saved;
};

ConstantPool& Pool(ConstantPool* constants)
{
    if (constants == nullptr)
        ThrowIndexOutOfBounds();
    return *constants;
}

// A field or method reference resolved through the checked pool getters.
// The texts are the pool's own: a reference is read while its class is
// written, and the pool's entries do not move.
struct MemberReference {
    unsigned int classIndex;
    unsigned int nameIndex;
    unsigned int descriptorIndex;
    const wxString& owner;
    const wxString& name;
    const wxString& descriptor;
};

MemberReference Resolve(ConstantPool& pool, unsigned int classIndex, unsigned int nameAndTypeIndex)
{
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(nameAndTypeIndex);
    return MemberReference{classIndex,
                           nameAndType->nameIndex,
                           nameAndType->descriptorIndex,
                           pool.GetConstantClassName(classIndex),
                           pool.GetConstantUtf8(nameAndType->nameIndex),
                           pool.GetConstantUtf8(nameAndType->descriptorIndex)};
}

MemberReference ResolveField(ConstantPool* constants, unsigned int index)
{
    ConstantPool& pool = Pool(constants);
    ConstantFieldref* field = pool.GetConstantFieldref(index);
    return Resolve(pool, field->classIndex, field->nameAndTypeIndex);
}

MemberReference ResolveMethod(ConstantPool* constants, unsigned int index)
{
    ConstantPool& pool = Pool(constants);
    ConstantMethodref* method = pool.GetConstantMethodref(index);
    return Resolve(pool, method->classIndex, method->nameAndTypeIndex);
}

bool IsKeyword(const wxString& name)
{
    return keywordSet.words.Find(name) != nullptr;
}

bool IsIntConstant(unsigned short opcode)
{
    return opcode == Opcodes::BIPUSH || opcode == Opcodes::SIPUSH || opcode == Opcodes::ICONST;
}

bool IsStore(unsigned short opcode)
{
    return opcode == Opcodes::ISTORE || opcode == Opcodes::ASTORE || opcode == Opcodes::STORE;
}

// The first character of the parameter list of a method descriptor, and
// the first parameter's descriptor: from "(" up to the end of one type.
wxString FirstParameter(const wxString& descriptor)
{
    if (descriptor.length() < 2 || descriptor[0] != wxT('('))
        return wxString();
    size_t i = 1;
    while (i < descriptor.length() && descriptor[i] == wxT('['))
        i++;
    if (i >= descriptor.length())
        return wxString();
    if (descriptor[i] == wxT('L')) {
        size_t end = descriptor.find(wxT(';'), i);
        if (end == wxString::npos)
            return wxString();
        return descriptor.Mid(1, end);
    }
    return descriptor.Mid(1, i);
}


// The opcode that loads a parameter of the descriptor's type from `slot`,
// in its one-byte form when there is one; 0 for a slot past 255.
void AppendParameterLoad(std::vector<unsigned char>& code, const wxString& parameter, unsigned int slot)
{
    unsigned char family = 0; // iload
    switch (parameter.empty() ? wxT('?') : static_cast<wxChar>(parameter[0])) {
    case 'J':
        family = 1;
        break;
    case 'F':
        family = 2;
        break;
    case 'D':
        family = 3;
        break;
    case 'L':
    case '[':
        family = 4;
        break;
    default:
        break;
    }
    if (slot <= 3) {
        code.push_back(static_cast<unsigned char>(0x1a + 4 * family + slot));
    } else {
        code.push_back(static_cast<unsigned char>(0x15 + family));
        code.push_back(static_cast<unsigned char>(slot));
    }
}

// A member class (Outer$Inner), not a local or anonymous one (Outer$1Local,
// Outer$1): only a member class may be created as o.new Inner().
bool IsMemberClass(ClassFile* nested)
{
    if (nested->localDeclarationBefore != nullptr)
        return false;
    wxString simple = nested->GetSimpleClassName();
    return !simple.empty() && !(simple[0] >= wxT('0') && simple[0] <= wxT('9'));
}

// Whether a constructor's first parameter has the outer class's type.
bool TakesOuterInstance(const wxString& descriptor, const wxString& outer)
{
    wxArrayString parameters;
    TypeSignatureUtil::GetParameterSignatures(&parameters, descriptor);
    return parameters.GetCount() > 0 && parameters[0] == wxT("L") + outer + wxT(";");
}

// The number of trailing null arguments of a constructor call that only
// select a compiler's access constructor of a private one:
//   javac: C(a, b, C$1 marker)        ecj: C(a, b, C marker, ...)
// The access constructor must be synthetic and its body exactly
//   aload_0; load each kept parameter in order; invokespecial C.<init>(kept); return
// on a private constructor of the same class; 0 for any other call.
unsigned int AccessConstructorMarkers(ClassFile* classFile, const wxString& owner, const wxString& descriptor,
                                      PtrList<Instruction>& args)
{
    ClassFile* created = classFile->FindInRequest(owner);
    if (created == nullptr)
        return 0;
    Method* access = created->GetMethod(StringConstants::INIT, descriptor);
    if (access == nullptr || (access->accessFlags & Base::ACC_SYNTHETIC) == 0 || access->code == nullptr ||
        access->containsError)
        return 0;
    wxArrayString parameters;
    TypeSignatureUtil::GetParameterSignatures(&parameters, descriptor);
    if (parameters.GetCount() != args.count || parameters.GetCount() > 255)
        return 0;
    const AttributeCode::Code& body = *access->code;
    // The kept parameters: all but the trailing null ones, as many as the
    // body passes on.
    for (unsigned int markers = 1; markers <= args.count; markers++) {
        Instruction* marker = args.items[args.count - markers];
        if (marker == nullptr || marker->opcode != Opcodes::ACONST_NULL)
            return 0;
        unsigned int kept = args.count - markers;
        std::vector<unsigned char> expected;
        expected.push_back(0x2a); // aload_0
        wxString shorter = wxT("(");
        unsigned int slot = 1;
        for (unsigned int i = 0; i < kept; i++) {
            if (slot > 255)
                return 0;
            AppendParameterLoad(expected, parameters[i], slot);
            slot += parameters[i] == wxT("J") || parameters[i] == wxT("D") ? 2 : 1;
            shorter += parameters[i];
        }
        shorter += wxT(")V");
        if (body.size != expected.size() + 4)
            continue;
        bool same = true;
        for (unsigned int i = 0; i < expected.size() && same; i++)
            same = body.items[i] == expected[i];
        unsigned int at = static_cast<unsigned int>(expected.size());
        if (!same || body.items[at] != 0xb7 || body.items[at + 3] != 0xb1) // invokespecial ... return
            continue;
        unsigned int index = (static_cast<unsigned int>(body.items[at + 1]) << 8) | body.items[at + 2];
        ConstantPool& pool = created->constants;
        ConstantMethodref* methodref = pool.GetConstantMethodref(index);
        ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(methodref->nameAndTypeIndex);
        if (pool.GetConstantClassName(methodref->classIndex) != created->thisClassName ||
            pool.GetConstantUtf8(nameAndType->nameIndex) != StringConstants::INIT ||
            pool.GetConstantUtf8(nameAndType->descriptorIndex) != shorter)
            return 0;
        Method* target = created->GetMethod(StringConstants::INIT, shorter);
        return target != nullptr && (target->accessFlags & Base::ACC_PRIVATE) != 0 ? markers : 0;
    }
    return 0;
}

} // namespace

// ---- Nesting ----

ByteCodeSourceWriterVisitor::ByteCodeSourceWriterVisitor(Preferences* preferences, BasePrinter* printer,
                                                         ReferenceMap* references, ConstantPool* constants,
                                                         LocalVariables* localVariables, ClassFile* classFile,
                                                         unsigned short methodAccessFlags)
    : preferences(preferences), printer(printer), references(references), constants(constants),
      localVariables(localVariables), classFile(classFile), methodAccessFlags(methodAccessFlags),
      depth(anonymousClassDepth), enclosingVisitor(activeVisitor)
{
    activeVisitor = this;
}

ByteCodeSourceWriterVisitor::~ByteCodeSourceWriterVisitor()
{
    if (activeVisitor == this)
        activeVisitor = enclosingVisitor;
}

ByteCodeSourceWriterVisitor::DepthScope::DepthScope(unsigned int& d) : depth(d)
{
    depth = DepthLimit::Enter(depth);
}

unsigned short ByteCodeSourceWriterVisitor::Visit(Instruction* instruction)
{
    if (instruction == nullptr)
        return 0;
    DepthScope scope(depth);
    return WriteInstruction(instruction);
}

unsigned short ByteCodeSourceWriterVisitor::WriteWithParentheses(Instruction* parent, Instruction* child)
{
    return WriteWithPriority(parent->GetPriority(), child);
}

unsigned short ByteCodeSourceWriterVisitor::WriteWithPriority(unsigned char priority, Instruction* child)
{
    if (child == nullptr || child->GetPriority() <= priority)
        return Visit(child);
    printer->Print(child->lineNumber, StringConstants::OPEN_PARENTHESIS);
    unsigned short line = Visit(child);
    printer->Print(line, StringConstants::CLOSE_PARENTHESIS);
    return line;
}

// ---- Dispatch ----

// The dispatch holds no locals: it sits on the stack once per level of the
// tree, so every case with text of its own goes through a function.
unsigned short ByteCodeSourceWriterVisitor::WriteInstruction(Instruction* instruction)
{
    switch (instruction->opcode) {
    case Opcodes::BIPUSH:
    case Opcodes::SIPUSH:
    case Opcodes::ICONST:
        return WriteIntConstant(instruction);
    case Opcodes::LDC:
    case Opcodes::LDC2_W:
        return WriteLdc(instruction);
    case Opcodes::ILOAD:
    case Opcodes::ALOAD:
    case Opcodes::LOAD:
        return WriteLoad(instruction);
    case Opcodes::ISTORE:
    case Opcodes::ASTORE:
    case Opcodes::STORE:
        return WriteStore(instruction);
    case Opcodes::ARRAYLOAD:
        return WriteArrayAccess(instruction);
    case Opcodes::AASTORE:
    case Opcodes::ARRAYSTORE:
        return WriteArrayStore(instruction);
    case Opcodes::POP:
    case Opcodes::TABLESWITCH:
    case Opcodes::LOOKUPSWITCH:
    case Opcodes::VALUERETURN:
    case Opcodes::ARRAYLENGTH:
    case Opcodes::ATHROW:
    case Opcodes::TERNARYOPSTORE:
        return WriteWrapper(instruction);
    case Opcodes::IINC:
        return WriteIInc(instruction);
    case Opcodes::GETSTATIC:
        return WriteGetStatic(instruction);
    case Opcodes::PUTSTATIC:
        return WritePutStatic(instruction);
    case Opcodes::GETFIELD:
        return WriteGetField(instruction);
    case Opcodes::PUTFIELD:
        return WritePutField(instruction);
    case Opcodes::INVOKEVIRTUAL:
    case Opcodes::INVOKEINTERFACE:
        return WriteInvokeVirtual(instruction);
    case Opcodes::INVOKESPECIAL:
        return WriteInvokeSpecial(instruction);
    case Opcodes::INVOKESTATIC:
        return WriteInvokeStatic(instruction);
    case Opcodes::NEWARRAY:
        return WriteNewArray(instruction);
    case Opcodes::ANEWARRAY:
        return WriteANewArray(instruction);
    case Opcodes::CHECKCAST:
        return WriteCheckCast(instruction);
    case Opcodes::INSTANCEOF:
        return WriteInstanceOf(instruction);
    case Opcodes::MULTIANEWARRAY:
        return WriteMultiANewArray(instruction);
    case Opcodes::DUPLOAD:
    case Opcodes::DUPSTORE:
        return WriteDup(instruction);
    case Opcodes::ASSIGNMENT:
        return WriteAssignment(instruction);
    case Opcodes::UNARYOPERATOR:
        return WriteUnaryOperator(instruction);
    case Opcodes::BINARYOPERATOR:
        return WriteBinaryOperator(instruction);
    case Opcodes::EXCEPTIONLOAD:
        return WriteExceptionLoad(instruction);
    case Opcodes::INVOKENEW:
        return WriteInvokeNew(instruction);
    case Opcodes::CONVERT:
    case Opcodes::WIDENINGCONVERT:
        return WriteConvert(instruction);
    case Opcodes::PREINCREMENT:
        return WritePreIncrement(instruction);
    case Opcodes::POSTINCREMENT:
        return WritePostIncrement(instruction);
    case Opcodes::TERNARYOPERATOR:
        return WriteTernaryOperator(instruction);
    case Opcodes::INITARRAY:
        return WriteInitArray(instruction);
    case Opcodes::NEWINITARRAY:
        return WriteNewInitArray(instruction);
    case Opcodes::OUTERCLASSTHIS:
        return WriteOuterClassThis(instruction);
    case Opcodes::ASSERT:
        return WriteAssert(instruction);
    default:
        return WriteLeaf(instruction);
    }
}

// Nodes without children: null, the small long, float and double
// constants, goto, jsr, ret, return, new, the monitor instructions and the
// return address; every other opcode prints nothing.
unsigned short ByteCodeSourceWriterVisitor::WriteLeaf(Instruction* instruction)
{
    unsigned short line = instruction->lineNumber;
    switch (instruction->opcode) {
    case Opcodes::ACONST_NULL:
        printer->PrintKeyword(line, StringConstants::KEYWORD_NULL);
        break;
    case Opcodes::LCONST:
        printer->PrintNumericConstant(line, TextUtil::DecimalText(As<ConstInstruction>(instruction)->value, wxT(""), wxT("L")));
        break;
    case Opcodes::FCONST:
        printer->PrintNumericConstant(line, TextUtil::DecimalText(As<ConstInstruction>(instruction)->value, wxT(""), wxT(".0F")));
        break;
    case Opcodes::DCONST:
        printer->PrintNumericConstant(line, TextUtil::DecimalText(As<ConstInstruction>(instruction)->value, wxT(""), wxT(".0D")));
        break;
    case Opcodes::GOTO:
        printer->PrintKeyword(line, StringConstants::KEYWORD_GOTO);
        printer->Print(line, TextUtil::DecimalText(As<BranchInstruction>(instruction)->GetTarget(), wxT(" ")));
        break;
    case Opcodes::JSR:
        printer->StartOfError();
        printer->Print(line, StringConstants::MNEMONIC_JSR);
        printer->Print(line, TextUtil::DecimalText(As<BranchInstruction>(instruction)->branch, wxT(" ")));
        printer->EndOfError();
        break;
    case Opcodes::RET:
        WriteError(line, StringConstants::MNEMONIC_RET);
        break;
    case Opcodes::RETURN:
        printer->PrintKeyword(line, StringConstants::KEYWORD_RETURN);
        break;
    case Opcodes::NEW:
        printer->PrintKeyword(line, StringConstants::KEYWORD_NEW);
        printer->Print(line, StringConstants::SPACE);
        printer->Print(line, Pool(constants).GetConstantClassName(As<New>(instruction)->index));
        break;
    case Opcodes::MONITORENTER:
        WriteError(line, StringConstants::MNEMONIC_MONITORENTER);
        break;
    case Opcodes::MONITOREXIT:
        WriteError(line, StringConstants::MNEMONIC_MONITOREXIT);
        break;
    case Opcodes::RETURNADDRESSLOAD:
        WriteError(line, StringConstants::TYPE_RETURN_ADDRESS);
        break;
    default:
        break;
    }
    return line;
}

// Nodes that print a little text around one child.
unsigned short ByteCodeSourceWriterVisitor::WriteWrapper(Instruction* instruction)
{
    unsigned short line = instruction->lineNumber;
    switch (instruction->opcode) {
    case Opcodes::POP: {
        Pop* pop = As<Pop>(instruction);
        return WriteWithParentheses(pop, pop->objectref);
    }
    case Opcodes::TABLESWITCH:
    case Opcodes::LOOKUPSWITCH: {
        Switch* node = As<Switch>(instruction);
        printer->PrintKeyword(line, StringConstants::KEYWORD_SWITCH);
        printer->Print(line, wxT(" ("));
        unsigned short last = Visit(node->key);
        printer->Print(last, StringConstants::CLOSE_PARENTHESIS);
        return last;
    }
    case Opcodes::VALUERETURN:
        printer->PrintKeyword(line, StringConstants::KEYWORD_RETURN);
        printer->Print(line, StringConstants::SPACE);
        return Visit(Unwidened(As<ReturnInstruction>(instruction)->valueref));
    case Opcodes::ARRAYLENGTH: {
        ArrayLength* node = As<ArrayLength>(instruction);
        unsigned short last = WriteWithParentheses(node, node->arrayref);
        printer->Print(last, StringConstants::DOT);
        printer->PrintArrayLength(last, StringConstants::LENGTH);
        return last;
    }
    case Opcodes::ATHROW: {
        AThrow* node = As<AThrow>(instruction);
        printer->PrintKeyword(line, StringConstants::KEYWORD_THROW);
        printer->Print(line, StringConstants::SPACE);
        return WriteWithParentheses(node, node->value);
    }
    case Opcodes::TERNARYOPSTORE: {
        TernaryOpStore* node = As<TernaryOpStore>(instruction);
        WriteError(line, wxT("tmpTernaryOp = "));
        return WriteWithParentheses(node, node->objectref);
    }
    default:
        return line;
    }
}

// ---- Shared helpers ----

void ByteCodeSourceWriterVisitor::WriteError(unsigned short line, const wxString& text)
{
    printer->StartOfError();
    printer->Print(line, text);
    printer->EndOfError();
}

void ByteCodeSourceWriterVisitor::WriteError(unsigned short line, const wxChar* text)
{
    printer->StartOfError();
    printer->Print(line, text);
    printer->EndOfError();
}

LocalVariable* ByteCodeSourceWriterVisitor::FindLocalVariable(unsigned int slot, int offset) const
{
    if (localVariables == nullptr)
        return nullptr;
    return localVariables->Find(static_cast<int>(slot), offset);
}

void ByteCodeSourceWriterVisitor::WriteLocalVariableName(unsigned short line, LocalVariable* variable)
{
    // A name index of 0 or below is no name: -1 marks a variable the
    // inference has not named.
    if (variable == nullptr || variable->nameIndex <= 0) {
        WriteError(line, wxT("???"));
        return;
    }
    ConstantPool& pool = Pool(constants);
    unsigned int nameIndex = static_cast<unsigned int>(variable->nameIndex);
    if (nameIndex == pool.thisIndex)
        printer->PrintKeyword(line, StringConstants::KEYWORD_THIS);
    else
        printer->Print(line, pool.GetConstantUtf8(nameIndex));
}

bool ByteCodeSourceWriterVisitor::IsThisLoad(Instruction* instruction) const
{
    if (instruction == nullptr || instruction->opcode != Opcodes::ALOAD)
        return false;
    IndexInstruction* load = AsIf<IndexInstruction>(instruction);
    if (load == nullptr || load->index != 0 || constants == nullptr)
        return false;
    LocalVariable* variable = FindLocalVariable(0, load->offset);
    return variable != nullptr && variable->nameIndex > 0 && constants->thisIndex != 0
           && static_cast<unsigned int>(variable->nameIndex) == constants->thisIndex;
}

void ByteCodeSourceWriterVisitor::WriteClassType(unsigned short line, const wxString& className)
{
    wxString type = !className.empty() && className[0] == wxT('[') ? className : wxT("L") + className + wxT(";");
    SignatureWriter::WriteSignature(printer, line, references, classFile, type);
}

void ByteCodeSourceWriterVisitor::WriteStaticQualifier(unsigned short line, unsigned int classIndex,
                                                       const wxString& owner)
{
    if (classIndex == classFile->thisClassIndex)
        return;
    SignatureWriter::WriteSignature(printer, line, references, classFile, wxT("L") + owner + wxT(";"));
    printer->Print(line, StringConstants::DOT);
}

// ---- Constants ----

unsigned short ByteCodeSourceWriterVisitor::WriteIntConstant(Instruction* instruction)
{
    IConst* constant = As<IConst>(instruction);
    unsigned short line = instruction->lineNumber;
    wxString signature = constant->GetReturnedSignature(constants, localVariables);
    if (signature == StringConstants::SIGNATURE_C) {
        wxChar c = static_cast<wxChar>(constant->value & 0xFFFF);
        printer->PrintStringConstant(line, SourceWriter::QuoteCharLiteral(c), classFile->thisClassName);
    } else if (signature == StringConstants::SIGNATURE_Z) {
        printer->PrintKeyword(line, constant->value != 0 ? StringConstants::KEYWORD_TRUE
                                                         : StringConstants::KEYWORD_FALSE);
    } else {
        printer->PrintNumericConstant(line, TextUtil::DecimalText(constant->value));
    }
    return line;
}

unsigned short ByteCodeSourceWriterVisitor::WriteLdc(Instruction* instruction)
{
    IndexInstruction* ldc = As<IndexInstruction>(instruction);
    unsigned short line = instruction->lineNumber;
    ConstantPool& pool = Pool(constants);
    if (pool.GetTag(ldc->index) == Constant::TAG_CLASS) {
        // A class literal.
        const wxString& name = pool.GetConstantClassName(ldc->index);
        SignatureWriter::WriteSignature(printer, line, references, classFile, wxT("L") + name + wxT(";"));
        printer->Print(line, StringConstants::DOT);
        printer->PrintKeyword(line, StringConstants::KEYWORD_CLASS);
        return line;
    }
    SourceWriter::WriteConstantValue(printer, line, classFile, pool.GetConstantValue(ldc->index), 0);
    return line;
}

// ---- Local variables ----

unsigned short ByteCodeSourceWriterVisitor::WriteLoad(Instruction* instruction)
{
    IndexInstruction* load = As<IndexInstruction>(instruction);
    WriteLocalVariableName(instruction->lineNumber, FindLocalVariable(load->index, load->offset));
    return instruction->lineNumber;
}

unsigned short ByteCodeSourceWriterVisitor::WriteStore(Instruction* instruction)
{
    StoreInstruction* store = As<StoreInstruction>(instruction);
    unsigned short line = instruction->lineNumber;
    WriteLocalVariableName(line, FindLocalVariable(store->index, store->offset));
    printer->Print(line, wxT(" = "));
    return Visit(Unwidened(store->valueref));
}

unsigned short ByteCodeSourceWriterVisitor::WriteExceptionLoad(Instruction* instruction)
{
    ExceptionLoad* load = As<ExceptionLoad>(instruction);
    unsigned short line = instruction->lineNumber;
    if (load->signatureIndex == 0)
        printer->PrintKeyword(line, StringConstants::KEYWORD_FINALLY);
    else
        WriteLocalVariableName(line, FindLocalVariable(load->index, load->offset));
    return line;
}

unsigned short ByteCodeSourceWriterVisitor::WriteIInc(Instruction* instruction)
{
    IInc* inc = As<IInc>(instruction);
    unsigned short line = instruction->lineNumber;
    WriteLocalVariableName(line, FindLocalVariable(inc->index, inc->offset));
    long long count = inc->count;
    if (count == 1)
        printer->Print(line, wxT("++"));
    else if (count == -1)
        printer->Print(line, wxT("--"));
    else
        WriteCompoundCount(line, count);
    return line;
}

unsigned short ByteCodeSourceWriterVisitor::WritePreIncrement(Instruction* instruction)
{
    IncInstruction* inc = As<IncInstruction>(instruction);
    unsigned short line = instruction->lineNumber;
    long long count = inc->count;
    if (count == 1) {
        printer->Print(line, wxT("++"));
        return Visit(inc->value);
    }
    if (count == -1) {
        printer->Print(line, wxT("--"));
        return Visit(inc->value);
    }
    unsigned short last = Visit(inc->value);
    WriteCompoundCount(last, count);
    return last;
}

void ByteCodeSourceWriterVisitor::WriteCompoundCount(unsigned short line, long long count)
{
    if (count < 0) {
        printer->Print(line, wxT(" -= "));
        printer->PrintNumericConstant(line, TextUtil::DecimalText(-count));
    } else {
        printer->Print(line, wxT(" += "));
        printer->PrintNumericConstant(line, TextUtil::DecimalText(count));
    }
}

unsigned short ByteCodeSourceWriterVisitor::WritePostIncrement(Instruction* instruction)
{
    IncInstruction* inc = As<IncInstruction>(instruction);
    if (inc->count != 1 && inc->count != -1)
        return 0;
    unsigned short last = Visit(inc->value);
    printer->Print(last, inc->count == 1 ? wxT("++") : wxT("--"));
    return last;
}

// ---- Arrays ----

unsigned short ByteCodeSourceWriterVisitor::WriteArrayAccess(Instruction* instruction)
{
    ArrayLoadInstruction* access = As<ArrayLoadInstruction>(instruction);
    unsigned short line = WriteWithParentheses(access, access->arrayref);
    printer->Print(line, StringConstants::OPEN_BRACKET);
    line = WriteWithParentheses(access, access->indexref);
    printer->Print(line, StringConstants::CLOSE_BRACKET);
    return line;
}

unsigned short ByteCodeSourceWriterVisitor::WriteArrayStore(Instruction* instruction)
{
    ArrayStoreInstruction* store = As<ArrayStoreInstruction>(instruction);
    unsigned short line = WriteArrayAccess(store);
    printer->Print(line, wxT(" = "));
    return WriteWithParentheses(store, Unwidened(store->valueref));
}

unsigned int ByteCodeSourceWriterVisitor::WriteArrayCreationType(unsigned short line, Instruction* creation,
                                                                 bool whole)
{
    printer->Print(line, StringConstants::KEYWORD_NEW);
    printer->Print(line, StringConstants::SPACE);
    if (creation->opcode == Opcodes::NEWARRAY) {
        wxChar letter = TypeSignatureUtil::NewArrayTypeToDescriptor(As<NewArray>(creation)->atype);
        if (letter != 0)
            SignatureWriter::WriteSignature(printer, line, references, classFile, wxString(letter));
        return 0;
    }
    const wxString& name = Pool(constants).GetConstantClassName(As<IndexInstruction>(creation)->index);
    if (whole) {
        WriteClassType(line, name);
        return 0;
    }
    // The element type without the name's brackets; each comes back as "[]".
    unsigned int brackets = TypeSignatureUtil::CountArrayDimensions(name);
    if (brackets > 0)
        SignatureWriter::WriteSignature(printer, line, references, classFile,
                                        TypeSignatureUtil::StripArrayDimensions(name));
    else
        WriteClassType(line, name);
    return brackets;
}

unsigned short ByteCodeSourceWriterVisitor::WriteNewArray(Instruction* instruction)
{
    NewArray* node = As<NewArray>(instruction);
    WriteArrayCreationType(instruction->lineNumber, node, false);
    printer->Print(instruction->lineNumber, StringConstants::OPEN_BRACKET);
    unsigned short last = Visit(node->dimension);
    printer->Print(last, StringConstants::CLOSE_BRACKET);
    return last;
}

unsigned short ByteCodeSourceWriterVisitor::WriteANewArray(Instruction* instruction)
{
    ANewArray* node = As<ANewArray>(instruction);
    unsigned int brackets = WriteArrayCreationType(instruction->lineNumber, node, false);
    printer->Print(instruction->lineNumber, StringConstants::OPEN_BRACKET);
    unsigned short last = Visit(node->dimension);
    printer->Print(last, StringConstants::CLOSE_BRACKET);
    for (unsigned int i = 0; i < brackets; i++)
        printer->Print(last, wxT("[]"));
    return last;
}

unsigned short ByteCodeSourceWriterVisitor::WriteMultiANewArray(Instruction* instruction)
{
    MultiANewArray* node = As<MultiANewArray>(instruction);
    unsigned int brackets = WriteArrayCreationType(instruction->lineNumber, node, false);
    // The dimensions are stored last first: written in the order pushed.
    unsigned short last = instruction->lineNumber;
    for (unsigned int i = node->dimensions.size; i-- > 0;) {
        printer->Print(last, StringConstants::OPEN_BRACKET);
        last = Visit(node->dimensions.items[i]);
        printer->Print(last, StringConstants::CLOSE_BRACKET);
    }
    for (unsigned int i = node->dimensions.size; i < brackets; i++)
        printer->Print(last, wxT("[]"));
    return last;
}

unsigned short ByteCodeSourceWriterVisitor::WriteInitArray(Instruction* instruction)
{
    InitArrayInstruction* init = As<InitArrayInstruction>(instruction);
    unsigned short line = instruction->lineNumber;
    printer->Print(line, wxT("{ "));
    for (unsigned int i = 0; i < init->values.count; i++) {
        if (i > 0)
            printer->Print(line, wxT(", "));
        line = Visit(init->values.items[i]);
    }
    printer->Print(line, wxT(" }"));
    return line;
}

unsigned short ByteCodeSourceWriterVisitor::WriteNewInitArray(Instruction* instruction)
{
    InitArrayInstruction* init = As<InitArrayInstruction>(instruction);
    Instruction* creation = init->newArray;
    if (creation == nullptr
        || (creation->opcode != Opcodes::NEWARRAY && creation->opcode != Opcodes::ANEWARRAY))
        throw new UnexpectedInstructionException();
    WriteArrayCreationType(instruction->lineNumber, creation, true);
    printer->Print(instruction->lineNumber, wxT("[] "));
    return WriteInitArray(init);
}

// ---- Casts and type tests ----

unsigned short ByteCodeSourceWriterVisitor::WriteCheckCast(Instruction* instruction)
{
    CheckCast* cast = As<CheckCast>(instruction);
    unsigned short line = instruction->lineNumber;
    ConstantPool& pool = Pool(constants);
    // The analysis may point a cast at a Utf8 type text instead of a class.
    const wxString& type = pool.GetTag(cast->index) == Constant::TAG_UTF8 ? pool.GetConstantUtf8(cast->index)
                                                                          : pool.GetConstantClassName(cast->index);
    printer->Print(line, StringConstants::OPEN_PARENTHESIS);
    if (cast->genericIndex != 0 && pool.HasConstant(cast->genericIndex, Constant::TAG_UTF8))
        SignatureWriter::WriteSignature(printer, line, references, classFile, pool.GetConstantUtf8(cast->genericIndex));
    else
        WriteClassType(line, type);
    printer->Print(line, StringConstants::CLOSE_PARENTHESIS);
    return WriteWithParentheses(cast, cast->objectref);
}

unsigned short ByteCodeSourceWriterVisitor::WriteInstanceOf(Instruction* instruction)
{
    InstanceOf* test = As<InstanceOf>(instruction);
    ConstantPool& pool = Pool(constants);
    const wxString& type = pool.GetTag(test->index) == Constant::TAG_UTF8 ? pool.GetConstantUtf8(test->index)
                                                                          : pool.GetConstantClassName(test->index);
    unsigned short line = WriteWithParentheses(test, test->objectref);
    printer->Print(line, StringConstants::SPACE);
    printer->PrintKeyword(line, StringConstants::KEYWORD_INSTANCEOF);
    printer->Print(line, StringConstants::SPACE);
    WriteClassType(line, type);
    return line;
}

// A widening conversion is written as a cast: as an operand, an argument or
// a conditional's branch, dropping it changes the arithmetic ((double) a /
// b) or the overload chosen (append((double) i)). Where the value is stored,
// returned or assigned, the target has the widened type and Java widens by
// itself: there the conversion is left out.
Instruction* ByteCodeSourceWriterVisitor::Unwidened(Instruction* value)
{
    if (value != nullptr && value->opcode == Opcodes::WIDENINGCONVERT)
        return As<ConvertInstruction>(value)->value;
    return value;
}

unsigned short ByteCodeSourceWriterVisitor::WriteConvert(Instruction* instruction)
{
    ConvertInstruction* convert = As<ConvertInstruction>(instruction);
    WriteCastType(convert);
    return WriteWithParentheses(convert, convert->value);
}

void ByteCodeSourceWriterVisitor::WriteCastType(ConvertInstruction* convert)
{
    unsigned short line = convert->lineNumber;
    printer->Print(line, StringConstants::OPEN_PARENTHESIS);
    const wxString* word = nullptr;
    switch (convert->signature.empty() ? 0 : static_cast<int>(convert->signature[0])) {
    case 'B':
        word = &StringConstants::KEYWORD_BYTE;
        break;
    case 'C':
        word = &StringConstants::KEYWORD_CHAR;
        break;
    case 'D':
        word = &StringConstants::KEYWORD_DOUBLE;
        break;
    case 'F':
        word = &StringConstants::KEYWORD_FLOAT;
        break;
    case 'I':
        word = &StringConstants::KEYWORD_INT;
        break;
    case 'J':
        word = &StringConstants::KEYWORD_LONG;
        break;
    case 'S':
        word = &StringConstants::KEYWORD_SHORT;
        break;
    default:
        break;
    }
    if (word != nullptr)
        printer->PrintKeyword(line, *word);
    printer->Print(line, StringConstants::CLOSE_PARENTHESIS);
}

// ---- Operators ----

wxChar ByteCodeSourceWriterVisitor::LeadingSign(Instruction* instruction)
{
    // Follows the nodes whose text starts with their first operand's text;
    // the bound keeps a hostile chain from holding the writer.
    for (unsigned int steps = 0; instruction != nullptr && steps < DepthLimit::MAX_TREE_DEPTH; steps++) {
        switch (instruction->opcode) {
        case Opcodes::UNARYOPERATOR: {
            const wxString& text = As<UnaryOperatorInstruction>(instruction)->operator_;
            return text.empty() ? 0 : static_cast<wxChar>(text[0]);
        }
        case Opcodes::PREINCREMENT: {
            IncInstruction* inc = As<IncInstruction>(instruction);
            if (inc->count == 1)
                return wxT('+');
            if (inc->count == -1)
                return wxT('-');
            instruction = inc->value;
            break;
        }
        case Opcodes::POSTINCREMENT: {
            IncInstruction* inc = As<IncInstruction>(instruction);
            if (inc->count != 1 && inc->count != -1)
                return 0;
            instruction = inc->value;
            break;
        }
        case Opcodes::BIPUSH:
        case Opcodes::SIPUSH:
        case Opcodes::ICONST: {
            IConst* constant = As<IConst>(instruction);
            wxString signature = constant->GetReturnedSignature(constants, localVariables);
            if (constant->value < 0 && signature != StringConstants::SIGNATURE_C
                && signature != StringConstants::SIGNATURE_Z)
                return wxT('-');
            return 0;
        }
        case Opcodes::LCONST:
        case Opcodes::FCONST:
        case Opcodes::DCONST:
            return As<ConstInstruction>(instruction)->value < 0 ? wxT('-') : 0;
        case Opcodes::LDC:
        case Opcodes::LDC2_W: {
            if (constants == nullptr)
                return 0;
            unsigned int index = As<IndexInstruction>(instruction)->index;
            switch (constants->GetTag(index)) {
            case Constant::TAG_INTEGER:
                return constants->GetConstantInteger(index)->value < 0 ? wxT('-') : 0;
            case Constant::TAG_LONG:
                return constants->GetConstantLong(index)->value < 0 ? wxT('-') : 0;
            case Constant::TAG_FLOAT: {
                // Negative infinity is written as a parenthesised division.
                unsigned int bits = constants->GetConstantFloat(index)->value;
                return (bits & 0x80000000u) != 0 && bits != 0xFF800000u ? wxT('-') : 0;
            }
            case Constant::TAG_DOUBLE: {
                unsigned long long bits = constants->GetConstantDouble(index)->value;
                return (bits & 0x8000000000000000ull) != 0 && bits != 0xFFF0000000000000ull ? wxT('-') : 0;
            }
            default:
                return 0;
            }
        }
        default:
            return 0;
        }
    }
    return 0;
}

bool ByteCodeSourceWriterVisitor::NeedsSignParentheses(UnaryOperatorInstruction* unary)
{
    wxChar sign = LeadingSign(unary->value);
    const wxString& text = unary->operator_;
    return sign != 0 && !text.empty() && sign == static_cast<wxChar>(text[text.length() - 1]);
}

// -x, with parentheses around an operand that starts with the operator's
// own sign: -(-x) and -(--x) must not read as --x and ---x.
unsigned short ByteCodeSourceWriterVisitor::WriteUnaryOperator(Instruction* instruction)
{
    UnaryOperatorInstruction* unary = As<UnaryOperatorInstruction>(instruction);
    printer->Print(instruction->lineNumber, unary->operator_);
    Instruction* value = unary->value;
    if (NeedsSignParentheses(unary)) {
        printer->Print(value->lineNumber, StringConstants::OPEN_PARENTHESIS);
        unsigned short line = Visit(value);
        printer->Print(line, StringConstants::CLOSE_PARENTHESIS);
        return line;
    }
    return WriteWithParentheses(unary, value);
}

unsigned short ByteCodeSourceWriterVisitor::WriteBitwiseOperand(Instruction* operand)
{
    if (operand == nullptr)
        return 0;
    if (WriteBitwiseConstant(operand))
        return operand->lineNumber;
    return Visit(operand);
}

bool ByteCodeSourceWriterVisitor::WriteBitwiseConstant(Instruction* operand)
{
    unsigned short line = operand->lineNumber;
    if (IsIntConstant(operand->opcode)) {
        IConst* constant = As<IConst>(operand);
        if (constant->GetReturnedSignature(constants, localVariables) == StringConstants::SIGNATURE_Z) {
            printer->PrintKeyword(line, constant->value != 0 ? StringConstants::KEYWORD_TRUE
                                                             : StringConstants::KEYWORD_FALSE);
        } else {
            printer->PrintNumericConstant(
                line, wxString::Format(wxT("0x%X"), static_cast<unsigned int>(constant->value)));
        }
        return true;
    }
    if (operand->opcode == Opcodes::LDC || operand->opcode == Opcodes::LDC2_W) {
        ConstantPool& pool = Pool(constants);
        unsigned int index = As<IndexInstruction>(operand)->index;
        if (pool.GetTag(index) != Constant::TAG_CLASS) {
            SourceWriter::WriteConstantValueInHex(printer, line, classFile, pool.GetConstantValue(index));
            return true;
        }
    }
    return false;
}

unsigned short ByteCodeSourceWriterVisitor::WriteBinaryOperator(Instruction* instruction)
{
    BinaryOperatorInstruction* binary = As<BinaryOperatorInstruction>(instruction);
    unsigned char priority = binary->GetPriority();
    const wxString& text = binary->operator_;
    bool bitwise = text == StringConstants::AMPERSAND || text == StringConstants::CARET
                   || text == StringConstants::VERTICAL_BAR;
    Instruction* left = binary->value1;
    Instruction* right = binary->value2;

    // The left operand in parentheses when it binds looser than the
    // operator; the right one also when it binds the same, so that a - (b - c)
    // keeps its grouping.
    unsigned short line;
    bool leftParentheses = left != nullptr && left->GetPriority() > priority;
    if (leftParentheses)
        printer->Print(left->lineNumber, StringConstants::OPEN_PARENTHESIS);
    line = bitwise ? WriteBitwiseOperand(left) : Visit(left);
    if (leftParentheses)
        printer->Print(line, StringConstants::CLOSE_PARENTHESIS);

    printer->Print(line, StringConstants::SPACE);
    printer->Print(line, text);
    printer->Print(line, StringConstants::SPACE);

    bool rightParentheses = right != nullptr && right->GetPriority() >= priority;
    if (rightParentheses)
        printer->Print(right->lineNumber, StringConstants::OPEN_PARENTHESIS);
    line = bitwise ? WriteBitwiseOperand(right) : Visit(right);
    if (rightParentheses)
        printer->Print(line, StringConstants::CLOSE_PARENTHESIS);
    return line;
}

unsigned short ByteCodeSourceWriterVisitor::WriteAssignment(Instruction* instruction)
{
    AssignmentInstruction* assignment = As<AssignmentInstruction>(instruction);
    Instruction* target = assignment->value1;
    unsigned short line = target != nullptr ? target->lineNumber : instruction->lineNumber;
    if (target == nullptr) {
        line = 0;
    } else if (IsStore(target->opcode)) {
        // A variable that cannot be named shows as "???", like its loads.
        StoreInstruction* store = As<StoreInstruction>(target);
        WriteLocalVariableName(line, FindLocalVariable(store->index, store->offset));
    } else if (target->opcode == Opcodes::PUTSTATIC) {
        WriteStaticField(line, As<PutStatic>(target)->index, true);
    } else if (target->opcode == Opcodes::PUTFIELD) {
        PutField* put = As<PutField>(target);
        line = WriteFieldReceiver(put->objectref, line, put->index, true);
        WriteFieldName(line, put->index, false);
    } else if (target->opcode == Opcodes::AASTORE || target->opcode == Opcodes::ARRAYSTORE) {
        line = WriteArrayAccess(target);
    } else {
        line = Visit(target);
    }
    printer->Print(line, StringConstants::SPACE);
    printer->Print(line, assignment->operator_);
    printer->Print(line, StringConstants::SPACE);
    return WriteWithParentheses(assignment, Unwidened(assignment->value2));
}

// Whether a condition is written as a conditional expression: one itself, a
// joined condition of one member that is one, or the test of one's value
// ((p ? q : r) ? a : b must keep its parentheses).
static bool HoldsConditional(Instruction* test)
{
    // Bounded by the depth of a tree, so that no conditional goes unseen.
    for (unsigned int depth = 0; test != nullptr && depth < DepthLimit::MAX_TREE_DEPTH; depth++) {
        switch (test->opcode) {
        case Opcodes::TERNARYOPERATOR:
            return true;
        case Opcodes::COMPLEXCONDITIONALBRANCH: {
            ComplexConditionalBranchInstruction* condition = As<ComplexConditionalBranchInstruction>(test);
            if (condition->branches.count != 1)
                return false;
            test = condition->branches.items[0];
            break;
        }
        case Opcodes::IF:
            test = As<IfInstruction>(test)->value;
            break;
        default:
            return false;
        }
    }
    return false;
}

unsigned short ByteCodeSourceWriterVisitor::WriteTernaryOperator(Instruction* instruction)
{
    TernaryOperator* ternary = As<TernaryOperator>(instruction);
    // A test that is itself a conditional expression or an assignment needs
    // parentheses: bare, it would take the whole expression apart.
    Instruction* test = ternary->test;
    unsigned short line;
    if (test != nullptr && (HoldsConditional(test) || test->GetPriority() > Priority::TERNARY))
        line = WriteWithPriority(0, test);
    else
        line = Visit(test);
    printer->Print(line, wxT(" ? "));
    // Two int literals make a conditional of type int, which a byte or
    // short target takes only when the test is constant too: the first
    // literal keeps the target's type with a cast, and the second, a
    // constant that fits, follows it.
    //   byte b = t ? 1 : -1;  ->  byte b = t ? (byte)1 : -1;
    const wxString* narrow = nullptr;
    if (ternary->value1 != nullptr && ternary->value2 != nullptr &&
        SignatureRules::IsIntConstant(ternary->value1->opcode) &&
        SignatureRules::IsIntConstant(ternary->value2->opcode)) {
        const wxString& first = As<IConst>(ternary->value1)->signature;
        if ((first == StringConstants::SIGNATURE_B || first == StringConstants::SIGNATURE_S) &&
            As<IConst>(ternary->value2)->signature == first)
            narrow = &first;
    }
    if (narrow != nullptr) {
        printer->Print(line, *narrow == StringConstants::SIGNATURE_B ? wxT("(byte)") : wxT("(short)"));
        line = Visit(ternary->value1);
    } else {
        line = WriteWithParentheses(ternary, ternary->value1);
    }
    printer->Print(line, wxT(" : "));
    return WriteWithParentheses(ternary, ternary->value2);
}

unsigned short ByteCodeSourceWriterVisitor::WriteDup(Instruction* instruction)
{
    unsigned short line = instruction->lineNumber;
    if (instruction->opcode == Opcodes::DUPLOAD) {
        DupStore* store = As<DupLoad>(instruction)->dupStore;
        if (store == nullptr)
            throw new Exception(wxT("DupLoad without DupStore"));
        int valueOffset = store->objectref != nullptr ? store->objectref->offset : 0;
        WriteError(line, wxString::Format(wxT("tmp%u_%u"), static_cast<unsigned int>(store->offset),
                                          static_cast<unsigned int>(valueOffset)));
        return line;
    }
    DupStore* store = As<DupStore>(instruction);
    WriteDupStoreName(store);
    return WriteWithParentheses(store, store->objectref);
}

void ByteCodeSourceWriterVisitor::WriteDupStoreName(DupStore* store)
{
    int valueOffset = store->objectref != nullptr ? store->objectref->offset : 0;
    WriteError(store->lineNumber, wxString::Format(wxT("tmp%u_%u = "), static_cast<unsigned int>(store->offset),
                                                   static_cast<unsigned int>(valueOffset)));
}

unsigned short ByteCodeSourceWriterVisitor::WriteAssert(Instruction* instruction)
{
    AssertInstruction* node = As<AssertInstruction>(instruction);
    unsigned short line = instruction->lineNumber;
    printer->PrintKeyword(line, StringConstants::KEYWORD_ASSERT);
    printer->Print(line, StringConstants::SPACE);
    line = WriteWithParentheses(node, node->test);
    if (node->msg != nullptr) {
        printer->Print(line, wxT(" : "));
        line = WriteWithParentheses(node, node->msg);
    }
    return line;
}

// ---- Field accesses ----

// A class declares a field of that name, whatever its type: a field hides
// every field of the same name above it. Synthetic fields are not written,
// so they hide nothing in the text.
static bool DeclaresFieldNamed(const ClassFile* declaring, const wxString& name)
{
    const ConstantPool& pool = declaring->constants;
    for (unsigned int i = declaring->fields.size; i-- > 0;) {
        const Field* field = declaring->fields.items[i];
        if (field == nullptr || (field->accessFlags & Base::ACC_SYNTHETIC) != 0
            || !pool.HasConstant(field->nameIndex, Constant::TAG_UTF8))
            continue;
        if (pool.GetConstantUtf8(field->nameIndex) == name)
            return true;
    }
    return false;
}


bool ByteCodeSourceWriterVisitor::HasLocalNamed(const wxString& name) const
{
    return localVariables != nullptr && constants != nullptr && localVariables->ContainsName(*constants, name);
}

// getfield/putfield on "this" of a field named by a super class O:
//   nothing between the current class and O declares the name -> name
//   only the current class does, and the lookup from its super class
//   reaches O without another declaration                      -> super.name
//   a class above the current one hides it, or the chain to O
//   leaves the classes of the request                          -> ((O)this).name
ByteCodeSourceWriterVisitor::FieldQualifier ByteCodeSourceWriterVisitor::QualifierOnThis(const wxString& owner,
                                                                                        const wxString& name)
{
    if (owner == classFile->thisClassName)
        return FieldQualifier::PLAIN;
    bool hiddenHere = DeclaresFieldNamed(classFile, name);
    ClassFile* current = classFile;
    for (unsigned int i = 0; i < Limits::WRITER_CLASS_CHAIN; i++) {
        const wxString& super = current->superClassName;
        if (super == owner)
            return hiddenHere ? FieldQualifier::SUPER : FieldQualifier::PLAIN;
        current = super.empty() ? nullptr : classFile->FindInRequest(super);
        if (current == nullptr)
            return FieldQualifier::CAST;
        if (DeclaresFieldNamed(current, name))
            return FieldQualifier::CAST;
        if (current == classFile)
            return FieldQualifier::CAST; // a cycle of super classes
    }
    return FieldQualifier::CAST;
}

// Whether a class's interfaces may give it a constant of that name: an
// interface outside the request, or one that extends others, may; one of
// the request declares its own.
static bool MayInheritConstantNamed(ClassFile* current, ClassFile* request, const wxString& name)
{
    for (unsigned int i = 0; i < current->interfaces.size; i++) {
        ClassFile* declared = request->FindInRequest(current->constants.GetConstantClassName(current->interfaces.items[i]));
        if (declared == nullptr || declared->interfaces.size > 0 || DeclaresFieldNamed(declared, name))
            return true;
    }
    return false;
}

// Whether a class declares, or may inherit, a field of that name. A class
// whose interfaces may give it the name (their constants), or whose super
// chain leaves the request before reaching Object, may inherit a field of
// any name.
static bool MayHaveFieldNamed(ClassFile* start, ClassFile* request, const wxString& name)
{
    ClassFile* current = start;
    for (unsigned int i = 0; i < Limits::WRITER_CLASS_CHAIN; i++) {
        if (DeclaresFieldNamed(current, name) || MayInheritConstantNamed(current, request, name))
            return true;
        const wxString& super = current->superClassName;
        if (super.empty() || super == StringConstants::JAVA_LANG_OBJECT)
            return false;
        current = request->FindInRequest(super);
        if (current == nullptr)
            return true;
    }
    return true;
}

// Whether the field name, looked up from the class, finds the field that
// `owner` declares: the class itself, or a super class in the request
// reached with no declaration of the name on the way.
static bool NamesOwnField(ClassFile* start, const wxString& owner, const wxString& name)
{
    ClassFile* current = start;
    for (unsigned int i = 0; current != nullptr && i < Limits::WRITER_CLASS_CHAIN; i++) {
        if (current->thisClassName == owner)
            return true;
        if (DeclaresFieldNamed(current, name) || current->superClassName.empty())
            return false;
        current = start->FindInRequest(current->superClassName);
    }
    return false;
}

// An enclosing instance's field written by its bare name would mean a
// nearer field or variable: a field that the current class, or a class
// enclosing it inside the target, declares or may inherit, or a local
// variable of the method that holds a local or anonymous class (whose
// variables are not known here).
bool ByteCodeSourceWriterVisitor::IsFieldShadowed(GetStatic* outerThis, const wxString& name)
{
    const wxString& target = ResolveField(constants, outerThis->index).owner;
    ClassFile* enclosing = classFile;
    for (unsigned int i = 0; enclosing != nullptr && i < Limits::WRITER_CLASS_CHAIN; i++) {
        if (enclosing->thisClassName == target)
            return false;
        if (enclosing->IsAnonymous() || MayHaveFieldNamed(enclosing, classFile, name))
            return true;
        enclosing = enclosing->outerClass;
    }
    return false;
}

bool ByteCodeSourceWriterVisitor::IsMethodShadowed(GetStatic* outerThis, unsigned int nameIndex,
                                                   unsigned int descriptorIndex)
{
    if (classFile->GetMethod(nameIndex, descriptorIndex) != nullptr)
        return true;
    ConstantPool& pool = Pool(constants);
    const wxString& name = pool.GetConstantUtf8(nameIndex);
    const wxString& descriptor = pool.GetConstantUtf8(descriptorIndex);
    const wxString& target = ResolveField(constants, outerThis->index).owner;
    ClassFile* enclosing = classFile->outerClass;
    for (unsigned int i = 0; enclosing != nullptr && i < Limits::WRITER_CLASS_CHAIN; i++) {
        if (enclosing->thisClassName == target)
            return false;
        if (enclosing->GetMethod(name, descriptor) != nullptr)
            return true;
        enclosing = enclosing->outerClass;
    }
    return false;
}

namespace {

// The member methods (besides java.lang.Object's) of library types that
// anonymous and local classes commonly extend or implement, declared or
// inherited, as the library has them up to its newest release: a class
// below one of them has a method of another name only if the request
// declares it.
struct KnownLibraryType {
    const wxChar* internalName;
    const wxChar* methods;
};

const KnownLibraryType kKnownLibraryTypes[] = {
    {wxT("java/lang/Iterable"),
     wxT("forEach iterator spliterator")},
    {wxT("java/lang/Runnable"),
     wxT("run")},
    {wxT("java/lang/ThreadLocal"),
     wxT("get initialValue remove set withInitial")},
    {wxT("java/lang/reflect/InvocationHandler"),
     wxT("invoke")},
    {wxT("java/security/PrivilegedAction"),
     wxT("run")},
    {wxT("java/security/PrivilegedExceptionAction"),
     wxT("run")},
    {wxT("java/util/AbstractCollection"),
     wxT("add addAll clear contains containsAll forEach isEmpty iterator parallelStream remove removeAll removeIf retainAll size spliterator stream toArray")},
    {wxT("java/util/AbstractList"),
     wxT("add addAll addFirst addLast clear contains containsAll forEach get getFirst getLast indexOf isEmpty iterator lastIndexOf listIterator parallelStream remove removeAll removeFirst removeIf removeLast removeRange replaceAll retainAll reversed set size sort spliterator stream subList toArray")},
    {wxT("java/util/AbstractMap"),
     wxT("clear compute computeIfAbsent computeIfPresent containsKey containsValue entrySet forEach get getOrDefault isEmpty keySet merge put putAll putIfAbsent remove replace replaceAll size values")},
    {wxT("java/util/AbstractQueue"),
     wxT("add addAll clear contains containsAll element forEach isEmpty iterator offer parallelStream peek poll remove removeAll removeIf retainAll size spliterator stream toArray")},
    {wxT("java/util/AbstractSequentialList"),
     wxT("add addAll addFirst addLast clear contains containsAll forEach get getFirst getLast indexOf isEmpty iterator lastIndexOf listIterator parallelStream remove removeAll removeFirst removeIf removeLast removeRange replaceAll retainAll reversed set size sort spliterator stream subList toArray")},
    {wxT("java/util/AbstractSet"),
     wxT("add addAll clear contains containsAll forEach isEmpty iterator parallelStream remove removeAll removeIf retainAll size spliterator stream toArray")},
    {wxT("java/util/Collection"),
     wxT("add addAll clear contains containsAll forEach isEmpty iterator parallelStream remove removeAll removeIf retainAll size spliterator stream toArray")},
    {wxT("java/util/Comparator"),
     wxT("compare reversed thenComparing thenComparingDouble thenComparingInt thenComparingLong")},
    {wxT("java/util/Enumeration"),
     wxT("asIterator hasMoreElements nextElement")},
    {wxT("java/util/Iterator"),
     wxT("forEachRemaining hasNext next remove")},
    {wxT("java/util/List"),
     wxT("add addAll addFirst addLast clear contains containsAll forEach get getFirst getLast indexOf isEmpty iterator lastIndexOf listIterator parallelStream remove removeAll removeFirst removeIf removeLast replaceAll retainAll reversed set size sort spliterator stream subList toArray")},
    {wxT("java/util/ListIterator"),
     wxT("add forEachRemaining hasNext hasPrevious next nextIndex previous previousIndex remove set")},
    {wxT("java/util/Map"),
     wxT("clear compute computeIfAbsent computeIfPresent containsKey containsValue entrySet forEach get getOrDefault isEmpty keySet merge put putAll putIfAbsent remove replace replaceAll size values")},
    {wxT("java/util/Map$Entry"),
     wxT("getKey getValue setValue")},
    {wxT("java/util/Set"),
     wxT("add addAll clear contains containsAll forEach isEmpty iterator parallelStream remove removeAll removeIf retainAll size spliterator stream toArray")},
    {wxT("java/util/TimerTask"),
     wxT("cancel run scheduledExecutionTime")},
    {wxT("java/util/concurrent/Callable"),
     wxT("call")},
    {wxT("java/util/function/Consumer"),
     wxT("accept andThen")},
    {wxT("java/util/function/Function"),
     wxT("andThen apply compose")},
    {wxT("java/util/function/Predicate"),
     wxT("and negate or test")},
    {wxT("java/util/function/Supplier"),
     wxT("get")},
};

bool ListsMethod(const KnownLibraryType& type, const wxString& name)
{
    wxString methods = type.methods;
    size_t start = 0;
    while (start <= methods.length()) {
        size_t end = methods.find(wxT(' '), start);
        if (end == wxString::npos)
            end = methods.length();
        if (methods.compare(start, end - start, name) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Whether the class may have a method of the name, declared or inherited.
// Only the classes of the request, java.lang.Object and the library types
// listed above are known; any other super type may have one.
bool MayHaveMethodNamed(ClassFile* classFile, ClassFile* start, const wxString& name)
{
    static const wxChar* const objectMethods[] = {wxT("clone"),  wxT("equals"), wxT("finalize"),  wxT("getClass"),
                                                  wxT("hashCode"), wxT("notify"), wxT("notifyAll"), wxT("toString"),
                                                  wxT("wait")};
    for (const wxChar* method : objectMethods) {
        if (name == method)
            return true;
    }
    List<ClassFile*> pending(8);
    pending.Add(start);
    for (unsigned int steps = 0; pending.count > 0; steps++) {
        if (steps >= Limits::WRITER_CLASS_CHAIN)
            return true;
        ClassFile* current = pending.Remove(pending.count - 1);
        ConstantPool& pool = current->constants;
        for (unsigned int m = 0; m < current->methods.size; m++) {
            Method* method = current->methods.items[m];
            if (method != nullptr && pool.GetConstantUtf8(method->nameIndex) == name)
                return true;
        }
        wxArrayString supers;
        if (!current->superClassName.empty() && current->superClassName != StringConstants::JAVA_LANG_OBJECT)
            supers.Add(current->superClassName);
        for (unsigned int i = 0; i < current->interfaces.size; i++)
            supers.Add(pool.GetConstantClassName(current->interfaces.items[i]));
        for (const wxString& super : supers) {
            const KnownLibraryType* listed = nullptr;
            for (const KnownLibraryType& candidate : kKnownLibraryTypes) {
                if (super == candidate.internalName)
                    listed = &candidate;
            }
            if (listed != nullptr) {
                if (ListsMethod(*listed, name))
                    return true;
                continue;
            }
            ClassFile* known = classFile->FindInRequest(super);
            if (known == nullptr)
                return true;
            pending.Add(known);
        }
    }
    return false;
}

} // namespace

bool ByteCodeSourceWriterVisitor::IsUnnamedOuterThis(Instruction* outerThis)
{
    ClassFile* target = classFile->FindInRequest(ResolveField(constants, As<GetStatic>(outerThis)->index).owner);
    return target != nullptr && target->IsAnonymous() && target->localDeclarationBefore == nullptr;
}

// The bare name of a field of an enclosing anonymous instance, written in
// this class, means that field when nothing nearer has the name: no field
// of this class or of a class between it and the anonymous one (nor of
// their super classes in the request), and no local variable of this
// method or of a method, between here and the anonymous class, that holds
// the creation of a class on the way. Those methods are known only while
// their visitors are writing around this one; a local or anonymous class
// written on its own cannot tell.
bool ByteCodeSourceWriterVisitor::IsUnnamedOuterFieldHidden(GetStatic* outerThis, const wxString& name)
{
    const wxString& target = ResolveField(constants, outerThis->index).owner;
    if (HasLocalNamed(name))
        return true;
    ClassFile* current = classFile;
    for (unsigned int i = 0; current->thisClassName != target; i++) {
        if (i >= Limits::WRITER_CLASS_CHAIN || current->outerClass == nullptr)
            return true;
        unsigned int steps = 0;
        for (ClassFile* c = current; c != nullptr && c != current->outerClass; ) {
            if (DeclaresFieldNamed(c, name))
                return true;
            const wxString& super = c->superClassName;
            c = super.empty() || super == StringConstants::JAVA_LANG_OBJECT ? nullptr : classFile->FindInRequest(super);
            // A cycle of super classes (through this class or above it) or
            // a chain too long to follow: nothing can be told.
            if (c == current || ++steps >= Limits::WRITER_CLASS_CHAIN)
                return true;
        }
        ClassFile* outer = current->outerClass;
        if (current->IsAnonymous()) {
            // Created in a method of the outer class: every visitor of that
            // class writing around this one holds it.
            bool written = false;
            for (ByteCodeSourceWriterVisitor* v = enclosingVisitor; v != nullptr; v = v->enclosingVisitor) {
                if (v->classFile != outer)
                    continue;
                written = true;
                if (v->HasLocalNamed(name))
                    return true;
            }
            if (!written)
                return true;
        }
        current = outer;
    }
    return false;
}

bool ByteCodeSourceWriterVisitor::ReachesOuterMethod(GetStatic* outerThis, const wxString& name)
{
    const wxString& target = ResolveField(constants, outerThis->index).owner;
    ClassFile* current = classFile;
    for (unsigned int i = 0; current != nullptr && i < Limits::WRITER_CLASS_CHAIN; i++) {
        if (current->thisClassName == target)
            return true;
        if (MayHaveMethodNamed(classFile, current, name))
            return false;
        current = current->outerClass;
    }
    return false;
}

// Whether the receiver is written with the static type of that class, so
// that the field's name is looked up from the class the reference names. A
// parameterised type of the class counts as the class; a created object has
// the type of the class whose constructor it calls.
bool ByteCodeSourceWriterVisitor::IsReceiverOfType(Instruction* receiver, const wxString& owner)
{
    if (receiver->opcode == Opcodes::INVOKENEW)
        return ResolveMethod(constants, As<InvokeNew>(receiver)->index).owner == owner;
    wxString signature = receiver->GetReturnedSignature(constants, localVariables);
    wxString type = wxT("L") + owner;
    if (!signature.StartsWith(type) || signature.length() == type.length())
        return false;
    wxChar next = signature[type.length()];
    return (next == wxT(';') && signature.length() == type.length() + 1) || next == wxT('<');
}

unsigned short ByteCodeSourceWriterVisitor::WriteCastReceiver(Instruction* receiver, unsigned short line,
                                                              const wxString& owner)
{
    printer->Print(line, StringConstants::OPEN_PARENTHESIS);
    printer->Print(line, StringConstants::OPEN_PARENTHESIS);
    WriteClassType(line, owner);
    printer->Print(line, StringConstants::CLOSE_PARENTHESIS);
    unsigned short last = WriteWithPriority(Priority::UNARY, receiver);
    printer->Print(last, StringConstants::CLOSE_PARENTHESIS);
    printer->Print(last, StringConstants::DOT);
    return last;
}

// The qualifier of an instance field: the receiver, "super." or a cast of
// the receiver to the class the field reference names, chosen so that the
// name, looked up from the receiver's written type, finds the field the
// bytecode reads. A receiver that needs no qualifier is left out unless
// `always`, the preference or a local variable of the field's name asks
// for it.
unsigned short ByteCodeSourceWriterVisitor::WriteFieldReceiver(Instruction* receiver, unsigned short line,
                                                               unsigned int fieldIndex, bool always)
{
    if (receiver == nullptr)
        return line;
    MemberReference field = ResolveField(constants, fieldIndex);
    bool optional;
    if (IsThisLoad(receiver)) {
        FieldQualifier qualifier = QualifierOnThis(field.owner, field.name);
        if (qualifier == FieldQualifier::SUPER) {
            printer->PrintKeyword(receiver->lineNumber, StringConstants::KEYWORD_SUPER);
            printer->Print(receiver->lineNumber, StringConstants::DOT);
            return line;
        }
        if (qualifier == FieldQualifier::CAST)
            return WriteCastReceiver(receiver, line, field.owner);
        optional = true;
    } else if (receiver->opcode == Opcodes::OUTERCLASSTHIS && IsUnnamedOuterThis(receiver)) {
        // An anonymous class has no name to qualify this with: only the
        // bare name reaches its field, where nothing nearer hides it; else
        // the method cannot be written.
        GetStatic* outerThis = As<GetStatic>(receiver);
        if (!NamesOwnField(classFile->FindInRequest(ResolveField(constants, outerThis->index).owner), field.owner,
                           field.name) ||
            IsUnnamedOuterFieldHidden(outerThis, field.name))
            throw new Exception(wxT("field of an enclosing anonymous instance hidden at its use"));
        return line;
    } else if (receiver->opcode == Opcodes::OUTERCLASSTHIS) {
        GetStatic* outerThis = As<GetStatic>(receiver);
        if (ResolveField(constants, outerThis->index).owner != field.owner)
            return WriteCastReceiver(receiver, line, field.owner);
        optional = !IsFieldShadowed(outerThis, field.name);
    } else {
        if (!IsReceiverOfType(receiver, field.owner))
            return WriteCastReceiver(receiver, line, field.owner);
        optional = false;
    }
    bool prefix = preferences != nullptr && preferences->writeThisPrefix;
    if (optional && !always && !prefix && !HasLocalNamed(field.name))
        return line;
    // The receiver binds as tightly as a field access (priority 0).
    unsigned short last = WriteWithPriority(0, receiver);
    printer->Print(last, StringConstants::DOT);
    return last;
}

// The writers below recurse into their children, so the texts they build
// are made in helpers that return before the recursion: the frames that
// stay on the stack once per level of the tree hold no text.

// The name a captured-variable field shows: its own, or the name of the
// field of the creating class it was filled from; null when none is known.
static const wxString* CapturedVariableName(ClassFile* owner, Field* field)
{
    for (unsigned int i = 0; owner != nullptr && field != nullptr && i < Limits::WRITER_CLASS_CHAIN; i++) {
        if (field->capturedVariableNameIndex > 0) {
            unsigned int index = static_cast<unsigned int>(field->capturedVariableNameIndex);
            if (!owner->constants.HasConstant(index, Constant::TAG_UTF8))
                return nullptr;
            return &owner->constants.GetConstantUtf8(index);
        }
        owner = field->capturedFromClass;
        field = field->capturedFrom;
    }
    return nullptr;
}

bool ByteCodeSourceWriterVisitor::WriteCapturedVariable(Instruction* receiver, unsigned short line,
                                                        unsigned int fieldIndex)
{
    MemberReference field = ResolveField(constants, fieldIndex);
    if (field.owner == classFile->thisClassName) {
        // A field that carries a captured local variable of the enclosing
        // method shows as that variable.
        const wxString* name =
            CapturedVariableName(classFile, classFile->GetField(field.nameIndex, field.descriptorIndex));
        if (name == nullptr)
            return false;
        printer->Print(line, SourceWriter::GetFieldDisplayName(*name));
        return true;
    }
    // An enclosing anonymous or local class's captured variable, read
    // through its outer instance (Outer$1.this.val$s): the variable is in
    // scope here too, unless a nearer field or a local of its name hides it.
    if (receiver == nullptr || receiver->opcode != Opcodes::OUTERCLASSTHIS ||
        ResolveField(constants, As<GetStatic>(receiver)->index).owner != field.owner)
        return false;
    ClassFile* owner = classFile;
    for (unsigned int i = 0;
         owner != nullptr && owner->thisClassName != field.owner && i < Limits::WRITER_CLASS_CHAIN; i++)
        owner = owner->outerClass;
    if (owner == nullptr || owner->thisClassName != field.owner)
        return false;
    const wxString* name = CapturedVariableName(owner, owner->GetField(field.name, field.descriptor));
    if (name == nullptr || HasLocalNamed(*name))
        return false;
    // The variable's own source name (the field is val$ and that name) was
    // read by its simple name here in the source, so no field that the
    // classes in between declare or inherit hides it, even from super types
    // outside the request; another name may be hidden by one of those.
    bool sourceName = field.name == wxT("val$") + *name;
    for (ClassFile* c = classFile; c != owner && c != nullptr; c = c->outerClass)
        if (sourceName ? DeclaresFieldNamed(c, *name) : MayHaveFieldNamed(c, classFile, *name))
            return false;
    printer->Print(line, SourceWriter::GetFieldDisplayName(*name));
    return true;
}

void ByteCodeSourceWriterVisitor::WriteFieldName(unsigned short line, unsigned int fieldIndex, bool isStatic)
{
    MemberReference field = ResolveField(constants, fieldIndex);
    wxString name = SourceWriter::GetFieldDisplayName(field.name);
    if (isStatic)
        printer->PrintStaticFieldReference(line, field.owner, name, field.descriptor, classFile->thisClassName);
    else
        printer->PrintFieldReference(line, field.owner, name, field.descriptor, classFile->thisClassName);
}

void ByteCodeSourceWriterVisitor::WriteStaticField(unsigned short line, unsigned int fieldIndex, bool qualifyAlways)
{
    MemberReference field = ResolveField(constants, fieldIndex);
    // A local variable or parameter of the field's name hides the field:
    // only its class names it then.
    if (qualifyAlways || HasLocalNamed(field.name)) {
        SignatureWriter::WriteSignature(printer, line, references, classFile, wxT("L") + field.owner + wxT(";"));
        printer->Print(line, StringConstants::DOT);
    } else {
        WriteStaticQualifier(line, field.classIndex, field.owner);
    }
    WriteFieldName(line, fieldIndex, true);
}

ByteCodeSourceWriterVisitor::MemberKey ByteCodeSourceWriterVisitor::MethodKeyOf(unsigned int methodIndex)
{
    ConstantPool& pool = Pool(constants);
    ConstantMethodref* method = pool.GetConstantMethodref(methodIndex);
    ConstantNameAndType* nameAndType = pool.GetConstantNameAndType(method->nameAndTypeIndex);
    return MemberKey{method->classIndex, nameAndType->nameIndex, nameAndType->descriptorIndex};
}

unsigned short ByteCodeSourceWriterVisitor::WriteGetField(Instruction* instruction)
{
    GetField* get = As<GetField>(instruction);
    unsigned short line = instruction->lineNumber;
    if (WriteCapturedVariable(get->objectref, line, get->index))
        return line;
    line = WriteFieldReceiver(get->objectref, line, get->index, false);
    WriteFieldName(line, get->index, false);
    return line;
}

unsigned short ByteCodeSourceWriterVisitor::WritePutField(Instruction* instruction)
{
    PutField* put = As<PutField>(instruction);
    unsigned short line = WriteFieldReceiver(put->objectref, instruction->lineNumber, put->index, false);
    WriteFieldName(line, put->index, false);
    printer->Print(line, wxT(" = "));
    return WriteWithParentheses(put, Unwidened(put->valueref));
}

unsigned short ByteCodeSourceWriterVisitor::WriteGetStatic(Instruction* instruction)
{
    WriteStaticField(instruction->lineNumber, As<GetStatic>(instruction)->index, false);
    return instruction->lineNumber;
}

unsigned short ByteCodeSourceWriterVisitor::WritePutStatic(Instruction* instruction)
{
    PutStatic* put = As<PutStatic>(instruction);
    unsigned short line = instruction->lineNumber;
    WriteStaticField(line, put->index, false);
    printer->Print(line, wxT(" = "));
    return Visit(Unwidened(put->valueref));
}

unsigned short ByteCodeSourceWriterVisitor::WriteOuterClassThis(Instruction* instruction)
{
    GetStatic* outer = As<GetStatic>(instruction);
    unsigned short line = instruction->lineNumber;
    // An anonymous class has no name to qualify this with: a use of its
    // instance that is not written by a bare member name cannot be written.
    if (IsUnnamedOuterThis(instruction))
        throw new Exception(wxT("enclosing anonymous instance"));
    MemberReference field = ResolveField(constants, outer->index);
    WriteStaticQualifier(line, field.classIndex, field.owner);
    printer->PrintKeyword(line, field.name);
    return line;
}

// ---- Method calls ----

unsigned short ByteCodeSourceWriterVisitor::WriteArguments(unsigned short line, unsigned int first, unsigned int end,
                                                           PtrList<Instruction>& arguments)
{
    if (end > arguments.count)
        ThrowIndexOutOfBounds();
    printer->Print(line, StringConstants::OPEN_PARENTHESIS);
    for (unsigned int i = first; i < end; i++) {
        if (i > first)
            printer->Print(line, wxT(", "));
        line = Visit(arguments.items[i]);
    }
    printer->Print(line, StringConstants::CLOSE_PARENTHESIS);
    return line;
}

wxString ByteCodeSourceWriterVisitor::TypeArgumentsOf(InvokeInstruction* invoke)
{
    if (invoke->typeArgumentsIndex == 0 || !Pool(constants).HasConstant(invoke->typeArgumentsIndex, Constant::TAG_UTF8))
        return wxString();
    return Pool(constants).GetConstantUtf8(invoke->typeArgumentsIndex);
}

void ByteCodeSourceWriterVisitor::WriteMethodName(unsigned short line, unsigned int methodIndex, bool isStatic,
                                                 const wxString& typeArguments)
{
    MemberReference method = ResolveMethod(constants, methodIndex);
    if (!typeArguments.empty()) {
        // Owner.<A, B>m(...): a call with type arguments needs its qualifier.
        if (isStatic) {
            WriteClassType(line, method.owner);
            printer->Print(line, StringConstants::DOT);
        }
        printer->Print(line, wxT("<"));
        unsigned int length = static_cast<unsigned int>(typeArguments.length());
        for (unsigned int p = 0; p < length;) {
            if (p > 0)
                printer->Print(line, wxT(", "));
            unsigned int next = SignatureWriter::WriteSignature(printer, line, references, classFile, typeArguments,
                                                                length, p);
            if (next <= p)
                throw new Exception(wxT("malformed type arguments"));
            p = next;
        }
        printer->Print(line, wxT(">"));
    }
    // The declaration of such a method carries the same prefix.
    if (IsKeyword(method.name))
        printer->Print(line, StringConstants::METHOD_NAME_PREFIX);
    if (isStatic) {
        if (typeArguments.empty())
            WriteStaticQualifier(line, method.classIndex, method.owner);
        printer->PrintStaticMethodReference(line, method.owner, method.name, method.descriptor,
                                            classFile->thisClassName);
    } else {
        printer->PrintMethodReference(line, method.owner, method.name, method.descriptor, classFile->thisClassName);
    }
}

unsigned short ByteCodeSourceWriterVisitor::WriteInvokeVirtual(Instruction* instruction)
{
    InvokeNoStaticInstruction* invoke = As<InvokeNoStaticInstruction>(instruction);
    unsigned short line = instruction->lineNumber;
    MemberKey key = MethodKeyOf(invoke->index);
    Instruction* receiver = invoke->objectref;
    wxString typeArguments = TypeArgumentsOf(invoke);
    bool write;
    if (IsThisLoad(receiver))
        write = !typeArguments.empty(); // "this." only before type arguments
    else if (receiver != nullptr && receiver->opcode == Opcodes::OUTERCLASSTHIS && IsUnnamedOuterThis(receiver))
        // An anonymous class has no name to qualify this with: the bare
        // call where it reaches the same method, else the qualified text.
        write = !ReachesOuterMethod(As<GetStatic>(receiver), Pool(constants).GetConstantUtf8(key.nameIndex));
    else if (receiver != nullptr && receiver->opcode == Opcodes::OUTERCLASSTHIS)
        write = (preferences != nullptr && preferences->writeThisPrefix)
                || IsMethodShadowed(As<GetStatic>(receiver), key.nameIndex, key.descriptorIndex);
    else
        write = receiver != nullptr;
    if (write) {
        unsigned short last = WriteWithParentheses(invoke, receiver);
        printer->Print(last, StringConstants::DOT);
    }
    WriteMethodName(line, invoke->index, false, typeArguments);
    return WriteArguments(line, 0, invoke->args.count, invoke->args);
}

namespace {
int ListedAsStatic(ClassFile* classFile, const wxString& name);
} // namespace

// A super(...) call to an inner super class of the nest whose outer
// instance is a variable other than this class's own enclosing-instance
// parameter, or to an inner super class outside the request whose outer
// instance is no implicit one: the call is written o.super(...).

bool ByteCodeSourceWriterVisitor::TakesQualifiedSuper(InvokeInstruction* call)
{
    MemberReference method = ResolveMethod(constants, call->index);
    if (method.owner == classFile->thisClassName || method.owner != classFile->superClassName)
        return false;
    ClassFile* super = classFile->FindInRequest(method.owner);
    Instruction* outer = call->args.items[0];
    if (super == nullptr) {
        // An inner class outside the request (the outer instance is the
        // first parameter, as WriteConstructorCall skips it): what the
        // compiler's null check left is the qualifier, whatever value it
        // is; the enclosing instances that an unqualified super() passes
        // are this, Outer.this and the constructor's own outer instance.
        int dollar = method.owner.Find(wxT('$'), true);
        if (dollar <= 0 || ListedAsStatic(classFile, method.owner) != 0 ||
            FirstParameter(method.descriptor) != wxT("L") + method.owner.Left(dollar) + wxT(";") || outer == nullptr ||
            IsThisLoad(outer) || outer->opcode == Opcodes::OUTERCLASSTHIS)
            return false;
        if (outer->opcode != Opcodes::ALOAD)
            return outer->opcode != Opcodes::GETFIELD || !IsThisLoad(As<GetField>(outer)->objectref);
    } else {
        if (super->outerClass == nullptr || (super->accessFlags & Base::ACC_STATIC) != 0 || super->IsAnonymous() ||
            FirstParameter(method.descriptor) != super->outerClass->signature)
            return false;
        // Only a variable is taken as the qualifier (what a compiler's null
        // check leaves); other values are the enclosing instances that an
        // unqualified super() passes.
        if (outer == nullptr || outer->opcode != Opcodes::ALOAD || IsThisLoad(outer))
            return false;
    }
    // Slot 1 of a constructor of a class with an enclosing instance holds
    // that instance.
    bool hasOuterParameter = classFile->outerClass != nullptr && (classFile->accessFlags & Base::ACC_STATIC) == 0 &&
                             (!classFile->IsAnonymous() || classFile->outerThisField != nullptr ||
                              classFile->localOuterParameter != 0);
    return !(hasOuterParameter && outer->opcode == Opcodes::ALOAD && As<LoadInstruction>(outer)->index == 1);
}

namespace {

// What an InnerClasses attribute of the class or of a class enclosing it
// says of the nested class `name`: 1 static, 0 an inner class, -1 not listed.
// Every class names in that attribute each nested class it refers to, with
// the flags its source gave it, also for classes outside the request.
int ListedAsStatic(ClassFile* classFile, const wxString& name)
{
    ClassFile* lister = nullptr;
    InnerClass* entry = FindListedEntry(classFile, name, Limits::WRITER_CLASS_CHAIN, lister);
    if (entry == nullptr)
        return -1;
    return (entry->innerAccessFlags & Base::ACC_STATIC) != 0 ? 1 : 0;
}

} // namespace

unsigned int ByteCodeSourceWriterVisitor::WriteConstructorCall(unsigned short line, unsigned int methodIndex)
{
    MemberReference method = ResolveMethod(constants, methodIndex);
    if (method.owner == classFile->thisClassName) {
        // this(...): an enum's constructors pass the name and ordinal, an
        // inner class's the outer instance, ahead of the written ones.
        printer->PrintKeyword(line, StringConstants::KEYWORD_THIS);
        if (classFile->localDeclarationBefore != nullptr)
            return classFile->localOuterParameter;
        if (classFile->accessFlags & Base::ACC_ENUM)
            return 2;
        if (classFile->outerClass != nullptr && (classFile->accessFlags & Base::ACC_STATIC) == 0)
            return 1;
        return 0;
    }
    // super(...): only a super class that is itself an inner class takes a
    // hidden outer instance, as the first parameter of its constructor; a
    // static nested class, or an inner class extending a top-level class,
    // passes its arguments as written.
    printer->PrintKeyword(line, StringConstants::KEYWORD_SUPER);
    // A super class of the nest says itself whether it is static.
    ClassFile* super = classFile->FindInRequest(method.owner);
    if (super != nullptr) {
        // A declared local class: its enclosing instance is implied.
        if (super->localDeclarationBefore != nullptr)
            return super->localOuterParameter;
        if (super->outerClass == nullptr || (super->accessFlags & Base::ACC_STATIC) != 0)
            return 0;
        return FirstParameter(method.descriptor) == super->outerClass->signature ? 1 : 0;
    }
    // A super class outside the request: a static nested class listed as
    // such takes no outer instance, whatever its first parameter's type.
    int dollar = method.owner.Find(wxT('$'), true);
    if (dollar > 0 && ListedAsStatic(classFile, method.owner) != 1 &&
        FirstParameter(method.descriptor) == wxT("L") + method.owner.Left(dollar) + wxT(";"))
        return 1;
    return 0;
}

// A private method of a class of the nest (this one, or one whose accessor
// call was replaced by the call itself): its invokespecial is an ordinary
// call on any receiver.
bool ByteCodeSourceWriterVisitor::IsPrivateMethodOfNest(unsigned int methodIndex)
{
    MemberReference method = ResolveMethod(constants, methodIndex);
    ClassFile* owner = classFile->FindInRequest(method.owner);
    if (owner == nullptr)
        return false;
    ConstantPool& pool = Pool(constants);
    Method* declared = owner->GetMethod(pool.GetConstantUtf8(method.nameIndex), pool.GetConstantUtf8(method.descriptorIndex));
    return declared != nullptr && (declared->accessFlags & Base::ACC_PRIVATE) != 0;
}

bool ByteCodeSourceWriterVisitor::IsPrivateMethodOfThisClass(unsigned int methodIndex)
{
    MemberReference method = ResolveMethod(constants, methodIndex);
    if (method.owner != classFile->thisClassName)
        return false;
    Method* declared = classFile->GetMethod(method.nameIndex, method.descriptorIndex);
    return declared != nullptr && (declared->accessFlags & Base::ACC_PRIVATE) != 0;
}

// invokespecial on "this" of a method named by an interface, or by one of
// the class's direct super interfaces, other than the super class: the
// call Interface.super.m() (bare "super." would call the super class's m).
bool ByteCodeSourceWriterVisitor::IsInterfaceSuperCall(unsigned int methodIndex)
{
    ConstantPool& pool = Pool(constants);
    MemberReference method = ResolveMethod(constants, methodIndex);
    if (method.owner == classFile->superClassName || method.owner == classFile->thisClassName)
        return false;
    if (pool.GetTag(methodIndex) == Constant::TAG_INTERFACE_METHODREF)
        return true;
    const ConstantPool& own = classFile->constants;
    for (unsigned int i = 0; i < classFile->interfaces.size; i++) {
        unsigned int index = classFile->interfaces.items[i];
        if (own.HasConstant(index, Constant::TAG_CLASS) && own.GetConstantClassName(index) == method.owner)
            return true;
    }
    return false;
}

unsigned short ByteCodeSourceWriterVisitor::WriteInvokeSpecial(Instruction* instruction)
{
    InvokeNoStaticInstruction* invoke = As<InvokeNoStaticInstruction>(instruction);
    unsigned short line = instruction->lineNumber;
    Instruction* receiver = invoke->objectref;
    PtrList<Instruction>& arguments = invoke->args;

    if (!IsThisLoad(receiver) && receiver != nullptr && receiver->opcode == Opcodes::OUTERCLASSTHIS &&
        MethodKeyOf(invoke->index).nameIndex != constants->initIndex && !IsPrivateMethodOfNest(invoke->index)) {
        // Outer.super.m(args): a super call on an enclosing instance, of a
        // method named by that class's direct super class.
        MemberReference outer = ResolveField(constants, As<GetStatic>(receiver)->index);
        MemberReference called = ResolveMethod(constants, invoke->index);
        ClassFile* outerClass = classFile->FindInRequest(outer.owner);
        if (outerClass == nullptr || called.owner == outer.owner || called.owner != outerClass->superClassName)
            throw new Exception(wxT("super call on an enclosing instance of another class"));
        WriteStaticQualifier(receiver->lineNumber, outer.classIndex, outer.owner);
        printer->PrintKeyword(receiver->lineNumber, StringConstants::KEYWORD_SUPER);
        printer->Print(receiver->lineNumber, StringConstants::DOT);
        WriteMethodName(line, invoke->index, false);
        return WriteArguments(line, 0, arguments.count, arguments);
    }
    if (!IsThisLoad(receiver)) {
        // A non-virtual call of another class's method on another object
        // than this has no source form (it would call the override).
        if (receiver != nullptr && MethodKeyOf(invoke->index).nameIndex != constants->initIndex &&
            !IsPrivateMethodOfNest(invoke->index))
            throw new Exception(wxT("super call on another object"));
        if (receiver != nullptr) {
            unsigned short last = WriteWithParentheses(invoke, receiver);
            printer->Print(last, StringConstants::DOT);
        }
        WriteMethodName(line, invoke->index, false);
        return WriteArguments(line, 0, arguments.count, arguments);
    }

    if (MethodKeyOf(invoke->index).nameIndex == constants->initIndex) {
        if (arguments.count > 0 && TakesQualifiedSuper(invoke)) {
            // o.super(args): the outer instance of the super class is not
            // the one an unqualified super() would pass.
            unsigned short last = WriteWithParentheses(invoke, arguments.items[0]);
            printer->Print(last, StringConstants::DOT);
        }
        unsigned int skipped = WriteConstructorCall(line, invoke->index);
        if (skipped > arguments.count)
            skipped = arguments.count;
        // super() and this() of a private constructor go through javac's
        // access constructor, whose extra last argument is a null marker.
        unsigned int end = arguments.count;
        MemberReference called = ResolveMethod(constants, invoke->index);
        if (end > skipped)
            end -= std::min(end - skipped, AccessConstructorMarkers(classFile, called.owner, called.descriptor, arguments));
        // this(args) of a declared local class hands its captured values on
        // last.
        if (called.owner == classFile->thisClassName && classFile->localDeclarationBefore != nullptr)
            end -= std::min<unsigned int>(end - skipped, classFile->localCapturedParameters);
        // So does this(args) of a member class of an anonymous or local
        // class (ecj).
        if (called.owner == classFile->thisClassName)
            end -= std::min<unsigned int>(end - skipped, classFile->memberCapturedParameters);
        // super(args) of a class extending a declared local class: the
        // super class's captured values come last.
        if (called.owner != classFile->thisClassName) {
            ClassFile* super = classFile->FindInRequest(called.owner);
            if (super != nullptr && super->localDeclarationBefore != nullptr)
                end -= std::min<unsigned int>(end - skipped, super->localCapturedParameters);
            // A member class of an anonymous or local class (ecj) takes its
            // captured values last.
            if (super != nullptr)
                end -= std::min<unsigned int>(end - skipped, super->memberCapturedParameters);
        }
        return WriteArguments(line, skipped, end, arguments);
    }

    // A private method of the current class is called by its bare name, a
    // default method of a super interface through "Interface.super.",
    // anything else through "super.".
    if (!IsPrivateMethodOfThisClass(invoke->index)) {
        if (IsInterfaceSuperCall(invoke->index)) {
            WriteClassType(receiver->lineNumber, ResolveMethod(constants, invoke->index).owner);
            printer->Print(receiver->lineNumber, StringConstants::DOT);
        }
        printer->PrintKeyword(receiver->lineNumber, StringConstants::KEYWORD_SUPER);
        printer->Print(receiver->lineNumber, StringConstants::DOT);
    }
    WriteMethodName(line, invoke->index, false);
    return WriteArguments(line, 0, arguments.count, arguments);
}

unsigned short ByteCodeSourceWriterVisitor::WriteInvokeStatic(Instruction* instruction)
{
    InvokeInstruction* invoke = As<InvokeInstruction>(instruction);
    unsigned short line = instruction->lineNumber;
    WriteMethodName(line, invoke->index, true, TypeArgumentsOf(invoke));
    return WriteArguments(line, 0, invoke->args.count, invoke->args);
}

// Whether an unqualified creation of the member class `inner` passes this
// value as its outer instance: `this` when the class is a member of the
// current one or of its super class, `Outer.this` when it is a member of
// Outer and no class in between extends Outer (the innermost enclosing class
// that is Outer or extends it gives the instance).
bool ByteCodeSourceWriterVisitor::IsImplicitOuterInstance(ClassFile* inner, Instruction* value) const
{
    if (inner->outerClass == nullptr || value == nullptr || (methodAccessFlags & Base::ACC_STATIC) != 0)
        return false;
    const wxString& owner = inner->outerClass->thisClassName;
    if (IsThisLoad(value))
        return inner->outerClass == classFile || classFile->superClassName == owner;
    if (value->opcode != Opcodes::OUTERCLASSTHIS)
        return false;
    ConstantFieldref* fieldref = constants->GetConstantFieldref(As<GetStatic>(value)->index);
    if (constants->GetConstantClassName(fieldref->classIndex) != owner)
        return false;
    ClassFile* enclosing = classFile;
    for (unsigned int i = 0; enclosing != nullptr && enclosing != inner->outerClass && i < Limits::WRITER_CLASS_CHAIN;
         i++) {
        if (enclosing->superClassName == owner)
            return false;
        enclosing = enclosing->outerClass;
    }
    return true;
}

ClassFile* ByteCodeSourceWriterVisitor::WriteCreatedClass(InvokeInstruction* invoke, unsigned int& first,
                                                          unsigned int& end)
{
    unsigned short line = invoke->lineNumber;
    MemberReference constructor = ResolveMethod(constants, invoke->index);
    unsigned int count = invoke->args.count;
    end = count;

    ClassFile* inner = classFile->GetInnerClassFile(constructor.owner);
    // A member class of another class of the nest (a sibling, a class two
    // levels down) takes its outer instance the same way.
    ClassFile* nested = inner != nullptr ? inner : classFile->FindInRequest(constructor.owner);
    bool member = nested != nullptr && nested->outerClass != nullptr && nested->displaySuperType.empty() &&
                  (nested->accessFlags & Base::ACC_STATIC) == 0 && IsMemberClass(nested);
    if (member && count > 0 && !IsImplicitOuterInstance(nested, invoke->args.items[0])) {
        // o.new Inner(args): the outer instance is not the one an
        // unqualified creation would pass. A value of another static type
        // (an untyped local) is cast to the outer class.
        line = WriteQualifiedNew(line, invoke, invoke->args.items[0], nested->outerClass->thisClassName, false);
        printer->PrintConstructorReference(line, constructor.owner, nested->GetSimpleClassName(),
                                           constructor.descriptor, classFile->thisClassName);
        first = 1;
        end -= std::min<unsigned int>(end - first, nested->memberCapturedParameters);
        if (end > first)
            end -= std::min(end - first,
                            AccessConstructorMarkers(classFile, constructor.owner, constructor.descriptor, invoke->args));
        return nullptr;
    }
    // An inner class outside the request (a member of a super class or of
    // another class), which the InnerClasses attribute lists as a non-static
    // member: it takes its outer instance first. Unqualified, a creation in
    // an instance context passes this, the class inheriting the member
    // (a private member is not inherited).
    ListedMemberClass listed;
    bool listedInner = nested == nullptr && count > 0 &&
                       FindListedMemberClass(classFile, constructor.owner, listed) &&
                       (listed.accessFlags & Base::ACC_STATIC) == 0 &&
                       TakesOuterInstance(constructor.descriptor, listed.outer);
    if (listedInner) {
        Instruction* outer = invoke->args.items[0];
        first = 1;
        if ((methodAccessFlags & Base::ACC_STATIC) != 0 || !IsThisLoad(outer) ||
            (listed.accessFlags & Base::ACC_PRIVATE) != 0) {
            // o.new Inner(args): the member is looked up in the value's
            // type, which a cast makes the outer class where that type is
            // not known to inherit it.
            line = WriteQualifiedNew(line, invoke, outer, listed.outer, (listed.accessFlags & Base::ACC_PRIVATE) != 0);
            printer->PrintConstructorReference(line, constructor.owner, listed.simple, constructor.descriptor,
                                               classFile->thisClassName);
            return nullptr;
        }
    }
    if (inner != nullptr && !inner->displaySuperType.empty()) {
        // An anonymous class: its super type, the arguments it hands on to
        // the super constructor (after the outer instance that an instance
        // method passes first, outside a constructor's this(...) or
        // super(...) arguments).
        const wxString& superType = inner->displaySuperType;
        Method* own = inner->GetMethod(StringConstants::INIT, constructor.descriptor);
        unsigned int at = 0;
        wxString outerClass;
        wxString simpleName;
        bool isPrivate = false;
        if (own != nullptr && QualifiedAnonymousOuter(inner, own, invoke->args, at, first, end, outerClass,
                                                      simpleName, isPrivate)) {
            // o.new Inner(args) { ... }: the super class's outer instance is
            // a value the creation passes, not an enclosing instance.
            line = WriteQualifiedNew(line, invoke, invoke->args.items[at], outerClass, isPrivate);
            printer->PrintConstructorReference(line, superType, simpleName, constructor.descriptor,
                                               classFile->thisClassName);
            WriteAnonymousTypeArguments(line, inner);
            return inner;
        }
        printer->PrintKeyword(line, StringConstants::KEYWORD_NEW);
        printer->Print(line, StringConstants::SPACE);
        printer->PrintConstructorReference(line, superType,
                                           SourceWriter::GetDisplayName(references, classFile, superType),
                                           constructor.descriptor, classFile->thisClassName);
        WriteAnonymousTypeArguments(line, inner);
        first = CreationPassesOuterInstance(methodAccessFlags, classFile->thisClassName, constructor.descriptor,
                                           invoke->args)
                    ? 1
                    : 0;
        if (first > count)
            first = count;
        ClassFile* localSuper = classFile->FindInRequest(inner->superClassName);
        // new A(x) { ... }, A a declared local class: the arguments that its
        // super call hands on as A's explicit ones, the enclosing instance
        // and the captured values implied.
        if (own != nullptr && localSuper != nullptr && localSuper->localDeclarationBefore != nullptr &&
            WrittenBehindLocalSuper(localSuper, own, count, first, end)) {
        } else if (own != nullptr && own->superConstructorParameterCount >= 0) {
            unsigned long long passed = static_cast<unsigned long long>(first) + own->superConstructorParameterCount;
            if (passed < end)
                end = static_cast<unsigned int>(passed);
            SkipSuperOuterInstance(inner, own, invoke->args, first, end);
        }
        return inner;
    }

    printer->PrintKeyword(line, StringConstants::KEYWORD_NEW);
    printer->Print(line, StringConstants::SPACE);
    printer->PrintConstructorReference(line, constructor.owner,
                                       SourceWriter::GetDisplayName(references, classFile, constructor.owner),
                                       constructor.descriptor, classFile->thisClassName);
    first = member || (inner != nullptr && (inner->accessFlags & Base::ACC_STATIC) == 0) || listedInner ? 1 : 0;
    if (nested != nullptr && nested->localDeclarationBefore != nullptr) {
        // new Box(args) of a declared local class: the enclosing instance
        // and the captured values are implied.
        first = std::min<unsigned int>(nested->localOuterParameter, count);
        end = count - std::min<unsigned int>(nested->localCapturedParameters, count - first);
        return nullptr;
    }
    if (first > count)
        first = count;
    // A member class of an anonymous or local class: the captured values
    // that ecj passes last are implied.
    if (member)
        end -= std::min<unsigned int>(end - first, nested->memberCapturedParameters);
    if (end > first)
        end -= std::min(end - first,
                        AccessConstructorMarkers(classFile, constructor.owner, constructor.descriptor, invoke->args));
    return nullptr;
}

// The written arguments of the creation of an anonymous class whose super
// class is a declared local class: the super call hands on consecutive
// parameters of the anonymous class's constructor as the super class's
// explicit arguments; the others are its enclosing instances and captured
// values. Any other shape leaves the arguments as they are.
bool ByteCodeSourceWriterVisitor::WrittenBehindLocalSuper(ClassFile* super, Method* constructor, unsigned int count,
                                                         unsigned int& first, unsigned int& end)
{
    const std::vector<int>& passed = constructor->superArgumentParameters;
    unsigned int implied = static_cast<unsigned int>(super->localOuterParameter) + super->localCapturedParameters;
    if (passed.size() < implied || constructor->superConstructorParameterCount != static_cast<int>(passed.size()))
        return false;
    unsigned int explicitCount = static_cast<unsigned int>(passed.size()) - implied;
    // The enclosing instance the outer-this pass may have rewritten.
    for (unsigned int i = super->localOuterParameter; i < passed.size(); i++) {
        if (passed[i] < 0 || static_cast<unsigned int>(passed[i]) >= count)
            return false;
    }
    if (explicitCount == 0) {
        first = count;
        end = count;
        return true;
    }
    unsigned int start = static_cast<unsigned int>(passed[super->localOuterParameter]);
    for (unsigned int i = 0; i < explicitCount; i++) {
        if (passed[super->localOuterParameter + i] != static_cast<int>(start + i))
            return false;
    }
    // Before the explicit ones only enclosing instances: the creating
    // instance where the creation passes one (javac), and the super class's
    // own after it (ecj).
    unsigned int outer = first;
    if (start != outer && !(outer == 1 && super->localOuterParameter != 0 && start == 2))
        return false;
    first = start;
    end = start + explicitCount;
    return true;
}

namespace {

// The count of the captured-variable fields of an anonymous class.
unsigned int CountCapturedFields(ClassFile* anonymous)
{
    unsigned int count = 0;
    for (unsigned int f = 0; f < anonymous->fields.size; f++) {
        Field* field = anonymous->fields.items[f];
        if (field != nullptr && (field->accessFlags & Base::ACC_SYNTHETIC) != 0 &&
            anonymous->constants.GetConstantUtf8(field->nameIndex).StartsWith(wxT("val$")))
            count++;
    }
    return count;
}

} // namespace

// new Joiner("+") { ... } in an instance method, Joiner an inner class: the
// super constructor's first argument is its outer instance, which the
// creation does not write. javac hands on the anonymous class's own outer
// instance (parameters: outer, super arguments, captured values), ecj
// passes it once more (outer, outer, super arguments, captured values); the
// parameter count tells the two apart, and any other count leaves the
// arguments as they are.
// new Outer.Inner(o, args) { ... } of an anonymous class whose super class
// is an inner class: its constructor hands parameter `at` to the super call
// as Inner's outer instance and consecutive other ones as Inner's explicit
// arguments (after at, javac; after the creating instance, ecj). The
// creation is written o.new Inner(args) { ... } when that value is no
// enclosing instance (this, Outer.this), which an unqualified creation
// passes itself, and the arguments before the explicit ones are the
// creating instance. Any other shape is left as it is.
bool ByteCodeSourceWriterVisitor::QualifiedAnonymousOuter(ClassFile* anonymous, Method* constructor,
                                                          const PtrList<Instruction>& args, unsigned int& at,
                                                          unsigned int& first, unsigned int& end,
                                                          wxString& outerClass, wxString& simpleName,
                                                          bool& isPrivate)
{
    ListedMemberClass super;
    int outer = AnonymousSuperOuterParameter(anonymous, constructor, super);
    if (outer < 0 || static_cast<unsigned int>(outer) >= args.count)
        return false;
    at = static_cast<unsigned int>(outer);
    const std::vector<int>& passed = constructor->superArgumentParameters;
    unsigned int explicitCount = static_cast<unsigned int>(constructor->superConstructorParameterCount) - 1;
    if (passed.size() < explicitCount + 1)
        return false;
    unsigned int start = explicitCount > 0 ? static_cast<unsigned int>(std::max(passed[1], 0)) : at + 1;
    for (unsigned int i = 0; i < explicitCount; i++) {
        if (passed[i + 1] != static_cast<int>(start + i) || start + i == at)
            return false;
    }
    if (start + explicitCount > args.count)
        return false;
    for (unsigned int i = 0; i < start; i++) {
        Instruction* value = args.items[i];
        if (i != at && !IsThisLoad(value) && (value == nullptr || value->opcode != Opcodes::OUTERCLASSTHIS))
            return false;
    }
    Instruction* value = args.items[at];
    if (value == nullptr || IsThisLoad(value) || value->opcode == Opcodes::OUTERCLASSTHIS)
        return false;
    first = start;
    end = start + explicitCount;
    outerClass = super.outer;
    simpleName = super.simple;
    isPrivate = (super.accessFlags & Base::ACC_PRIVATE) != 0;
    return true;
}

void ByteCodeSourceWriterVisitor::SkipSuperOuterInstance(ClassFile* anonymous, Method* constructor,
                                                         PtrList<Instruction>& args, unsigned int& first,
                                                         unsigned int& end)
{
    if (first != 1 || constructor->superConstructorParameterCount < 1)
        return;
    // The super class's outer class: of the request, or as the anonymous
    // class's InnerClasses attribute lists a member class of another class
    // (then only the outer instance `this` is known to be implied).
    ClassFile* super = classFile->FindInRequest(anonymous->superClassName);
    wxString superOuter;
    if (super != nullptr) {
        if (super->outerClass == nullptr || (super->accessFlags & Base::ACC_STATIC) != 0 || super->IsAnonymous())
            return;
        superOuter = super->outerClass->signature;
    } else {
        ListedMemberClass listed;
        if (!FindListedMemberClass(anonymous, anonymous->superClassName, listed) ||
            (listed.accessFlags & (Base::ACC_STATIC | Base::ACC_PRIVATE)) != 0)
            return;
        superOuter = wxT("L") + listed.outer + wxT(";");
    }
    wxArrayString parameters;
    TypeSignatureUtil::GetParameterSignatures(&parameters, anonymous->constants.GetConstantUtf8(constructor->descriptorIndex));
    unsigned long long count = parameters.GetCount();
    unsigned long long superCount = static_cast<unsigned long long>(constructor->superConstructorParameterCount);
    unsigned long long captured = CountCapturedFields(anonymous);
    if (count == 1 + (superCount - 1) + captured) {
        // javac: the super arguments after the outer instance follow it.
        if (end > first && end - first >= superCount)
            end = first + static_cast<unsigned int>(superCount - 1);
    } else if (count == 1 + superCount + captured && parameters.GetCount() > 1 && parameters[1] == superOuter) {
        // ecj: the anonymous class's own enclosing instance comes second;
        // it is implied only when it is `this` (or, with the super class
        // in the request, the outer instance the code names Outer.this).
        // Another value cannot be written in an unqualified creation.
        if (end <= first + 1 || args.count < 2)
            return;
        Instruction* enclosing = args.items[1];
        if (IsThisLoad(enclosing) ||
            (super != nullptr && enclosing != nullptr && enclosing->opcode == Opcodes::OUTERCLASSTHIS))
            first++;
        else if (super != nullptr)
            throw new Exception(wxT("anonymous class created with another enclosing instance"));
    }
}

namespace {

// The index after the class type signature that starts at `start`
// ("Lp/C<...>;"), or the text's length when there is none.
unsigned int ClassTypeEnd(const wxString& text, unsigned int start)
{
    unsigned int length = static_cast<unsigned int>(text.length());
    if (start >= length || text[start] != wxT('L'))
        return length;
    unsigned int depth = 0;
    for (unsigned int i = start + 1; i < length; i++) {
        wxChar c = text[i];
        if (c == wxT('<'))
            depth++;
        else if (c == wxT('>') && depth > 0)
            depth--;
        else if (c == wxT(';') && depth == 0)
            return i + 1;
    }
    return length;
}

// Whether each type argument of the list text(open, close) (open at its '<',
// close at its '>') is a plain type: a creation cannot name a wildcard as a
// type argument, though one may stand inside an argument (Class<?>). The
// arguments must fill the list exactly, closing at `close`.
bool TopLevelArgumentsPlain(const wxString& text, unsigned int open, unsigned int close)
{
    const wxChar* chars = text.wx_str();
    unsigned int at = open + 1;
    while (at < close) {
        wxChar c = chars[at];
        if (c == wxT('*') || c == wxT('+') || c == wxT('-'))
            return false;
        unsigned int next = TypeSignatureUtil::SkipSignature(nullptr, chars, close, at);
        if (next <= at || next > close)
            return false;
        at = next;
    }
    return at == close;
}

} // namespace

// new Comparator<String>() { ... }: the type arguments of the type an
// anonymous class is shown as, from the class's Signature attribute
// (superclass, then interfaces). Without them the body's methods would not
// override the generic methods they implement. Nothing is written when the
// attribute does not name that type with plain type arguments (wildcards
// and inner-class paths stay raw, as the type is shown without them).
void ByteCodeSourceWriterVisitor::WriteAnonymousTypeArguments(unsigned short line, ClassFile* anonymous)
{
    AttributeSignature* attribute = AttributeLookup::GetSignature(anonymous->attributes);
    if (attribute == nullptr)
        return;
    const wxString& text = anonymous->constants.GetConstantUtf8(attribute->signatureIndex);
    unsigned int length = static_cast<unsigned int>(text.length());
    // The superclass's type, then each interface's, until the one shown.
    unsigned int start = 0;
    unsigned int end = ClassTypeEnd(text, start);
    if (anonymous->displaySuperType != anonymous->superClassName) {
        start = end;
        end = ClassTypeEnd(text, start);
    }
    if (start >= length || end > length || text[start] != wxT('L') || text[end - 1] != wxT(';'))
        return;
    unsigned int open = start + 1;
    while (open < end && text[open] != wxT('<') && text[open] != wxT(';'))
        open++;
    if (open >= end || text[open] != wxT('<'))
        return;
    if (text.Mid(start + 1, open - start - 1) != anonymous->displaySuperType)
        return;
    // The arguments close right before the final ';' of a plain class type.
    unsigned int close = end - 2;
    if (close <= open || text[close] != wxT('>'))
        return;
    if (!TopLevelArgumentsPlain(text, open, close))
        return;
    printer->Print(line, wxT("<"));
    unsigned int at = open + 1;
    bool firstArgument = true;
    while (at < close) {
        if (!firstArgument)
            printer->Print(line, wxT(", "));
        firstArgument = false;
        unsigned int next = SignatureWriter::WriteSignature(printer, line, references, classFile, text, close, at);
        if (next <= at)
            break;
        at = next;
    }
    printer->Print(line, wxT(">"));
}

// "outer.new " before an inner class's name: the outer instance, cast to the
// class that declares the member where the value's type does not name it
// (a value of unknown or Object type) or where the cast is asked for.
unsigned short ByteCodeSourceWriterVisitor::WriteQualifiedNew(unsigned short line, Instruction* invoke,
                                                              Instruction* outer, const wxString& outerClass,
                                                              bool castOuter)
{
    wxString outerType = outer->GetReturnedSignature(constants, localVariables);
    if (outerType != wxT("L") + outerClass + wxT(";") &&
        (outerType.empty() || outerType[0] != wxT('L') || outerType == wxT("Ljava/lang/Object;") || castOuter)) {
        printer->Print(line, wxT("(("));
        WriteClassType(line, outerClass);
        printer->Print(line, wxT(") "));
        line = WriteWithPriority(Priority::UNARY, outer);
        printer->Print(line, StringConstants::CLOSE_PARENTHESIS);
    } else {
        line = WriteWithParentheses(invoke, outer);
    }
    printer->Print(line, StringConstants::DOT);
    printer->PrintKeyword(line, StringConstants::KEYWORD_NEW);
    printer->Print(line, StringConstants::SPACE);
    return line;
}

unsigned short ByteCodeSourceWriterVisitor::WriteInvokeNew(Instruction* instruction)
{
    InvokeNew* invoke = As<InvokeNew>(instruction);
    unsigned int first = 0;
    unsigned int end = 0;
    ClassFile* anonymous = WriteCreatedClass(invoke, first, end);
    unsigned short line = WriteArguments(instruction->lineNumber, first, end, invoke->args);
    if (anonymous == nullptr)
        return line;
    // The anonymous class's body follows its creation; nothing is printed
    // after it on its closing line.
    AnonymousClassDepthScope nesting(depth);
    SourceWriter::WriteClassBody(preferences, printer, references, anonymous);
    return 0;
}

void ByteCodeSourceWriterVisitor::WriteLocalClassDeclaration(ClassFile* local)
{
    // Its methods are written by visitors of their own, which start at this
    // nesting.
    AnonymousClassDepthScope nesting(depth);
    SourceWriter::WriteClassHeader(printer, references, local);
    SourceWriter::WriteClassBody(preferences, printer, references, local);
}

// ---- Conditions ----

bool ByteCodeSourceWriterVisitor::IsBooleanValue(Instruction* value)
{
    return value != nullptr && value->GetReturnedSignature(constants, localVariables) == StringConstants::SIGNATURE_Z;
}

unsigned short ByteCodeSourceWriterVisitor::WriteIfTest(Instruction* instruction)
{
    IfInstruction* test = As<IfInstruction>(instruction);
    unsigned short line = instruction->lineNumber;
    Instruction* value = test->value;
    if (!IsBooleanValue(value)) {
        line = WriteWithPriority(Priority::RELATIONAL, value);
        printer->Print(line, StringConstants::SPACE);
        printer->Print(line, Comparison::GetOperator(test->cmp));
        printer->Print(line, StringConstants::SPACE);
        printer->PrintNumericConstant(line, wxT('0'));
        return line;
    }
    if (test->cmp == CMP_EQ || test->cmp == CMP_LE || test->cmp == CMP_GE) {
        printer->Print(line, wxT("!"));
        return WriteWithPriority(Priority::UNARY, value);
    }
    // A comparison held as the tested value (a float or double ordering
    // kept exact on NaN) is the condition itself: no parentheses of its own.
    switch (value->opcode) {
    case Opcodes::IF:
    case Opcodes::IFCMP:
    case Opcodes::IFXNULL:
        return WriteWithPriority(test->GetPriority(), value);
    default:
        return WriteWithPriority(Priority::UNARY, value);
    }
}

unsigned short ByteCodeSourceWriterVisitor::WriteCondition(Instruction* condition)
{
    // A chain of one member is that member.
    while (condition != nullptr && condition->opcode == Opcodes::COMPLEXCONDITIONALBRANCH) {
        PtrList<Instruction>& members = As<ComplexConditionalBranchInstruction>(condition)->branches;
        if (members.count != 1)
            break;
        condition = members.items[0];
    }
    // A boolean value tested for true is the whole condition: the
    // parentheses around it are the caller's, so an assignment or any other
    // operator of low priority needs no pair of its own.
    if (condition != nullptr && condition->opcode == Opcodes::IF) {
        IfInstruction* test = As<IfInstruction>(condition);
        Instruction* value = test->value;
        if (IsBooleanValue(value) && test->cmp != CMP_EQ && test->cmp != CMP_LE &&
            test->cmp != CMP_GE) {
            DepthScope scope(depth);
            return Visit(value);
        }
    }
    return Visit(condition);
}

unsigned short ByteCodeSourceWriterVisitor::WriteIfCmpTest(Instruction* instruction)
{
    IfCmp* test = As<IfCmp>(instruction);
    unsigned short line = WriteWithPriority(Priority::RELATIONAL, test->value1);
    printer->Print(line, StringConstants::SPACE);
    printer->Print(line, Comparison::GetOperator(test->cmp));
    printer->Print(line, StringConstants::SPACE);
    return WriteWithPriority(Priority::RELATIONAL, test->value2);
}

unsigned short ByteCodeSourceWriterVisitor::WriteIfXNullTest(Instruction* instruction)
{
    IfInstruction* test = As<IfInstruction>(instruction);
    unsigned short line = WriteWithPriority(Priority::RELATIONAL, test->value);
    printer->Print(line, StringConstants::SPACE);
    printer->Print(line, Comparison::GetOperator(test->cmp));
    printer->Print(line, StringConstants::SPACE);
    printer->PrintKeyword(line, StringConstants::KEYWORD_NULL);
    return line;
}

unsigned short ByteCodeSourceWriterVisitor::WriteComplexConditionalBranchTest(Instruction* instruction)
{
    ComplexConditionalBranchInstruction* test = As<ComplexConditionalBranchInstruction>(instruction);
    PtrList<Instruction>& members = test->branches;
    if (members.count == 0)
        return 0;
    if (members.count == 1)
        return Visit(members.items[0]);
    const wxChar* joint = test->cmp == LOGICAL_AND ? wxT(" && ") : wxT(" || ");
    unsigned short line = 0;
    for (unsigned int i = 0; i < members.count; i++) {
        Instruction* member = members.items[i];
        if (i > 0)
            printer->Print(line, joint);
        printer->Print(member != nullptr ? member->lineNumber : line, StringConstants::OPEN_PARENTHESIS);
        line = WriteCondition(member);
        printer->Print(line, StringConstants::CLOSE_PARENTHESIS);
    }
    return line;
}
