// The class writer: a whole source file from an analysed class.
#include "core/writer/SourceWriter.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "core/analysis/ListedNesting.h"
#include "core/analysis/ReferenceMap.h"
#include "core/classfile/AttributeLookup.h"
#include "core/classfile/ClassFile.h"
#include "core/classfile/Field.h"
#include "core/classfile/Method.h"
#include "core/instruction/IndexInstruction.h"
#include "core/instruction/InvokeInstruction.h"
#include "core/instruction/Opcodes.h"
#include "core/printer/BufferPrinter.h"
#include "core/printer/Preferences.h"
#include "core/printer/Printer.h"
#include "core/util/Exception.h"
#include "core/util/InternalNameUtil.h"
#include "core/util/KeywordSet.h"
#include "core/util/StringConstants.h"
#include "core/util/TextUtil.h"
#include "core/writer/FastSourceWriterVisitor.h"
#include "core/writer/SignatureWriter.h"

namespace {

// Pairs one access-flag bit with the keyword printed for it; each modifier writer below keeps its
// own table, which fixes both the words it may print and their order.
struct FlagWord {
    unsigned short flag;
    const wxChar* word;
};

// Prints, in table order and not bit order, the keyword and a trailing space for each table entry
// whose bit is set; bits missing from the table print nothing. Example: public|static with the
// field table gives "public static ".
void WriteFlags(BasePrinter* printer, unsigned short line, unsigned short accessFlags, const FlagWord* table,
                size_t count)
{
    for (size_t i = 0; i < count; i++) {
        if ((accessFlags & table[i].flag) == 0)
            continue;
        printer->PrintKeyword(line, wxString(table[i].word));
        printer->Print(line, StringConstants::SPACE);
    }
}

// "/** @deprecated */" for a member marked Deprecated that does not carry the
// annotation (the annotation writer shows that one).
void WriteDeprecation(BasePrinter* printer, PtrArray<Attribute>& attributes, ClassFile* classFile)
{
    // Nothing is written when the Deprecated attribute is absent, or when a deprecation annotation
    // is present and the annotation writer will show it.
    if (!AttributeLookup::IsDeprecated(attributes) || AttributeLookup::HasDeprecatedAnnotation(attributes, *classFile))
        return;
    printer->StartOfJavadoc();
    printer->Print(0, wxT("/** @deprecated */"));
    printer->EndOfJavadoc();
}

// The Signature attribute's text, or the descriptor when there is none.
wxString TypeText(ClassFile* classFile, FieldOrMethod* member, bool& isDescriptor)
{
    // isDescriptor is set true only when there is no Signature attribute; callers use it to read
    // throws clauses and to count parameters, because a descriptor and a Signature list different
    // things.
    AttributeSignature* signature = AttributeLookup::GetSignature(member->attributes);
    isDescriptor = signature == nullptr;
    if (signature != nullptr)
        return classFile->constants.GetConstantUtf8(signature->signatureIndex);
    return classFile->constants.GetConstantUtf8(member->descriptorIndex);
}

// Writes "extends" or "implements" and the interfaces joined by ", ".
void WriteInterfaces(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile)
{
    for (unsigned int i = 0; i < classFile->interfaces.size; i++) {
        if (i > 0)
            printer->Print(0, wxT(", "));
        // Each interface entry is a class-constant index whose name is in internal form; it is
        // wrapped as "L" + name + ";" so SignatureWriter reads it as a class type, e.g.
        // java/util/List becomes "Ljava/util/List;".
        const wxString& name = classFile->constants.GetConstantClassName(classFile->interfaces.items[i]);
        SignatureWriter::WriteSignature(printer, 0, references, classFile,
                                        StringConstants::SIGNATURE_L + name + StringConstants::SEMICOLON);
    }
}

// The constructor call that the analysis left as the initial value of the
// enum constant's field, or null.
InvokeNew* FindEnumConstructorCall(ClassFile* classFile, Instruction* enumValue)
{
    // The enum constant is expected to be an indexed instruction naming a field of this class;
    // anything else yields null, which makes WriteEnumValues throw.
    IndexInstruction* read = dynamic_cast<IndexInstruction*>(enumValue);
    if (read == nullptr)
        return nullptr;
    ConstantPool& constants = classFile->constants;
    ConstantFieldref* fieldref = constants.GetConstantFieldref(read->index);
    ConstantNameAndType* nameAndType = constants.GetConstantNameAndType(fieldref->nameAndTypeIndex);
    // The field is found by the name and descriptor indexes of the fieldref's NameAndType entry; a
    // field with no analysed initial value gives null.
    Field* field = classFile->GetField(nameAndType->nameIndex, nameAndType->descriptorIndex);
    if (field == nullptr || field->valueAndMethod == nullptr || field->valueAndMethod->value == nullptr)
        return nullptr;
    Instruction* value = field->valueAndMethod->value;
    // The opcode is tested first, so only an instruction marked INVOKENEW is cast.
    if (value->opcode != Opcodes::INVOKENEW)
        return nullptr;
    return dynamic_cast<InvokeNew*>(value);
}

// A method of an interface with a body of its own: not abstract, not static,
// not private (those need no word), and not the static initializer.
bool IsDefaultMethod(ClassFile* classFile, Method* method, const wxString& name)
{
    // Abstract, static and private methods print without "default", and so do the initializers
    // whose names are excluded below.
    const unsigned short notDefault = Base::ACC_ABSTRACT | Base::ACC_STATIC | Base::ACC_PRIVATE;
    return (classFile->accessFlags & Base::ACC_INTERFACE) != 0 && (method->accessFlags & notDefault) == 0
        && name != StringConstants::CLINIT && name != StringConstants::INIT;
}

// The thrown types of a method's Signature: each "^" and one type, joined
// by ", ".
void WriteSignatureThrows(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                          const wxString& typeText, unsigned int i)
{
    // i starts at the first '^'; each pass writes the type after the '^' and continues at the
    // index WriteSignature returns. Example: "()V^TX;^Ljava/io/IOException;" writes two types
    // separated by ", ". The loop ends at the end of the text or at any character other than '^'.
    unsigned int length = static_cast<unsigned int>(typeText.length());
    bool first = true;
    while (i < length && typeText[i] == '^') {
        if (!first)
            printer->Print(0, wxT(", "));
        first = false;
        i = SignatureWriter::WriteSignature(printer, 0, references, classFile, typeText, length, i + 1);
    }
}

// Writes the Exceptions attribute's class-constant entries separated by ", ", each name shortened
// or qualified by GetThrowsDisplayName.
void WriteExceptionsThrows(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                           Array<unsigned int>& exceptions)
{
    for (unsigned int k = 0; k < exceptions.size; k++) {
        if (k > 0)
            printer->Print(0, wxT(", "));
        printer->Print(0, SourceWriter::GetThrowsDisplayName(
                              references, classFile, classFile->constants.GetConstantClassName(exceptions.items[k])));
    }
}

// " default " and the value of an annotation type's element that has one;
// without it the element would become mandatory at every use.
void WriteAnnotationDefault(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile, Method* method)
{
    // Only methods of an annotation type can carry an element default.
    if ((classFile->accessFlags & Base::ACC_ANNOTATION) == 0)
        return;
    AttributeAnnotationDefault* annotationDefault =
        AttributeLookup::Find<AttributeAnnotationDefault>(method->attributes);
    if (annotationDefault == nullptr || annotationDefault->defaultValue == nullptr)
        return;
    printer->Print(0, StringConstants::SPACE);
    printer->PrintKeyword(0, StringConstants::KEYWORD_DEFAULT);
    printer->Print(0, StringConstants::SPACE);
    SourceWriter::WriteElementValue(printer, references, classFile, annotationDefault->defaultValue);
}

// The anonymous class that a constant's constructor call creates (a
// constant with a body), or null.
ClassFile* FindEnumConstantBody(ClassFile* classFile, InvokeNew* call)
{
    // The methodref's class is the class being constructed; when it is the enum itself, the
    // constant has no body.
    ConstantPool& constants = classFile->constants;
    ConstantMethodref* methodref = constants.GetConstantMethodref(call->index);
    const wxString& name = constants.GetConstantClassName(methodref->classIndex);
    if (name == classFile->thisClassName)
        return nullptr;
    ClassFile* body = classFile->GetInnerClassFile(name);
    // An inner class is accepted as the body only if the analysis gave it a display super type,
    // the mark that the other writers here also use for anonymous classes.
    return body != nullptr && !body->displaySuperType.empty() ? body : nullptr;
}

} // namespace

