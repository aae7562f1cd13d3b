// Display names of classes, and annotations with their element values.
#include <wx/string.h>

#include "core/analysis/ListedNesting.h"
#include "core/analysis/ReferenceMap.h"
#include "core/classfile/Annotation.h"
#include "core/classfile/Attribute.h"
#include "core/classfile/ClassFile.h"
#include "core/classfile/SimpleClassName.h"
#include "core/printer/BasePrinter.h"
#include "core/util/Exception.h"
#include "core/util/InternalNameUtil.h"
#include "core/util/Limits.h"
#include "core/util/StringConstants.h"
#include "core/util/TextUtil.h"
#include "core/writer/SignatureWriter.h"
#include "core/writer/SourceWriter.h"

namespace {

// The internal name of a class descriptor "Lp/C;"; other texts unchanged.
wxString DescriptorToInternalName(const wxString& descriptor)
{
    // Strips the leading 'L' and trailing ';': "Lp/Color;" gives "p/Color". The length test keeps
    // the Mid count from going negative, and "L;" gives an empty name. Primitive and array
    // descriptors come back unchanged.
    if (descriptor.length() >= 2 && descriptor[0] == 'L' && descriptor.Last() == ';')
        return descriptor.Mid(1, descriptor.length() - 2);
    return descriptor;
}

// Declared ahead because annotation values and element values call each other: an annotation holds
// element values, and an element value may be an annotation.
void WriteAnnotationAt(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile, Annotation* annotation,
                       unsigned int depth);

// Writes one element value in Java syntax. `depth` counts the nesting through arrays and
// annotation values. A null item writes nothing.
void WriteElementValueAt(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile, ElementValue* item,
                         unsigned int depth)
{
    if (item == nullptr)
        return;
    // The depth limit bounds the recursion that nested arrays or annotations cause. It is checked
    // before this item prints anything, but text of the enclosing values has already gone to the
    // printer when it throws.
    if (depth > ElementValue::MAX_DEPTH)
        throw new DeserializationException(wxT("Element values nested too deeply"));
    ConstantPool& constants = classFile->constants;
    switch (item->tag) {
    case ElementValue::EV_PRIMITIVE_TYPE:
        SourceWriter::WriteElementValuePrimitiveType(printer, 0, classFile,
                                                     static_cast<ElementValuePrimitiveType*>(item));
        return;
    case ElementValue::EV_ENUM_CONST_VALUE: {
        // An enum constant is written as its type, ".", and the constant name. The name goes out
        // as a static field reference whose owner is the descriptor's internal name, so
        // "Lp/Color;" with "RED" refers to RED of p/Color.
        ElementValueEnumConstValue* value = static_cast<ElementValueEnumConstValue*>(item);
        const wxString& descriptor = constants.GetConstantUtf8(value->typeNameIndex);
        const wxString& name = constants.GetConstantUtf8(value->constNameIndex);
        SignatureWriter::WriteSignature(printer, 0, references, classFile, descriptor);
        printer->Print(0, StringConstants::DOT);
        printer->PrintStaticFieldReference(0, DescriptorToInternalName(descriptor), name, descriptor,
                                           classFile->thisClassName);
        return;
    }
    case ElementValue::EV_CLASS_INFO: {
        // A class literal: the descriptor is written as a type, followed by ".class".
        ElementValueClassInfo* value = static_cast<ElementValueClassInfo*>(item);
        SignatureWriter::WriteSignature(printer, 0, references, classFile,
                                        constants.GetConstantUtf8(value->classInfoIndex));
        printer->Print(0, StringConstants::DOT);
        printer->PrintKeyword(0, StringConstants::KEYWORD_CLASS);
        return;
    }
    case ElementValue::EV_ANNOTATION_VALUE: {
        Annotation* annotation = static_cast<ElementValueAnnotationValue*>(item)->annotationValue;
        // A nested annotation adds one level. A null annotation value writes nothing.
        if (annotation != nullptr)
            WriteAnnotationAt(printer, references, classFile, annotation, depth + 1);
        return;
    }
    case ElementValue::EV_ARRAY_VALUE: {
        PtrArray<ElementValue>& values = static_cast<ElementValueArrayValue*>(item)->values;
        printer->Print(0, StringConstants::OPEN_BRACE);
        // Elements are separated by ", " inside braces, and an empty array gives "{}". The loop
        // stops at the first null item, so no element after it is written.
        for (unsigned int i = 0; i < values.size && values.items[i] != nullptr; i++) {
            if (i > 0)
                printer->Print(0, wxT(", "));
            WriteElementValueAt(printer, references, classFile, values.items[i], depth + 1);
        }
        printer->Print(0, StringConstants::CLOSE_BRACE);
        return;
    }
    default:
        // Any other tag writes nothing.
        return;
    }
}

void WriteAnnotationAt(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile, Annotation* annotation,
                       unsigned int depth)
{
    ConstantPool& constants = classFile->constants;
    // The "@Type" part sits between the printer's annotation-name markers. The element pairs
    // follow outside them.
    printer->StartOfAnnotationName();
    printer->Print(0, StringConstants::AT);
    SignatureWriter::WriteSignature(printer, 0, references, classFile, constants.GetConstantUtf8(annotation->typeIndex));
    printer->EndOfAnnotationName();
    PtrArray<ElementValuePair>& pairs = annotation->elementValuePairs;
    // An annotation without pairs is written as "@Type" alone, with no parentheses.
    if (pairs.size == 0)
        return;
    printer->Print(0, StringConstants::OPEN_PARENTHESIS);
    for (unsigned int i = 0; i < pairs.size; i++) {
        ElementValuePair* pair = pairs.items[i];
        if (pair == nullptr)
            continue;
        const wxString& name = constants.GetConstantUtf8(pair->elementNameIndex);
        if (i > 0)
            printer->Print(0, wxT(", "));
        // A single element named "value" is written without its name.
        if (i > 0 || pairs.size > 1 || name != wxT("value")) {
            // The name is omitted only for a single pair named "value", giving @A(5). Two pairs a
            // and b give a, the equals text, 1, then ", " and b likewise.
            printer->Print(0, name);
            printer->Print(0, StringConstants::EQUALS);
        }
        // The pair values keep the annotation's depth. Only arrays and nested annotations raise
        // it.
        WriteElementValueAt(printer, references, classFile, pair->elementValue, depth);
    }
    printer->Print(0, StringConstants::CLOSE_PARENTHESIS);
}

// Whether the simple name of a top-level class names, where the class is
// written, one of the classes that enclose that place or a member of one
// of them: Outer$Builder inside Outer hides a class Builder of the package
// or of an import, which only its qualified name reaches then.
bool NestedClassHides(ClassFile* classFile, const wxString& simple, const wxString& internalName)
{
    ClassFile* enclosing = classFile;
    // Walks from the class being written out through its outer classes. The WRITER_CLASS_CHAIN
    // bound ends a long or cyclic outer chain.
    for (unsigned int i = 0; enclosing != nullptr && i < Limits::WRITER_CLASS_CHAIN; i++) {
        // A nested enclosing class with the same simple name hides the top-level class, unless it
        // is that class itself. Writing inside p/Outer$Builder, a reference to p/Builder is
        // hidden.
        if (enclosing->outerClass != nullptr && enclosing->thisClassName != internalName &&
            HasSimpleClassName(enclosing, simple))
            return true;
        PtrList<ClassFile>& members = enclosing->innerClassFiles;
        for (unsigned int m = 0; m < members.count; m++) {
            ClassFile* member = members.items[m];
            // Members of each enclosing level hide the name too. Anonymous members are skipped,
            // and so is the named class itself.
            if (member != nullptr && HasSimpleClassName(member, simple) && member->thisClassName != internalName &&
                !member->IsAnonymous())
                return true;
        }
        enclosing = enclosing->outerClass;
    }
    return false;
}

} // namespace

