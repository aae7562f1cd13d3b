#ifndef ZQ_CORE_WRITER_BYTECODESOURCEWRITERVISITOR_H
#define ZQ_CORE_WRITER_BYTECODESOURCEWRITERVISITOR_H

#include <wx/string.h>

#include "core/util/List.h"

class BasePrinter;
class ClassFile;
class Method;
class ConstantPool;
class GetStatic;
class Instruction;
class ConvertInstruction;
class DupStore;
class InvokeInstruction;
class UnaryOperatorInstruction;
class LocalVariable;
class LocalVariables;
class ReferenceMap;
struct Preferences;

// Writes one instruction tree as a Java expression through a printer. Holds
// the context of the method being written (it owns none of it): the
// preferences, the printer, the class's references, constant pool and local
// variables, the class and the access flags of the method (those of the
// method that assigns the value, for a field's initial value).
//
// Every write returns the line of the last text it printed, so that the
// caller prints what follows (a separator, ")" or ";") on that line. Every
// nested write goes through the virtual Visit, which counts the nesting: a
// tree deeper than the shared tree bound throws the program's Exception
// instead of exhausting the stack.
class ByteCodeSourceWriterVisitor {
public:
    Preferences* preferences;
    BasePrinter* printer;
    ReferenceMap* references;
    ConstantPool* constants;
    LocalVariables* localVariables;
    ClassFile* classFile;
    unsigned short methodAccessFlags;
    // Nesting of the visits (and of the statements the statement writer
    // writes with this visitor) in progress.
    unsigned int depth;
    // The visitor that was writing on this thread when this one started:
    // the one writing the code that holds the anonymous or local class this
    // visitor writes a member of, or null.
    ByteCodeSourceWriterVisitor* enclosingVisitor;

    // Starts at the nesting of the expression whose anonymous class is being
    // written on this thread, 0 outside one.
    ByteCodeSourceWriterVisitor(Preferences* preferences, BasePrinter* printer, ReferenceMap* references,
                                ConstantPool* constants, LocalVariables* localVariables, ClassFile* classFile,
                                unsigned short methodAccessFlags);
    ByteCodeSourceWriterVisitor(const ByteCodeSourceWriterVisitor&) = delete;
    ByteCodeSourceWriterVisitor& operator=(const ByteCodeSourceWriterVisitor&) = delete;
    virtual ~ByteCodeSourceWriterVisitor();

    // Writes the instruction and returns the line of the last text printed.
    // A null instruction prints nothing and returns 0.
    virtual unsigned short Visit(Instruction* instruction);

    // The child, in parentheses when its priority exceeds the parent's
    // (WriteWithParentheses) or the given number (WriteWithPriority). "(" is
    // printed at the child's line, ")" at the line the child returned.
    unsigned short WriteWithParentheses(Instruction* parent, Instruction* child);
    unsigned short WriteWithPriority(unsigned char priority, Instruction* child);

    // Operator texts by comparison code: "==", "<", ">", "", "!", "<=", ">=", "!=".
    static const wxChar* const ComparisonOperators[8];

    // Counts one level of nesting for as long as it lives; throws past the
    // bound of the tree walks.
    class DepthScope {
    public:
        explicit DepthScope(unsigned int& depth);
        ~DepthScope() { --depth; }
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;

    private:
        unsigned int& depth;
    };

protected:
    // The per-opcode writer behind Visit, without the nesting count.
    unsigned short WriteInstruction(Instruction* instruction);

    unsigned short WriteIntConstant(Instruction* instruction);
    unsigned short WriteLdc(Instruction* instruction);
    unsigned short WriteLoad(Instruction* instruction);
    unsigned short WriteStore(Instruction* instruction);
    unsigned short WriteExceptionLoad(Instruction* instruction);
    unsigned short WriteIInc(Instruction* instruction);
    unsigned short WritePreIncrement(Instruction* instruction);
    unsigned short WritePostIncrement(Instruction* instruction);
    unsigned short WriteArrayAccess(Instruction* instruction);
    unsigned short WriteArrayStore(Instruction* instruction);
    unsigned short WriteGetStatic(Instruction* instruction);
    unsigned short WritePutStatic(Instruction* instruction);
    unsigned short WriteGetField(Instruction* instruction);
    unsigned short WritePutField(Instruction* instruction);
    unsigned short WriteOuterClassThis(Instruction* instruction);
    unsigned short WriteInvokeVirtual(Instruction* instruction);
    unsigned short WriteInvokeSpecial(Instruction* instruction);
    unsigned short WriteInvokeStatic(Instruction* instruction);
    unsigned short WriteInvokeNew(Instruction* instruction);

public:
    // class Box { ... }: a local class declared as a statement of the
    // method being written.
    void WriteLocalClassDeclaration(ClassFile* local);