// ---- File ----

void SourceWriter::WriteSourceFile(Preferences* preferences, Printer* printer, ReferenceMap* references,
                                   ClassFile* classFile)
{
    // The printer is started with the highest line number found anywhere in the class and its
    // nested classes, plus the class file version; the package, the imports and the class follow
    // in that order before End closes the output.
    printer->Start(GetMaxLineNumber(classFile), classFile->majorVersion, classFile->minorVersion);
    if (!classFile->packageName.empty()) {
        printer->StartOfPackage();
        printer->PrintKeyword(0, StringConstants::KEYWORD_PACKAGE);
        printer->Print(0, StringConstants::SPACE);
        // Internal names separate packages with '/', so "com/example" is printed as "com.example".
        printer->Print(0, TextUtil::ReplaceChar(classFile->packageName, wxT('/'), wxT('.')));
        printer->Print(0, StringConstants::SEMICOLON);
        printer->EndOfLine();
        printer->EndOfPackage();
    }
    WriteImports(printer, references, classFile);
    WriteClass(preferences, printer, references, classFile);
    printer->End();
}

// Without a reference map, no import block is written.
void SourceWriter::WriteImports(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile)
{
    if (references == nullptr)
        return;
    Array<Reference*> values;
    references->references.GetValues(values);
    // A nested class is written with its outer classes (Map.Entry), so the
    // outermost class is what must be imported: java/util/Map$Entry imports
    // java.util.Map, once however many of its nested classes are used.
    std::vector<wxString> outermost;
    // Each referenced name is reduced to its outermost class, so that several nested classes of
    // one outer class lead to a single import.
    outermost.reserve(values.size);
    for (unsigned int i = 0; i < values.size; i++)
        if (values.items[i] != nullptr)
            outermost.push_back(ListedNesting::OutermostClassName(classFile, values.items[i]->name));
    // The vector of names is not resized after this point, so the pointers to its strings stay
    // valid while the sort and the loop below run.
    std::vector<const wxString*> names;
    names.reserve(outermost.size());
    for (const wxString& name : outermost)
        names.push_back(&name);
    // Sorting places equal names next to each other, which is what lets the loop below drop
    // duplicates by comparing each name with the previous one only.
    if (!names.empty())
        std::qsort(names.data(), names.size(), sizeof(const wxString*), TextUtil::CompareStringPointers);

    bool any = false;
    const wxString* previous = nullptr;
    for (const wxString* name : names) {
        // The name is a duplicate of the previous one, which was already handled.
        if (previous != nullptr && *previous == *name)
            continue;
        previous = name;
        wxString package = GetPackageName(*name);
        // Classes from this class's own package and from java/lang are not imported. Example:
        // "java/util/Map" has package "java/util" and is imported, while "java/lang/String" is
        // skipped.
        if (package == classFile->packageName || package == wxT("java/lang"))
            continue;
        // StartOfImports is called only before the first import actually written, and EndOfImports
        // only when at least one was written, so a file without imports has no import block.
        if (!any)
            printer->StartOfImports();
        any = true;
        printer->StartOfImportStatement();
        printer->PrintKeyword(0, StringConstants::KEYWORD_IMPORT);
        printer->Print(0, StringConstants::SPACE);
        // The printer receives both the internal name and the dotted name with nested classes
        // shown.
        printer->PrintTypeImport(
            0, *name, TextUtil::ReplaceChar(ListedNesting::NestedDots(classFile, *name), wxT('/'), wxT('.')));
        printer->Print(0, StringConstants::SEMICOLON);
        printer->EndOfImportStatement();
        printer->EndOfLine();
    }
    if (any)
        printer->EndOfImports();
}