// Whether the class of the internal name is in the package, compared in
// place (the package of a name is what comes before its last '/').
static bool InPackage(const wxString& internalName, const wxString& packageName)
{
    // Searches from the end for the last '/'. For "p/q/C" and "p/q", at is 3, so the lengths match
    // and the first 3 characters are compared. A name without '/' has an empty package and matches
    // only an empty package name.
    int at = internalName.Find(wxT('/'), true);
    size_t length = at == wxNOT_FOUND ? 0 : static_cast<size_t>(at);
    return packageName.length() == length && internalName.compare(0, length, packageName) == 0;
}

wxString SourceWriter::GetDisplayName(ReferenceMap* references, ClassFile* classFile, const wxString& internalName)
{
    // Chooses how a class name is spelled inside classFile. Local classes and members of unnamed
    // classes are handled first, then the class itself, the default package, other packages, its
    // own inner classes and the same package. A hiding check follows, and the result goes through
    // NestedDotsOfTail.
    wxString result;
    const wxString& self = classFile->thisClassName;
    // A local class declared in its method goes by its own name there.
    ClassFile* local = internalName.Find(wxT('$')) != wxNOT_FOUND ? classFile->FindInRequest(internalName) : nullptr;
    if (local != nullptr && local->localDeclarationBefore != nullptr)
        return local->GetSimpleClassName();
    // A member class of an anonymous or local class: no name qualifies that
    // class, so inside its body the member goes by its name below it.
    if (local != nullptr) {
        ClassFile* unnamed = local->outerClass;
        // Climbs from the found class's outer class to the first anonymous one, bounded like the
        // other chain walks. If none is found, unnamed stays null and the checks below that need
        // it are skipped.
        for (unsigned int i = 0; unnamed != nullptr && !unnamed->IsAnonymous() && i < Limits::WRITER_CLASS_CHAIN; i++)
            unnamed = unnamed->outerClass;
        // For unnamed "p/A$1" the prefix is "p/A$1$", so "p/A$1$In" leaves "In" for NestedDots.
        const wxString prefix = unnamed != nullptr ? unnamed->thisClassName + wxT("$") : wxString();
        ClassFile* enclosing = classFile;
        // The short name applies only when classFile is the unnamed class or lies inside it.
        for (unsigned int i = 0; unnamed != nullptr && enclosing != nullptr && i < Limits::WRITER_CLASS_CHAIN; i++) {
            if (enclosing == unnamed) {
                // A name that does not strictly extend the prefix leaves the walk and falls
                // through to the rules below.
                if (!internalName.StartsWith(prefix) || internalName.length() <= prefix.length())
                    break;
                return InternalNameUtil::NestedDots(internalName.Mid(prefix.length()));
            }
            enclosing = enclosing->outerClass;
        }
        // Outside its body, a member of a declared local class goes by the
        // local class's own name (Group.Item), never by its binary one.
        if (unnamed != nullptr && unnamed->localDeclarationBefore != nullptr && internalName.StartsWith(prefix) &&
            internalName.length() > prefix.length())
            return unnamed->GetSimpleClassName() + wxT(".") +
                   InternalNameUtil::NestedDots(internalName.Mid(prefix.length()));
    }
    // A nested class naming itself uses GetSimpleClassName. An empty result falls through to the
    // general rule.
    if (internalName == self && classFile->outerClass != nullptr) {
        result = classFile->GetSimpleClassName();
        // Its name as a member ($Inner of Outer$$Inner) keeps every '$'.
        if (!result.empty())
            return result;
    }
    if (internalName == self) {
        // A class shown without its outer class: its own simple name.
        result = InternalNameUtil::AfterLast(
            TextUtil::ReplaceChar(ListedNesting::NestedDots(classFile, internalName), wxT('/'), wxT('.')), wxT('.'));
    } else if (internalName.Find(wxT('/')) == wxNOT_FOUND) {
        // A name without '/' is in the default package and is written as it stands.
        result = internalName;
    } else if (!InPackage(internalName, classFile->packageName)) {
        // A class of another package found in the reference map is written by its simple name, so
        // java/util/List becomes List. Otherwise it is fully qualified as java.util.List.
        if (references != nullptr && references->references.Find(internalName) != nullptr)
            result = InternalNameUtil::AfterLast(internalName, wxT('/'));
        else
            result = TextUtil::ReplaceChar(internalName, wxT('/'), wxT('.'));
    } else if (classFile->GetInnerClassFile(internalName) != nullptr) {
        // An inner class of classFile drops the outer name and its '$': with self "p/Outer",
        // "p/Outer$In" gives "In". This relies on the inner name starting with self and '$'.
        result = internalName.Mid(self.length() + 1);
    } else {
        // Another class of the same package: the part after the last '/'.
        result = InternalNameUtil::AfterLast(internalName, wxT('/'));
    }
    // Only a packaged top-level name written as a bare simple name can be hidden. In that case it
    // is fully qualified with dots, so p/Builder becomes "p.Builder".
    if (internalName.Find(wxT('$')) == wxNOT_FOUND && internalName.Find(wxT('/')) != wxNOT_FOUND &&
        result.Find(wxT('/')) == wxNOT_FOUND && result.Find(wxT('.')) == wxNOT_FOUND &&
        NestedClassHides(classFile, result, internalName))
        result = TextUtil::ReplaceChar(internalName, wxT('/'), wxT('.'));
    // Every path reaching here goes through NestedDotsOfTail. The early returns above skip it.
    return ListedNesting::NestedDotsOfTail(classFile, internalName, result);
}