    // Writes a condition that stands in parentheses of its own (a
    // statement's, or those around a member of a && / || chain): a boolean
    // value it tests for true is written without a pair of its own.
    unsigned short WriteCondition(Instruction* condition);

protected:
    unsigned short WriteArguments(unsigned short line, unsigned int first, unsigned int end,
                                  PtrList<Instruction>& arguments);
    unsigned short WriteNewArray(Instruction* instruction);
    unsigned short WriteANewArray(Instruction* instruction);
    unsigned short WriteMultiANewArray(Instruction* instruction);
    unsigned short WriteInitArray(Instruction* instruction);
    unsigned short WriteNewInitArray(Instruction* instruction);
    unsigned short WriteCheckCast(Instruction* instruction);
    unsigned short WriteInstanceOf(Instruction* instruction);
    // The value without a widening conversion around it (stored, returned or
    // assigned values, which Java widens by itself).
    static Instruction* Unwidened(Instruction* value);
    unsigned short WriteConvert(Instruction* instruction);
    unsigned short WriteUnaryOperator(Instruction* instruction);
    unsigned short WriteBinaryOperator(Instruction* instruction);
    unsigned short WriteBitwiseOperand(Instruction* operand);
    unsigned short WriteAssignment(Instruction* instruction);
    unsigned short WriteTernaryOperator(Instruction* instruction);
    unsigned short WriteDup(Instruction* instruction);
    unsigned short WriteAssert(Instruction* instruction);

    // Conditions (written by the FastSourceWriterVisitor).
    unsigned short WriteIfTest(Instruction* instruction);
    unsigned short WriteIfCmpTest(Instruction* instruction);
    unsigned short WriteIfXNullTest(Instruction* instruction);
    unsigned short WriteComplexConditionalBranchTest(Instruction* instruction);

    // Receiver tests of a field access or call on an enclosing instance.
    // A field: the current class, or a class between it and the one named
    // by `outerThis`, declares or may inherit a field of that name, so the
    // bare name would mean that field instead. A method: one of them
    // declares a method of the same name and descriptor.
    bool IsFieldShadowed(GetStatic* outerThis, const wxString& name);
    bool IsMethodShadowed(GetStatic* outerThis, unsigned int nameIndex, unsigned int descriptorIndex);
    // Whether an unqualified call of the method name, written in this
    // class, reaches the class of that outer this: no class in between
    // declares or inherits a method of the name.
    bool ReachesOuterMethod(GetStatic* outerThis, const wxString& name);
    // Whether the outer this is an instance of a class without a name to
    // qualify this with (an anonymous class, a local class shown as one).
    bool IsUnnamedOuterThis(Instruction* outerThis);
    // Whether the bare name of a field of such an unnamed enclosing
    // instance, written here, could mean something else or cannot be told.
    bool IsUnnamedOuterFieldHidden(GetStatic* outerThis, const wxString& name);
    bool TakesQualifiedSuper(InvokeInstruction* call);
    bool WrittenBehindLocalSuper(ClassFile* super, Method* constructor, unsigned int count, unsigned int& first,
                                 unsigned int& end);
    bool QualifiedAnonymousOuter(ClassFile* anonymous, Method* constructor, const PtrList<Instruction>& args,
                                 unsigned int& at, unsigned int& first, unsigned int& end, wxString& outerClass,
                                 wxString& simpleName, bool& isPrivate);
    void SkipSuperOuterInstance(ClassFile* anonymous, Method* constructor, PtrList<Instruction>& args,
                                unsigned int& first, unsigned int& end);
    // How a field of "this" named by `owner` is qualified (see the .cpp).
    enum class FieldQualifier { PLAIN, SUPER, CAST };
    FieldQualifier QualifierOnThis(const wxString& owner, const wxString& name);
    // Whether the receiver's written type is the class `owner`.
    bool IsReceiverOfType(Instruction* receiver, const wxString& owner);
    // "((Owner)receiver)." ; returns the line of the dot.
    unsigned short WriteCastReceiver(Instruction* receiver, unsigned short line, const wxString& owner);
    // Whether the method has a local variable or parameter of that name.
    bool HasLocalNamed(const wxString& name) const;