// ---- Class ----

void SourceWriter::WriteClass(Preferences* preferences, BasePrinter* printer, ReferenceMap* references,
                              ClassFile* classFile)
{
    // The type declaration is keyed by the class name followed by the class-file suffix.
    printer->StartOfTypeDeclaration(classFile->thisClassName + StringConstants::CLASS_FILE_SUFFIX);
    WriteClassHeader(printer, references, classFile);
    WriteClassBody(preferences, printer, references, classFile);
    printer->EndOfTypeDeclaration();
}

void SourceWriter::WriteClassHeader(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile)
{
    // The deprecation comment and the annotations are printed before the modifiers.
    WriteDeprecation(printer, classFile->attributes, classFile);
    WriteAnnotations(printer, references, classFile, classFile->attributes);

    // This clears the abstract bit on the class file itself, not on a copy, so every later reader
    // of accessFlags sees it cleared as well.
    if (classFile->accessFlags & Base::ACC_ANNOTATION)
        classFile->accessFlags &= static_cast<unsigned short>(~Base::ACC_ABSTRACT);
    unsigned short flags = classFile->accessFlags;
    // The modifier table depends on the kind of class: an inner enum, a top-level enum (which
    // prints "public" at most), a local class (final and abstract only), an inner class, or a
    // top-level class.
    bool hasOuter = classFile->outerClass != nullptr;
    if (flags & Base::ACC_ENUM) {
        if (hasOuter) {
            WriteInnerEnumAccessFlags(printer, flags);
        } else if (flags & Base::ACC_PUBLIC) {
            printer->PrintKeyword(0, StringConstants::KEYWORD_PUBLIC);
            printer->Print(0, StringConstants::SPACE);
        }
    } else if (classFile->localDeclarationBefore != nullptr) {
        // A local class takes no access or static modifier.
        WriteInnerClassAccessFlags(printer, flags & (Base::ACC_FINAL | Base::ACC_ABSTRACT));
    } else if (hasOuter) {
        WriteInnerClassAccessFlags(printer, flags);
    } else {
        WriteClassAccessFlags(printer, flags);
    }

    // The checks run in priority order, and an annotation type also has the interface bit, so it
    // must be tested before the interface case.
    const wxString* kind = &StringConstants::KEYWORD_CLASS;
    if (flags & Base::ACC_ANNOTATION)
        kind = &StringConstants::KEYWORD_AT_INTERFACE;
    else if (flags & Base::ACC_ENUM)
        kind = &StringConstants::KEYWORD_ENUM;
    else if (flags & Base::ACC_INTERFACE)
        kind = &StringConstants::KEYWORD_INTERFACE;
    printer->PrintKeyword(0, *kind);
    printer->Print(0, StringConstants::SPACE);

    AttributeSignature* signature = AttributeLookup::GetSignature(classFile->attributes);
    // With a Signature attribute, the class signature writer prints the name and everything after
    // it, so the extends and implements code below is skipped.
    if (signature != nullptr) {
        SignatureWriter::WriteClassSignature(printer, references, classFile,
                                             classFile->constants.GetConstantUtf8(signature->signatureIndex));
        return;
    }

    printer->PrintTypeDeclaration(0, classFile->thisClassName, classFile->GetSimpleClassName());
    // An annotation type prints no supertypes.
    if (flags & Base::ACC_ANNOTATION)
        return;
    // An enum gets no extends clause and goes on to implements.
    if (!(flags & Base::ACC_ENUM)) {
        if (flags & Base::ACC_INTERFACE) {
            // An interface's superinterfaces are printed after "extends"; the return then keeps
            // the implements clause from being written as well.
            if (classFile->interfaces.size > 0) {
                printer->StartOfExtendsClause();
                printer->PrintKeyword(0, StringConstants::KEYWORD_EXTENDS);
                printer->Print(0, StringConstants::SPACE);
                WriteInterfaces(printer, references, classFile);
                printer->EndOfExtendsClause();
            }
            return;
        }
        const wxString& super = classFile->superClassName;
        // An empty superclass name, or java.lang.Object, prints no extends clause.
        if (!super.empty() && super != StringConstants::JAVA_LANG_OBJECT) {
            printer->StartOfExtendsClause();
            printer->PrintKeyword(0, StringConstants::KEYWORD_EXTENDS);
            printer->Print(0, StringConstants::SPACE);
            SignatureWriter::WriteSignature(printer, 0, references, classFile,
                                            StringConstants::SIGNATURE_L + super + StringConstants::SEMICOLON);
            printer->EndOfExtendsClause();
        }
    }
    WriteImplementsClause(printer, references, classFile);
}

