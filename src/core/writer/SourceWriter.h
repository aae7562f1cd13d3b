#ifndef ZQ_CORE_WRITER_SOURCEWRITER_H
#define ZQ_CORE_WRITER_SOURCEWRITER_H

#include <cstdint>

#include <wx/string.h>

#include "core/util/Array.h"
#include "core/util/List.h"

class Annotation;
class Attribute;
class BasePrinter;
class ClassFile;
class Constant;
class ConstantPool;
class ElementValue;
class ElementValuePrimitiveType;
class Field;
class FastSourceWriterVisitor;
class Instruction;
class Method;
class Printer;
class ReferenceMap;
class TextBuffer;
struct Preferences;

// Writes the Java source of an analysed class through a printer: package,
// imports, the class header, enum constants, fields, methods (or the bytecode
// listing of those that cannot be shown as Java) and inner classes. A group of
// stateless operations; all text goes through the printer interface.
//
// The definitions are split by topic: the class writer (SourceWriter.cpp),
// display names and annotations (SourceWriterAnnotations.cpp), literals
// (SourceWriterLiterals.cpp, FloatLiteralText.cpp), the bytecode listing
// (SourceWriterByteCode.cpp) and the method bodies (SourceWriterStatements.cpp).
class SourceWriter {
public:
    // ---- Class writer ----

    static void WriteSourceFile(Preferences* preferences, Printer* printer, ReferenceMap* references,
                                ClassFile* classFile);
    static void WriteImports(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile);
    static void WriteClass(Preferences* preferences, BasePrinter* printer, ReferenceMap* references,
                           ClassFile* classFile);
    static void WriteClassHeader(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile);
    static void WriteImplementsClause(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile);
    // Also the body of an anonymous class after its creation expression.
    static void WriteClassBody(Preferences* preferences, BasePrinter* printer, ReferenceMap* references,
                               ClassFile* classFile);
    static void WriteEnumValues(Preferences* preferences, BasePrinter* printer, ReferenceMap* references,
                                ClassFile* classFile);
    static unsigned short WriteEnumValue(BasePrinter* printer, FastSourceWriterVisitor* visitor,
                                         Instruction* enumValue, Instruction* constructorCall);
    static void WriteFields(Preferences* preferences, BasePrinter* printer, ReferenceMap* references,
                            ClassFile* classFile);
    static void WriteMethods(Preferences* preferences, BasePrinter* printer, ReferenceMap* references,
                             ClassFile* classFile);
    static void WriteInnerClasses(Preferences* preferences, BasePrinter* printer, ReferenceMap* references,
                                  ClassFile* classFile);

    static void WriteClassAccessFlags(BasePrinter* printer, unsigned short accessFlags);
    static void WriteInnerClassAccessFlags(BasePrinter* printer, unsigned short accessFlags);
    static void WriteInnerEnumAccessFlags(BasePrinter* printer, unsigned short accessFlags);
    static void WriteFieldAccessFlags(BasePrinter* printer, unsigned short line, unsigned short accessFlags);
    static void WriteMethodAccessFlags(BasePrinter* printer, unsigned short accessFlags);

    static unsigned short GetMaxLineNumber(ClassFile* classFile);
    static bool HasSeveralConstructors(ClassFile* classFile);
    static bool IsEnumSyntheticMethod(ClassFile* classFile, Method* method, const wxString& typeText);
    static wxString GetPackageName(const wxString& internalName);
    static wxString GetOutermostClassName(const wxString& internalName);
    static wxString GetImportName(const wxString& internalName);
    static wxString GetThrowsDisplayName(ReferenceMap* references, ClassFile* classFile,
                                         const wxString& internalName);

    // The name under which a field is declared and used: the pool text, with
    // the prefix "zqField_" when it is a reserved word. The pool text itself
    // is never changed, since string literals may share the entry.
    static wxString GetFieldDisplayName(const wxString& name);

    // The method access flags the expression writer works with for a field's
    // initial value: those of the method that assigns it (a static
    // initializer is static), 0 when it is unknown.
    static unsigned short GetFieldValueAccessFlags(Field* field);

    // ---- Method bodies (statement writer) ----

    static void WriteStatements(Preferences* preferences, BasePrinter* printer, ReferenceMap* references,
                                ClassFile* classFile, Method* method);
    static void WriteStatement(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                               ClassFile* classFile, Method* method, Instruction* statement);
    // Each statement followed by EndOfLine.
    static void WriteStatementList(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                                   ClassFile* classFile, Method* method, PtrList<Instruction>& list);
    // The body of a structured statement: ";" when empty, a single-statement
    // block for one statement when `single` is set, else a statements block.
    static void WriteBlock(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                           ClassFile* classFile, Method* method, PtrList<Instruction>& list, bool single);