void SourceWriter::WriteAnnotations(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                                    PtrArray<Attribute>& attributes)
{
    // Visible and invisible annotation attributes are both written, in attribute order. Other
    // attributes and null entries are ignored.
    for (unsigned int i = 0; i < attributes.size; i++) {
        Attribute* attribute = attributes.items[i];
        if (attribute == nullptr)
            continue;
        if (attribute->tag == Attribute::ATTRIBUTE_RUNTIME_VISIBLE_ANNOTATIONS)
            WriteAnnotationList(printer, references, classFile,
                                static_cast<AttributeRuntimeVisibleAnnotations*>(attribute)->annotations);
        else if (attribute->tag == Attribute::ATTRIBUTE_RUNTIME_INVISIBLE_ANNOTATIONS)
            WriteAnnotationList(printer, references, classFile,
                                static_cast<AttributeRuntimeInvisibleAnnotations*>(attribute)->annotations);
    }
}

void SourceWriter::WriteAnnotationList(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                                       PtrArray<Annotation>& annotations)
{
    for (unsigned int i = 0; i < annotations.size; i++) {
        Annotation* annotation = annotations.items[i];
        if (annotation == nullptr)
            continue;
        // Each annotation is wrapped in the printer's annotation markers. Null entries are
        // skipped.
        printer->StartOfAnnotation();
        WriteAnnotation(printer, references, classFile, annotation);
        printer->EndOfAnnotation();
    }
}

void SourceWriter::WriteAnnotation(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                                   Annotation* annotation)
{
    // Starts at depth 0. A null annotation writes nothing.
    if (annotation != nullptr)
        WriteAnnotationAt(printer, references, classFile, annotation, 0);
}

void SourceWriter::WriteParameterAnnotations(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                                             PtrArray<Annotation>& annotations)
{
    // Parameter annotations carry no start or end markers. Each is followed by a space so the
    // parameter declaration continues on the same line.
    for (unsigned int i = 0; i < annotations.size; i++) {
        Annotation* annotation = annotations.items[i];
        if (annotation == nullptr)
            continue;
        WriteAnnotation(printer, references, classFile, annotation);
        printer->Print(0, StringConstants::SPACE);
    }
}

void SourceWriter::WriteElementValue(BasePrinter* printer, ReferenceMap* references, ClassFile* classFile,
                                     ElementValue* item)
{
    // The public entry for a single element value, starting at depth 0.
    WriteElementValueAt(printer, references, classFile, item, 0);
}