// Prints nothing when the class has no interfaces.
void SourceWriter::WriteImplementsClause(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile)
{
    if (classFile->interfaces.size == 0)
        return;
    printer->StartOfImplementsClause();
    printer->PrintKeyword(0, StringConstants::KEYWORD_IMPLEMENTS);
    printer->Print(0, StringConstants::SPACE);
    WriteInterfaces(printer, references, classFile);
    printer->EndOfImplementsClause();
}

// Enum constants come first in the body, followed by fields, methods and member classes; the same
// routine also writes the body of an enum constant's anonymous class.
void SourceWriter::WriteClassBody(Preferences* preferences, BasePrinter* printer, ReferenceMap* references,
                                  ClassFile* classFile)
{
    printer->StartOfStatementsBlock();
    WriteEnumValues(preferences, printer, references, classFile);
    WriteFields(preferences, printer, references, classFile);
    WriteMethods(preferences, printer, references, classFile);
    WriteInnerClasses(preferences, printer, references, classFile);
    printer->EndOfStatementsBlock();
}

// ---- Enum constants ----

void SourceWriter::WriteEnumValues(Preferences* preferences, BasePrinter* printer, ReferenceMap* references,
                                   ClassFile* classFile)
{
    // A class with no enum constants prints no constant list at all.
    PtrList<Instruction>& values = classFile->enumValues;
    if (values.count == 0)
        return;
    printer->StartOfEnumConstants();
    Method* initializer = classFile->staticInitializer;
    // One visitor serves every constant and takes the static initializer's local variables and
    // flags. Without an initializer it has no local variables and uses the static flag, so the
    // constants are still written in a static context.
    FastSourceWriterVisitor visitor(preferences, printer, references, &classFile->constants,
                                    initializer != nullptr ? &initializer->localVariables : nullptr, classFile,
                                    initializer != nullptr ? initializer->accessFlags : static_cast<unsigned short>(Base::ACC_STATIC));

    // Each constant with the constructor call that creates it; a constant
    // without one cannot be written.
    std::vector<InvokeNew*> calls;
    calls.reserve(values.count);
    // A null constant is given a null call, so it also triggers the throw below.
    for (unsigned int i = 0; i < values.count; i++)
        calls.push_back(values.items[i] != nullptr ? FindEnumConstructorCall(classFile, values.items[i]) : nullptr);
    // Every call is checked before any constant is printed, so a missing call aborts the list
    // instead of leaving part of it written.
    for (InvokeNew* call : calls)
        if (call == nullptr)
            ThrowIndexOutOfBounds();

    // A constant with a body is an instance of an anonymous class, whose
    // body follows the arguments (that class is written nowhere else).
    auto writeConstant = [&](unsigned int i) {
        // end is the line on which the constant, with its arguments, finished; the next separator
        // is printed on that line.
        unsigned short end = WriteEnumValue(printer, &visitor, values.items[i], calls[i]);
        ClassFile* body = FindEnumConstantBody(classFile, calls[i]);
        if (body != nullptr) {
            printer->Print(end, StringConstants::SPACE);
            WriteClassBody(preferences, printer, references, body);
        }
        return end;
    };
    // values.count is known to be non-zero here, so constant 0 exists and is written without a
    // leading separator.
    unsigned short line = writeConstant(0);
    for (unsigned int i = 1; i < values.count; i++) {
        printer->Print(line, wxT(", "));
        if (calls[i]->lineNumber != calls[i - 1]->lineNumber)
            printer->EndOfLine();
        line = writeConstant(i);
    }
    // The semicolon is always written, even when no other members follow.
    printer->Print(line, StringConstants::SEMICOLON);
    printer->EndOfEnumConstants();
}