    // Helpers shared by the writers.
    LocalVariable* FindLocalVariable(unsigned int slot, int offset) const;
    // The variable's name, "this" as a keyword, or "???" between the error
    // markers when there is no usable name.
    void WriteLocalVariableName(unsigned short line, LocalVariable* variable);
    void WriteError(unsigned short line, const wxString& text);
    // Whether the node is a load of the local variable "this".
    bool IsThisLoad(Instruction* instruction) const;
    // The type of a class name written through the signature writer: an
    // array name as it is, any other as "L" + name + ";".
    void WriteClassType(unsigned short line, const wxString& className);
    // "outer.new " of a qualified creation of an inner class of outerClass.
    unsigned short WriteQualifiedNew(unsigned short line, Instruction* invoke, Instruction* outer,
                                     const wxString& outerClass, bool castOuter);
    // The qualifier of a static member: the class's type and ".", left out
    // for the current class.
    void WriteStaticQualifier(unsigned short line, unsigned int classIndex, const wxString& owner);
    void WriteError(unsigned short line, const wxChar* text);

    // Text-building parts of the recursive writers (see the .cpp).
    struct MemberKey {
        unsigned int classIndex;
        unsigned int nameIndex;
        unsigned int descriptorIndex;
    };
    unsigned short WriteLeaf(Instruction* instruction);
    unsigned short WriteWrapper(Instruction* instruction);
    MemberKey MethodKeyOf(unsigned int methodIndex);
    bool WriteCapturedVariable(Instruction* receiver, unsigned short line, unsigned int fieldIndex);
    void WriteFieldName(unsigned short line, unsigned int fieldIndex, bool isStatic);
    void WriteStaticField(unsigned short line, unsigned int fieldIndex, bool qualifyAlways);
    // The explicit type arguments the analysis gave a call, or empty.
    wxString TypeArgumentsOf(InvokeInstruction* invoke);
    // `typeArguments`: the call's explicit type arguments (signatures one
    // after the other) or empty; a static call with them is always qualified.
    void WriteMethodName(unsigned short line, unsigned int methodIndex, bool isStatic,
                         const wxString& typeArguments = wxString());
    // Prints "this" or "super"; returns how many leading arguments the
    // compiler added.
    unsigned int WriteConstructorCall(unsigned short line, unsigned int methodIndex);
    bool IsPrivateMethodOfNest(unsigned int methodIndex);
    bool IsPrivateMethodOfThisClass(unsigned int methodIndex);
    // The invokespecial on "this" calls a super interface's default method.
    bool IsInterfaceSuperCall(unsigned int methodIndex);
    bool NeedsSignParentheses(UnaryOperatorInstruction* unary);
    void WriteCastType(ConvertInstruction* convert);
    bool IsBooleanValue(Instruction* value);
    bool WriteBitwiseConstant(Instruction* operand);
    void WriteDupStoreName(DupStore* store);
    void WriteCompoundCount(unsigned short line, long long count);
    // "new", a blank and the type of an array creation: the element type
    // (returning the brackets of the class name, to be written after the
    // length), or with `whole` the class name as a type.
    unsigned int WriteArrayCreationType(unsigned short line, Instruction* creation, bool whole);
    // Prints "new", the class; sets the argument range; returns the
    // anonymous class whose body follows, or null.
    bool IsImplicitOuterInstance(ClassFile* inner, Instruction* value) const;
    ClassFile* WriteCreatedClass(InvokeInstruction* invoke, unsigned int& first, unsigned int& end);
    void WriteAnonymousTypeArguments(unsigned short line, ClassFile* anonymous);
    // Writes the qualifier of a getfield or putfield (the receiver and ".",
    // "super." or a cast receiver) when the rule requires it, always with
    // `always`; returns the line at which the field name follows.
    unsigned short WriteFieldReceiver(Instruction* receiver, unsigned short line, unsigned int fieldIndex,
                                      bool always);
    // The first character of the text a node is written with, when it is
    // a sign ('-' or '+'); 0 otherwise.
    wxChar LeadingSign(Instruction* instruction);
};

#endif