    static void WriteIfGoto(BasePrinter* printer, FastSourceWriterVisitor* visitor, Instruction* statement);
    static void WriteRawSwitch(BasePrinter* printer, FastSourceWriterVisitor* visitor, Instruction* statement);
    static void WriteWhile(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                           ClassFile* classFile, Method* method, Instruction* statement);
    static void WriteDoWhile(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                             ClassFile* classFile, Method* method, Instruction* statement);
    static void WriteInfiniteLoop(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                                  ClassFile* classFile, Method* method, Instruction* statement);
    static void WriteFor(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                         ClassFile* classFile, Method* method, Instruction* statement);
    static void WriteForEach(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                             ClassFile* classFile, Method* method, Instruction* statement);
    static void WriteIfThen(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                            ClassFile* classFile, Method* method, Instruction* statement, bool single);
    static void WriteIfThenElse(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                                ClassFile* classFile, Method* method, Instruction* statement);
    // Whether every branch of an if-else chain can be written as a single
    // statement without braces.
    static bool IsSingleStatementChain(Instruction* ifThenElse);
    static void WriteIfBreakOrContinue(BasePrinter* printer, FastSourceWriterVisitor* visitor,
                                       Instruction* statement);
    static void WriteIfBreakLabel(BasePrinter* printer, FastSourceWriterVisitor* visitor, Instruction* statement);
    static void WriteBreakLabel(BasePrinter* printer, Instruction* statement);
    static void WriteSwitch(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                            ClassFile* classFile, Method* method, Instruction* statement);
    static void WriteEnumSwitch(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                                ClassFile* classFile, Method* method, Instruction* statement);
    static void WriteStringSwitch(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                                  ClassFile* classFile, Method* method, Instruction* statement);
    static void WriteTry(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                         ClassFile* classFile, Method* method, Instruction* statement);
    static void WriteCatchType(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                               unsigned int classIndex);
    static void WriteSynchronized(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                                  ClassFile* classFile, Method* method, Instruction* statement);
    static void WriteLabel(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                           ClassFile* classFile, Method* method, Instruction* statement);

    // ---- Display names and annotations ----

    static wxString GetDisplayName(ReferenceMap* references, ClassFile* classFile, const wxString& internalName);

    // Members only the Mac flavour defines, declared beside their definitions.
    #include "core/extra/SourceWriterExtras.inc"
    static void WriteAnnotations(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                                 PtrArray<Attribute>& attributes);
    static void WriteAnnotationList(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                                    PtrArray<Annotation>& annotations);
    static void WriteAnnotation(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                                Annotation* annotation);
    static void WriteParameterAnnotations(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                                          PtrArray<Annotation>& annotations);
    static void WriteElementValue(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                                  ElementValue* item);

    // ---- Literals ----

    static void WriteConstantValue(BasePrinter* printer, unsigned short line, ClassFile* classFile,
                                   Constant* constant, wxChar typeLetter);
    static void WriteConstantValueInHex(BasePrinter* printer, unsigned short line, ClassFile* classFile,
                                        Constant* constant);
    static void WriteFloatConstant(BasePrinter* printer, unsigned short line, uint32_t bits);
    static void WriteDoubleConstant(BasePrinter* printer, unsigned short line, uint64_t bits);
    static void WriteElementValuePrimitiveType(BasePrinter* printer, unsigned short line, ClassFile* classFile,
                                               ElementValuePrimitiveType* elementValue);

    // A string or char literal, quoted and escaped. A surrogate code unit
    // that is not half of a valid pair is written as a \uXXXX escape, so the
    // text never carries an unpaired surrogate and still means the value.
    static wxString QuoteStringLiteral(const wxString& text);
    static wxString QuoteCharLiteral(wxChar c);

    // Rewrites a number formatted with "%G" in place into the text of a Java
    // literal: ".0" added to a mantissa without a point, the last of at least
    // `digitLimit` fraction digits dropped (rounding), then the suffix letter
    // ('F' or 'D'). The cut is kept only when the text still reads back as
    // the same float (suffix 'F') or double; otherwise the uncut text is used.
    // `capacity` is the size of the buffer; the result is terminated and its
    // length returned.
    static unsigned int NormalizeFloatText(char* chars, unsigned int length, char suffix, unsigned int digitLimit,
                                           unsigned int capacity);

    // The literal text of a float or double given by its bits, without the
    // special values of the fixed tables (infinities, NaN, the extremes);
    // false when the number cannot be formatted. Independent of the locale.
    static bool FormatFloatText(uint32_t bits, wxString& text);
    static bool FormatDoubleText(uint64_t bits, wxString& text);

    // ---- Bytecode listing ----

    static void WriteByteCode(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile, Method* method);
    static void WriteExceptionTable(BasePrinter* printer, ConstantPool* constants, Method* method);
    static void WriteMemberReference(BasePrinter* printer, ConstantPool* constants, unsigned int index);

    static const wxChar* const OpcodeNames[256];
    static const wxChar* const NewArrayTypeNames[16];
};

#endif