unsigned short SourceWriter::WriteEnumValue(BasePrinter* printer, FastSourceWriterVisitor* visitor,
                                            Instruction* enumValue, Instruction* constructorCall)
{
    // The constant's own line number is replaced by the call's line number, so its name prints
    // where the constructor call was.
    unsigned short callLine = constructorCall->lineNumber;
    enumValue->lineNumber = callLine;
    visitor->Visit(enumValue);
    InvokeNew* call = dynamic_cast<InvokeNew*>(constructorCall);
    // With two or fewer arguments, only the implied name and ordinal are present and no
    // parentheses are printed. Example: four arguments print "(x, y)" using arguments 2 and 3.
    if (call == nullptr || call->args.count <= 2)
        return callLine;
    // The name and ordinal arguments are implied; the others follow the name.
    printer->Print(callLine, StringConstants::OPEN_PARENTHESIS);
    // Each Visit returns the line where the argument ended, and the following ", " is printed on
    // that line.
    unsigned short line = visitor->Visit(call->args.items[2]);
    for (unsigned int i = 3; i < call->args.count; i++) {
        printer->Print(line, wxT(", "));
        line = visitor->Visit(call->args.items[i]);
    }
    printer->Print(line, StringConstants::CLOSE_PARENTHESIS);
    return line;
}

// ---- Fields ----

wxString SourceWriter::GetFieldDisplayName(const wxString& name)
{
    // A name found in the keyword set gets FIELD_NAME_PREFIX added, so a field called "enum" is
    // printed as FIELD_NAME_PREFIX + "enum".
    if (keywordSet.words.Find(name) != nullptr)
        return StringConstants::FIELD_NAME_PREFIX + name;
    return name;
}

// Returns the access flags of the method that assigns the field's value, or 0 when there is no
// field, no initial value or no assigning method.
unsigned short SourceWriter::GetFieldValueAccessFlags(Field* field)
{
    if (field == nullptr || field->valueAndMethod == nullptr || field->valueAndMethod->method == nullptr)
        return 0;
    return field->valueAndMethod->method->accessFlags;
}

void SourceWriter::WriteFields(Preferences* preferences, BasePrinter* printer, ReferenceMap* references,
                               ClassFile* classFile)
{
    ConstantPool& constants = classFile->constants;
    for (unsigned int i = 0; i < classFile->fields.size; i++) {
        Field* field = classFile->fields.items[i];
        // Synthetic fields are skipped, and so are enum-constant fields, which WriteEnumValues
        // writes.
        if (field == nullptr || (field->accessFlags & (Base::ACC_SYNTHETIC | Base::ACC_ENUM)) != 0)
            continue;
        printer->StartOfFieldDeclaration();
        WriteDeprecation(printer, field->attributes, classFile);
        WriteAnnotations(printer, references, classFile, field->attributes);

        ValueAndMethod* initial = field->valueAndMethod;
        Instruction* value = initial != nullptr ? initial->value : nullptr;
        unsigned short line = value != nullptr ? value->lineNumber : 0;

        WriteFieldAccessFlags(printer, line, field->accessFlags);
        bool isDescriptor;
        wxString typeText = TypeText(classFile, field, isDescriptor);
        SignatureWriter::WriteSignature(printer, line, references, classFile, typeText);
        printer->Print(line, StringConstants::SPACE);

        // The pool text stays as it is: string literals may share the entry.
        wxString name = GetFieldDisplayName(constants.GetConstantUtf8(field->nameIndex));
        // The display name is used for printing, while the raw descriptor is passed on alongside
        // it.
        const wxString& descriptor = constants.GetConstantUtf8(field->descriptorIndex);
        if (field->accessFlags & Base::ACC_STATIC)
            printer->PrintStaticFieldDeclaration(line, classFile->thisClassName, name, descriptor);
        else
            printer->PrintFieldDeclaration(line, classFile->thisClassName, name, descriptor);

        // A ConstantValue attribute takes precedence over an initial value found by the analysis.
        Constant* constant = field->GetConstantValue(constants);
        if (constant != nullptr) {
            printer->Print(line, wxT(" = "));
            // The first character of the type text, for example 'J' for a long descriptor, is
            // passed to WriteConstantValue; an empty type text passes 0.
            WriteConstantValue(printer, line, classFile, constant, typeText.empty() ? wxChar(0) : typeText[0]);
        } else if (value != nullptr) {
            printer->Print(line, wxT(" = "));
            // The value is written in the context of the method that assigns
            // it: a static initializer's anonymous classes take no outer
            // instance.
            Method* assigner = initial->method;
            // A new visitor is made for each field, using the assigning method's local variables
            // and its access flags from GetFieldValueAccessFlags.
            FastSourceWriterVisitor visitor(preferences, printer, references, &constants,
                                            assigner != nullptr ? &assigner->localVariables : nullptr, classFile,
                                            GetFieldValueAccessFlags(field));
            visitor.Visit(value);
        }
        printer->Print(line, StringConstants::SEMICOLON);
        printer->EndOfFieldDeclaration();
    }
}

// ---- Methods ----

bool SourceWriter::HasSeveralConstructors(ClassFile* classFile)
{
    // Counts the constructors, leaving out synthetic and bridge methods so that generated ones do
    // not count.
    unsigned int count = 0;
    for (unsigned int i = 0; i < classFile->methods.size; i++) {
        Method* method = classFile->methods.items[i];
        if (method == nullptr || (method->accessFlags & (Base::ACC_SYNTHETIC | Base::ACC_BRIDGE)) != 0)
            continue;
        if (classFile->constants.GetConstantUtf8(method->nameIndex) == StringConstants::INIT)
            count++;
    }
    return count > 1;
}

// Recognises the enum's public static values() that returns an array of the class signature, and
// valueOf(String) that returns the class signature; WriteMethods leaves both out.
bool SourceWriter::IsEnumSyntheticMethod(ClassFile* classFile, Method* method, const wxString& typeText)
{
    const unsigned short publicStatic = Base::ACC_PUBLIC | Base::ACC_STATIC;
    if ((method->accessFlags & publicStatic) != publicStatic)
        return false;
    const wxString& name = classFile->constants.GetConstantUtf8(method->nameIndex);
    if (name == wxT("values"))
        return typeText == wxT("()[") + classFile->signature;
    if (name == StringConstants::VALUE_OF)
        return typeText == wxT("(") + StringConstants::DESCRIPTOR_JAVA_LANG_STRING + wxT(")") + classFile->signature;
    return false;
}

void SourceWriter::WriteMethods(Preferences* preferences, BasePrinter* printer, ReferenceMap* references,
                                ClassFile* classFile)
{
    ConstantPool& constants = classFile->constants;
    // The constructor count is taken once, before the loop, because it decides whether a
    // default-looking constructor may be left out.
    bool severalConstructors = HasSeveralConstructors(classFile);
    bool isEnum = (classFile->accessFlags & Base::ACC_ENUM) != 0;
    for (unsigned int i = 0; i < classFile->methods.size; i++) {
        Method* method = classFile->methods.items[i];
        if (method == nullptr || (method->accessFlags & (Base::ACC_SYNTHETIC | Base::ACC_BRIDGE)) != 0)
            continue;
        bool isDescriptor;
        wxString typeText = TypeText(classFile, method, isDescriptor);
        if (isEnum && IsEnumSyntheticMethod(classFile, method, typeText))
            continue;

        const wxString& name = constants.GetConstantUtf8(method->nameIndex);
        // A Signature that lists thrown types (type variables among them)
        // gives the throws clause; the Exceptions attribute holds only their
        // erasures.
        unsigned int throwsIndex = isDescriptor ? static_cast<unsigned int>(typeText.length())
                                                : SignatureWriter::GetThrowsIndex(typeText);
        bool hasGenericThrows = throwsIndex < typeText.length();
        bool hasThrows = hasGenericThrows
            || (method->exceptionIndexes != nullptr && method->exceptionIndexes->size > 0);
        bool isInitializerBlock = false;
        // A class with a display super type writes no constructor: one marked as an initializer
        // block is printed as a bare block, and any other is skipped unless it failed and the
        // class has an anonymous name.
        if (name == StringConstants::INIT && !classFile->displaySuperType.empty()) {
            // An anonymous class declares no constructor: what its
            // constructor does besides the super call is its initialiser
            // block; a constructor that failed shows as the listing.
            if (method->isInitializerBlock)
                isInitializerBlock = true;
            else if (!method->containsError || !classFile->HasAnonymousName())
                continue;
        } else if (name == StringConstants::INIT) {
            bool isDefault;
            // An enum constructor's descriptor also carries the implied name and ordinal, so a
            // constructor with no declared parameters counts 2 parameters from a descriptor and 0
            // from a Signature.
            if (isEnum)
                isDefault = SignatureWriter::CountParameters(typeText) == (isDescriptor ? 2u : 0u);
            else if (classFile->localDeclarationBefore != nullptr)
                // A declared local class's constructor shows no enclosing
                // instance and no captured values.
                isDefault = preferences->writeDefaultConstructor == 0 &&
                            SignatureWriter::CountParameters(typeText) ==
                                (isDescriptor ? classFile->localOuterParameter + classFile->localCapturedParameters
                                              : 0u);
            else
                isDefault = typeText == wxT("()V") && preferences->writeDefaultConstructor == 0;
            // A constructor is left out only when it is the only one, its body is empty, it throws
            // nothing and it has the default shape.
            if (!severalConstructors && method->statements.count == 0 && !hasThrows && isDefault)
                continue;
        }
        bool isStaticInitializer = name == StringConstants::CLINIT;
        // An empty static initializer is not printed.
        if (isStaticInitializer && method->statements.count == 0)
            continue;

        printer->StartOfMethodDeclaration();
        WriteDeprecation(printer, method->attributes, classFile);
        // A method already known to have failed gets an error marker comment before its
        // annotations.
        if (method->containsError) {
            printer->StartOfComment();
            printer->StartOfError();
            printer->Print(0, wxT("// ERROR //"));
            printer->EndOfError();
            printer->EndOfComment();
        }
        WriteAnnotations(printer, references, classFile, method->attributes);

        // A static initializer is printed as the "static" keyword alone, with no modifiers,
        // signature or throws clause.
        if (isStaticInitializer) {
            printer->PrintStaticConstructorDeclaration(0, classFile->thisClassName, StringConstants::KEYWORD_STATIC);
        } else if (isInitializerBlock) {
            // The block's braces follow.
        } else {
            WriteMethodAccessFlags(printer, method->accessFlags);
            // "default" goes after the other modifiers and before the signature.
            if (IsDefaultMethod(classFile, method, name)) {
                printer->PrintKeyword(0, StringConstants::KEYWORD_DEFAULT);
                printer->Print(0, StringConstants::SPACE);
            }
            SignatureWriter::WriteMethodSignature(printer, references, classFile, method, typeText, isDescriptor);
            // An Exceptions attribute without entries adds nothing.
            if (hasThrows) {
                printer->StartOfThrowsClause();
                printer->PrintKeyword(0, StringConstants::KEYWORD_THROWS);
                printer->Print(0, StringConstants::SPACE);
                if (hasGenericThrows)
                    WriteSignatureThrows(printer, references, classFile, typeText, throwsIndex);
                else
                    WriteExceptionsThrows(printer, references, classFile, *method->exceptionIndexes);
                printer->EndOfThrowsClause();
            }
            // An annotation element's default is printed after the signature and the throws
            // clause, before the semicolon.
            WriteAnnotationDefault(printer, references, classFile, method);
        }

        // A method without code, such as an abstract or native method, ends with a semicolon
        // instead of a block.
        if (method->code == nullptr) {
            printer->Print(0, StringConstants::SEMICOLON);
        } else {
            printer->StartOfStatementsBlock();
            // A method already marked as failed goes straight to the bytecode listing.
            if (method->containsError) {
                WriteByteCode(printer, references, classFile, method);
            } else {
                // The body is built apart and merged only when it was written
                // whole; a body that fails is replaced by the listing.
                bool failed = false;
                // The statements go into a separate buffer printer and are merged into the main
                // printer only after all of them were written, so a failure leaves no partial body
                // in the output.
                std::unique_ptr<BufferPrinter> body;
                try {
                    body.reset(printer->NewBufferPrinter());
                    WriteStatements(preferences, body.get(), references, classFile, method);
                    printer->Print(body.get());
                } catch (Exception* e) {
                    // Exceptions thrown as pointers are owned by the catcher and deleted here; any
                    // other exception is caught as well and also leads to the listing.
                    delete e;
                    failed = true;
                } catch (...) {
                    failed = true;
                }
                // The buffer is released before the listing is written, whether the body succeeded
                // or failed.
                body.reset();
                if (failed)
                    WriteByteCode(printer, references, classFile, method);
            }
            printer->EndOfStatementsBlock();
        }
        printer->EndOfMethodDeclaration();
    }
}

// A name with no '/' is kept as it is. A name in this class's package, or one found in the
// reference map, is shortened to its simple name, and any other is fully qualified with dots.
// Example: a referenced java/io/IOException becomes "IOException", an unreferenced one
// "java.io.IOException". NestedDotsOfTail then adjusts the result for nesting.
wxString SourceWriter::GetThrowsDisplayName(ReferenceMap* references, ClassFile* classFile,
                                            const wxString& internalName)
{
    wxString result = internalName;
    if (internalName.Find(wxT('/')) != wxNOT_FOUND) {
        bool imported = references != nullptr && references->references.Find(internalName) != nullptr;
        if (GetPackageName(internalName) == classFile->packageName || imported)
            result = InternalNameUtil::AfterLast(internalName, wxT('/'));
        else
            result = TextUtil::ReplaceChar(internalName, wxT('/'), wxT('.'));
    }
    return ListedNesting::NestedDotsOfTail(classFile, internalName, result);
}

// ---- Inner classes ----

void SourceWriter::WriteInnerClasses(Preferences* preferences, BasePrinter* printer, ReferenceMap* references,
                                     ClassFile* classFile)
{
    // Synthetic, anonymous (display super type) and local classes are not written here; the other
    // member classes are written after the methods.
    PtrList<ClassFile>& inner = classFile->innerClassFiles;
    for (unsigned int i = 0; i < inner.count; i++) {
        ClassFile* innerClass = inner.items[i];
        if (innerClass == nullptr || (innerClass->accessFlags & Base::ACC_SYNTHETIC) != 0
            || !innerClass->displaySuperType.empty() || innerClass->localDeclarationBefore != nullptr)
            continue;
        WriteClass(preferences, printer, references, innerClass);
    }
}

// ---- Modifiers ----

void SourceWriter::WriteClassAccessFlags(BasePrinter* printer, unsigned short accessFlags)
{
    // A top-level class can show public, final and abstract only; any other bit is dropped.
    const FlagWord table[] = {
        {Base::ACC_PUBLIC, wxT("public")},
        {Base::ACC_FINAL, wxT("final")},
        {Base::ACC_ABSTRACT, wxT("abstract")},
    };
    WriteFlags(printer, 0, accessFlags, table, sizeof table / sizeof table[0]);
}

void SourceWriter::WriteInnerClassAccessFlags(BasePrinter* printer, unsigned short accessFlags)
{
    // A member class can also show private, protected and static.
    const FlagWord table[] = {
        {Base::ACC_PUBLIC, wxT("public")},
        {Base::ACC_PRIVATE, wxT("private")},
        {Base::ACC_PROTECTED, wxT("protected")},
        {Base::ACC_STATIC, wxT("static")},
        {Base::ACC_FINAL, wxT("final")},
        {Base::ACC_ABSTRACT, wxT("abstract")},
    };
    WriteFlags(printer, 0, accessFlags, table, sizeof table / sizeof table[0]);
}

// An enum whose constants implement its abstract methods carries the
// abstract bit, one without constant bodies the final bit; Java allows
// neither word on an enum.
void SourceWriter::WriteInnerEnumAccessFlags(BasePrinter* printer, unsigned short accessFlags)
{
    const FlagWord table[] = {
        {Base::ACC_PUBLIC, wxT("public")},
        {Base::ACC_PRIVATE, wxT("private")},
        {Base::ACC_PROTECTED, wxT("protected")},
        {Base::ACC_STATIC, wxT("static")},
    };
    WriteFlags(printer, 0, accessFlags, table, sizeof table / sizeof table[0]);
}

// The line number is passed through so that the modifiers land on the same line as the field's
// initial value.
void SourceWriter::WriteFieldAccessFlags(BasePrinter* printer, unsigned short line, unsigned short accessFlags)
{
    const FlagWord table[] = {
        {Base::ACC_PUBLIC, wxT("public")},
        {Base::ACC_PRIVATE, wxT("private")},
        {Base::ACC_PROTECTED, wxT("protected")},
        {Base::ACC_STATIC, wxT("static")},
        {Base::ACC_FINAL, wxT("final")},
        {Base::ACC_VOLATILE, wxT("volatile")},
        {Base::ACC_TRANSIENT, wxT("transient")},
    };
    WriteFlags(printer, line, accessFlags, table, sizeof table / sizeof table[0]);
}

// The table order fixes the order of the printed words, e.g. "public static synchronized".
void SourceWriter::WriteMethodAccessFlags(BasePrinter* printer, unsigned short accessFlags)
{
    const FlagWord table[] = {
        {Base::ACC_PUBLIC, wxT("public")},
        {Base::ACC_PRIVATE, wxT("private")},
        {Base::ACC_PROTECTED, wxT("protected")},
        {Base::ACC_STATIC, wxT("static")},
        {Base::ACC_FINAL, wxT("final")},
        {Base::ACC_SYNCHRONIZED, wxT("synchronized")},
        {Base::ACC_NATIVE, wxT("native")},
        {Base::ACC_ABSTRACT, wxT("abstract")},
        {Base::ACC_STRICT, wxT("strictfp")},
    };
    WriteFlags(printer, 0, accessFlags, table, sizeof table / sizeof table[0]);
}

// ---- Names and lines ----

wxString SourceWriter::GetPackageName(const wxString& internalName)
{
    // Returns the package part of an internal name, as computed by InternalNameUtil.
    return InternalNameUtil::PackageName(internalName);
}

wxString SourceWriter::GetOutermostClassName(const wxString& internalName)
{
    return InternalNameUtil::OutermostClassName(internalName);
}

// Converts '/' to '.' and then lets NestedDots adjust the nested-class separators.
wxString SourceWriter::GetImportName(const wxString& internalName)
{
    return InternalNameUtil::NestedDots(TextUtil::ReplaceChar(internalName, wxT('/'), wxT('.')));
}

// Computes the highest line number from the nested classes (recursively), the fields' initial
// values and each method's statements.
unsigned short SourceWriter::GetMaxLineNumber(ClassFile* classFile)
{
    unsigned short max = 0;
    PtrList<ClassFile>& inner = classFile->innerClassFiles;
    // Walking the inner classes from the end does not change the result, since only the maximum is
    // kept.
    for (unsigned int i = inner.count; i-- > 0;) {
        if (inner.items[i] == nullptr)
            continue;
        unsigned short line = GetMaxLineNumber(inner.items[i]);
        if (line > max)
            max = line;
    }
    for (unsigned int i = 0; i < classFile->fields.size; i++) {
        Field* field = classFile->fields.items[i];
        if (field == nullptr || field->valueAndMethod == nullptr || field->valueAndMethod->value == nullptr)
            continue;
        if (field->valueAndMethod->value->lineNumber > max)
            max = field->valueAndMethod->value->lineNumber;
    }
    for (unsigned int i = 0; i < classFile->methods.size; i++) {
        Method* method = classFile->methods.items[i];
        if (method == nullptr)
            continue;
        PtrList<Instruction>& statements = method->statements;
        // For each method, only its last non-null statement is checked: the loop runs from the end
        // and the break stops it at the first non-null statement it finds.
        for (unsigned int k = statements.count; k-- > 0;) {
            if (statements.items[k] == nullptr)
                continue;
            if (statements.items[k]->lineNumber > max)
                max = statements.items[k]->lineNumber;
            break;
        }
    }
    return max;
}
