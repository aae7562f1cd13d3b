// Types, type parameters and method headers written from descriptors and
// generic signatures, including hostile texts.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/analysis/ReferenceMap.h"
#include "core/classfile/Annotation.h"
#include "core/classfile/AttributeLookup.h"
#include "core/util/Exception.h"
#include "core/writer/SignatureWriter.h"
#include "core/writer/SourceWriter.h"
#include "support/printer/RecordingPrinter.h"
#include "WriterTestSupport.h"
#include "support/util/Outcome.h"

namespace {

// Fixture for signature writing: a model of the written class (q/K by default) and a ReferenceMap
// filled with the given internal names. The cases show that a class in the map is written by its
// simple name. A class of another package that is not in the map is written fully qualified.
struct Context {
    ModelBuilder model;
    ReferenceMap references;

    explicit Context(const wxString& name = wxT("q/K"), std::vector<const wxChar*> imported = {}) : model(name)
    {
        for (const wxChar* n : imported)
            references.Add(n);
    }
    // Returns the model's class file, which the builder still owns.
    ClassFile* Class() { return model.classFile.get(); }
};

// Finishes the model, writes the whole signature and returns only the printed text.
wxString TypeText(Context& context, const wxString& signature)
{
    context.model.Finish();
    RecordingPrinter printer;
    SignatureWriter::WriteSignature(&printer, 0, &context.references, context.Class(), signature);
    return printer.Text();
}

TEST(SignatureWriter, Types)
{
    struct Case {
        const wxChar* signature;
        std::vector<const wxChar*> imported;
        const wxChar* expected;
    };
    // Rows are a signature, the imports for that row and the expected text. For example,
    // "[Ljava/lang/String;" gives String[] when java/lang/String is imported and
    // java.lang.String[] when it is not. The letters X and Y come out as int. A class name
    // starting with '[', as in "L[I;", is read as an array type. q/K itself, q/Other of its
    // package and Top of the default package stay short. The nested a/b/C$D is dotted, and
    // shortened to C.D when imported.
    const Case cases[] = {
        {wxT("[[I"), {}, wxT("int[][]")},
        {wxT("[Ljava/lang/String;"), {wxT("java/lang/String")}, wxT("String[]")},
        {wxT("[Ljava/lang/String;"), {}, wxT("java.lang.String[]")},
        {wxT("Ljava/util/Map<Ljava/lang/String;+Ljava/lang/Number;>;"),
         {wxT("java/util/Map"), wxT("java/lang/String"), wxT("java/lang/Number")},
         wxT("Map<String, ? extends Number>")},
        {wxT("Ljava/util/List<*>;"), {wxT("java/util/List")}, wxT("List<?>")},
        {wxT("Ljava/util/List<-Ljava/lang/Integer;>;"), {wxT("java/util/List"), wxT("java/lang/Integer")},
         wxT("List<? super Integer>")},
        {wxT("Lp/Outer<TT;>.Inner;"), {wxT("p/Outer")}, wxT("Outer<T>.Inner")},
        {wxT("Lp/Outer<TT;>.Inner<TU;>;"), {wxT("p/Outer")}, wxT("Outer<T>.Inner<U>")},
        {wxT("TT;"), {}, wxT("T")},
        {wxT("[TE;"), {}, wxT("E[]")},
        {wxT("X"), {}, wxT("int")},
        {wxT("Y"), {}, wxT("int")},
        {wxT("V"), {}, wxT("void")},
        {wxT("Z"), {}, wxT("boolean")},
        {wxT("L[I;"), {}, wxT("int[]")},
        {wxT("[L[Ljava/lang/String;;"), {wxT("java/lang/String")}, wxT("String[][]")},
        {wxT("Lq/K;"), {}, wxT("K")},
        {wxT("Lq/Other;"), {}, wxT("Other")},
        {wxT("LTop;"), {}, wxT("Top")},
        {wxT("La/b/C$D;"), {}, wxT("a.b.C.D")},
        {wxT("La/b/C$D;"), {wxT("a/b/C$D")}, wxT("C.D")},
    };
    for (const Case& c : cases) {
        // A fresh Context per row keeps one row's imports out of the next.
        Context context(wxT("q/K"), c.imported);
        EXPECT_EQ(TypeText(context, c.signature), c.expected) << c.signature;
    }
}

TEST(SignatureWriter, TypeCallsAndResult)
{
    Context context(wxT("q/K"), {wxT("java/util/List")});
    context.model.Finish();
    RecordingPrinter printer;
    wxString text = wxT("Ljava/util/List<TT;>;I");
    // The call passes the text's length as the end and 0 as the start. "Ljava/util/List<" is 16
    // characters, "TT;" brings it to 19 and ">;" to 21. So the returned 21 is the index of the
    // trailing 'I', which is not written: one type is written and the index where the next begins
    // is returned. The class goes out as a type reference carrying both java/util/List and the
    // written class q/K.
    unsigned int end = SignatureWriter::WriteSignature(&printer, 7, &context.references, context.Class(), text,
                                                       static_cast<unsigned int>(text.length()), 0);
    EXPECT_EQ(end, 21u);
    EXPECT_EQ(printer.Dump(), wxT("PrintTypeReference @7 \"List\" [java/util/List q/K]\n"
                                  "Print @7 \"<\"\nPrint @7 \"T\"\nPrint @7 \">\"\n"));
}

// Inner classes seen from their outer class, from the same package and from
// another package.
TEST(SignatureWriter, InnerClassDisplayNames)
{
    // The outer class owns the inner one after release. The inner gets its outerClass link first,
    // and the outer is finished only once its member list is complete.
    ModelBuilder outer(wxT("p/A"));
    ModelBuilder inner(wxT("p/A$B"));
    ClassFile* innerClass = inner.Finish();
    innerClass->outerClass = outer.classFile.get();
    outer.classFile->innerClassFiles.Add(inner.classFile.release());
    ClassFile* outerClass = outer.Finish();
    // The nullptr passes no ReferenceMap. The member is named B from its outer class and from
    // itself, and the outer is A from the inner. A class of the same package sees A.B, and one of
    // another package sees p.A.B.
    EXPECT_EQ(SourceWriter::GetDisplayName(nullptr, outerClass, wxT("p/A$B")), wxT("B"));
    EXPECT_EQ(SourceWriter::GetDisplayName(nullptr, innerClass, wxT("p/A$B")), wxT("B"));
    EXPECT_EQ(SourceWriter::GetDisplayName(nullptr, innerClass, wxT("p/A")), wxT("A"));

    ModelBuilder sibling(wxT("p/C"));
    EXPECT_EQ(SourceWriter::GetDisplayName(nullptr, sibling.Finish(), wxT("p/A$B")), wxT("A.B"));
    ModelBuilder stranger(wxT("r/C"));
    EXPECT_EQ(SourceWriter::GetDisplayName(nullptr, stranger.Finish(), wxT("p/A$B")), wxT("p.A.B"));
}

// A class of the package (or an imported one) whose simple name a member
// class of the written class, or that class itself, takes is reached by its
// qualified name only: `static class Builder implements Builder<A>` names
// itself. Other names, and the member itself, keep their short forms.
TEST(SignatureWriter, NamesHiddenByMemberClasses)
{
    // Same setup, with a member named Builder that shares its simple name with p/Builder of the
    // same package.
    ModelBuilder outer(wxT("p/A"));
    ModelBuilder inner(wxT("p/A$Builder"));
    ClassFile* innerClass = inner.Finish();
    innerClass->outerClass = outer.classFile.get();
    outer.classFile->innerClassFiles.Add(inner.classFile.release());
    ClassFile* outerClass = outer.Finish();
    // From the member and from its outer class, p/Builder must be qualified. p/Other and the
    // member itself keep their short names, and r/A of another package is qualified as usual.
    EXPECT_EQ(SourceWriter::GetDisplayName(nullptr, innerClass, wxT("p/Builder")), wxT("p.Builder"));
    EXPECT_EQ(SourceWriter::GetDisplayName(nullptr, outerClass, wxT("p/Builder")), wxT("p.Builder"));
    EXPECT_EQ(SourceWriter::GetDisplayName(nullptr, outerClass, wxT("p/Other")), wxT("Other"));
    EXPECT_EQ(SourceWriter::GetDisplayName(nullptr, innerClass, wxT("p/A$Builder")), wxT("Builder"));
    EXPECT_EQ(SourceWriter::GetDisplayName(nullptr, innerClass, wxT("r/A")), wxT("r.A"));
    // Unrelated to the member, another class of the package keeps its name.
    ModelBuilder stranger(wxT("p/C"));
    // p/C has no member named Builder, so the same p/Builder stays short.
    EXPECT_EQ(SourceWriter::GetDisplayName(nullptr, stranger.Finish(), wxT("p/Builder")), wxT("Builder"));
}

// Malformed texts end, print what they can and never read out of bounds;
// nesting beyond the bound throws the signature exception.
TEST(SignatureWriter, HostileTexts)
{
    // Truncated, unbalanced and unknown texts. Each must return an end inside the text and, for a
    // non-empty text, past its first character, so a caller moving to the returned index always
    // moves forward.
    const wxChar* texts[] = {
        wxT(""), wxT("L"), wxT("Ljava/util/List<"), wxT("Ljava/util/List<Ljava/lang/String;"), wxT("[[["),
        wxT("TT"), wxT("T"), wxT("<"), wxT("Q"), wxT("+"), wxT("-"), wxT("L<<<<"), wxT("L>>>;"),
        wxT("Lp/A<TT;>."), wxT("Lp/A<TT;>.<"), wxT("L["), wxT("[L["), wxT("*;;;"), wxT("Lp/A<QQQ>;"),
    };
    for (const wxChar* t : texts) {
        Context context;
        wxString text(t);
        context.model.Finish();
        RecordingPrinter printer;
        unsigned int end = SignatureWriter::WriteSignature(&printer, 0, &context.references, context.Class(), text,
                                                           static_cast<unsigned int>(text.length()), 0);
        EXPECT_LE(end, text.length()) << t;
        if (!text.empty()) {
            EXPECT_GT(end, 0u) << t;
        }
    }

    // An end index past the text is clamped to it.
    Context clamped;
    clamped.model.Finish();
    RecordingPrinter printer;
    // An end of 1000 on "Lp/A" is clamped to 4, the text's length; a null ReferenceMap is accepted
    // here too.
    EXPECT_EQ(SignatureWriter::WriteSignature(&printer, 0, nullptr, clamped.Class(), wxT("Lp/A"), 1000, 0), 4u);
}

TEST(SignatureWriter, DeepNesting)
{
    struct Case {
        wxString text;
        bool throws;
    };
    // 100000 nested "Lp/A<" openings, never closed.
    wxString deepArguments;
    for (int i = 0; i < 100000; i++)
        deepArguments += wxT("Lp/A<");
    // Deeply nested type arguments and 100000 nested wildcards throw SignatureFormatException.
    // 100000 array dimensions and 50000 "L[" wrappers are written without throwing.
    const Case cases[] = {
        {deepArguments, true},
        {wxString(wxT('+'), 100000) + wxT("I"), true},
        {wxString(wxT('['), 100000) + wxT("I"), false},
        {[] {
             wxString s;
             for (int i = 0; i < 50000; i++)
                 s += wxT("L[");
             return s + wxT("I");
         }(),
         false},
    };
    for (const Case& c : cases) {
        Context context;
        context.model.Finish();
        RecordingPrinter printer;
        Outcome outcome
            = CaptureOutcome([&] { SignatureWriter::WriteSignature(&printer, 0, nullptr, context.Class(), c.text); });
        EXPECT_EQ(c.throws ? "SignatureFormatException" : "none", outcome.kind);
        // Each text is wrapped as a single parameter, and CountParameters returns 1 at every
        // depth, even for the texts that writing rejects.
        EXPECT_EQ(SignatureWriter::CountParameters(wxT("(") + c.text + wxT(")V")), 1u);
    }
}

TEST(SignatureWriter, TypeParameters)
{
    struct Case {
        const wxChar* text;
        const wxChar* expected;
        unsigned int end;
    };
    // Rows are a text, the expected output and the returned end, which is the index just past '>'.
    // For the K, V row that is 1 + 2 + 18 + 2 + 18 + 1 = 42, where the superclass begins. Object
    // as the only bound is dropped, an empty class bound "::" shows only the interface bounds, and
    // several bounds are joined with " & ". A text not starting with '<' writes nothing and
    // returns 0.
    const Case cases[] = {
        {wxT("<T:Ljava/lang/Object;>"), wxT("<T>"), 22},
        {wxT("<T::Ljava/lang/Comparable<TT;>;>"), wxT("<T extends Comparable<T>>"), 32},
        {wxT("<K:Ljava/lang/Object;V:Ljava/lang/Number;>Ljava/lang/Object;"), wxT("<K, V extends Number>"), 42},
        {wxT("<T:Ljava/lang/Object;:Ljava/lang/Runnable;>"), wxT("<T extends Object & Runnable>"), 43},
        {wxT("<T::Ljava/lang/Runnable;:Ljava/io/Serializable;>"), wxT("<T extends Runnable & Serializable>"), 48},
        {wxT("<E:Ljava/lang/Enum<TE;>;>"), wxT("<E extends Enum<E>>"), 25},
        {wxT("Ljava/lang/Object;"), wxT(""), 0},
        // Malformed lists end at the end of the text.
        {wxT("<"), wxT("<>"), 1},
        {wxT("<T"), wxT("<T>"), 2},
        {wxT("<T:"), wxT("<T>"), 3},
        {wxT("<T:Q"), wxT("<T extends >"), 4},
    };
    for (const Case& c : cases) {
        Context context(wxT("q/K"), {wxT("java/lang/Object"), wxT("java/lang/Comparable"), wxT("java/lang/Number"),
                                     wxT("java/lang/Runnable"), wxT("java/io/Serializable"), wxT("java/lang/Enum")});
        context.model.Finish();
        RecordingPrinter printer;
        wxString text(c.text);
        unsigned int end = SignatureWriter::WriteTypeParameters(&printer, 0, &context.references, context.Class(),
                                                                text, static_cast<unsigned int>(text.length()));
        EXPECT_EQ(printer.Text(), c.expected) << c.text;
        EXPECT_EQ(end, c.end) << c.text;
    }
}

TEST(SignatureWriter, CountParameters)
{
    // Long and double count as one parameter each, as does the String array, giving 4.
    EXPECT_EQ(SignatureWriter::CountParameters(wxT("(IJ[Ljava/lang/String;D)V")), 4u);
    // The type parameters before '(' and the type arguments inside a parameter are skipped,
    // leaving 2.
    EXPECT_EQ(SignatureWriter::CountParameters(wxT("<T:Ljava/lang/Object;>(TT;Ljava/util/List<TT;>;)V")), 2u);
    EXPECT_EQ(SignatureWriter::CountParameters(wxT("()V")), 0u);
    // A text with no parameter list counts 0.
    EXPECT_EQ(SignatureWriter::CountParameters(wxT("V")), 0u);
    // An inner-class type with its own arguments and the array named as a class, "L[I;", count as
    // one each.
    EXPECT_EQ(SignatureWriter::CountParameters(wxT("(Lp/A<TT;>.B;L[I;)V")), 2u);
}

// ---- Method headers ----

struct MethodCase {
    // Method-header fixture: a class with the given flags and one method with a one-byte code
    // array, plus an optional Signature attribute. java/lang/String and java/util/List are
    // imported, so they print short.
    ModelBuilder model;
    ReferenceMap references;
    Method* method;

    MethodCase(const wxString& owner, unsigned short classFlags, unsigned short flags, const wxString& name,
               const wxString& descriptor, const wxString& signature = wxString())
        : model(owner, classFlags)
    {
        method = model.AddMethod(flags, name, descriptor, {0xb1});
        if (!signature.empty())
            ModelBuilder::AppendAttribute(method->attributes,
                                          new AttributeSignature(model.Utf8(wxT("Signature")), model.Utf8(signature)));
        references.Add(wxT("java/lang/String"));
        references.Add(wxT("java/util/List"));
    }

    // Names a parameter slot: a LocalVariable starting at 0.
    LocalVariable* Local(int slot, const wxString& name, bool isFinal = false)
    {
        LocalVariable* variable = new LocalVariable(0, 10, name.empty() ? -1 : static_cast<int>(model.Utf8(name)),
                                                    -1, slot);
        variable->finalFlag = isFinal ? 1 : 0;
        method->localVariables.Add(variable);
        return variable;
    }

    // Finishes the model and writes the header from the descriptor or, with false, from the
    // Signature attribute's text. Pass false only where the constructor was given a signature.
    wxString Header(bool isDescriptor = true)
    {
        ClassFile* classFile = model.Finish();
        RecordingPrinter printer;
        const wxString& typeText =
            isDescriptor ? classFile->constants.GetConstantUtf8(method->descriptorIndex)
                         : classFile->constants.GetConstantUtf8(
                               AttributeLookup::GetSignature(method->attributes)->signatureIndex);
        SignatureWriter::WriteMethodSignature(&printer, &references, classFile, method, typeText, isDescriptor);
        return printer.Text();
    }
};

TEST(SignatureWriter, MethodHeaders)
{
    {
        // Parameter names default to argN, where N is the local slot. this takes 0, int 1, long 2
        // and 3, String 4 and double 5.
        MethodCase c(wxT("p/A"), 0x21, 0x0001, wxT("f"), wxT("(IJLjava/lang/String;D)V"));
        EXPECT_EQ(c.Header(), wxT("void f(int arg1, long arg2, String arg4, double arg5)"));
    }
    {
        // 0x0009 includes the static bit 0x0008, so there is no this: double takes slots 0 and 1
        // and int lands at 2.
        MethodCase c(wxT("p/A"), 0x21, 0x0009, wxT("g"), wxT("(DI)[I"));
        EXPECT_EQ(c.Header(), wxT("int[] g(double arg0, int arg2)"));
    }
    {
        // A method named after a Java keyword gets the zqMethod_ prefix. "This" differs in case
        // and is kept.
        MethodCase c(wxT("p/A"), 0x21, 0x0001, wxT("assert"), wxT("()V"));
        EXPECT_EQ(c.Header(), wxT("void zqMethod_assert()"));
    }
    {
        MethodCase c(wxT("p/A"), 0x21, 0x0001, wxT("This"), wxT("()V"));
        EXPECT_EQ(c.Header(), wxT("void This()"));
    }
    {
        // The type parameter and the bounded wildcard come from the signature. The thrown type
        // after '^' stays out of the header.
        MethodCase c(wxT("p/A"), 0x21, 0x0001, wxT("get"), wxT("(Ljava/util/List;)Ljava/lang/Object;"),
                     wxT("<T:Ljava/lang/Object;>(Ljava/util/List<+TT;>;)TT;^Ljava/lang/Exception;"));
        EXPECT_EQ(c.Header(false), wxT("<T> T get(List<? extends T> arg1)"));
    }
    {
        // Names, final parameters and a parameter whose name is unknown.
        MethodCase c(wxT("p/A"), 0x21, 0x0001, wxT("f"), wxT("(ILjava/lang/String;J)V"));
        c.Local(0, wxT("this"));
        c.Local(1, wxT("count"), true);
        c.Local(2, wxT(""));
        RecordingPrinter unused;
        EXPECT_EQ(c.Header(), wxT("void f(final int count, String ???, long arg3)"));
    }
}

// With the varargs flag the last parameter, when it is an array, is written
// with "..." for its last dimension; without the flag, or when the last
// parameter is no array, nothing changes.
TEST(SignatureWriter, VarargsParameters)
{
    struct Case {
        const wxChar* owner;
        unsigned short flags;
        const wxChar* name;
        const wxChar* descriptor;
        const wxChar* signature;
        const wxChar* expected;
    };
    // 0x0081 carries the varargs bit 0x0080, and 0x0089 adds static, so its only parameter starts
    // at slot 0. "..." replaces only the last dimension, so String[][] becomes String[]....
    // Generic T[] and List<T>[] take it too. 0x0001, a non-array last parameter or an empty list
    // leave the text alone. A constructor is written with the class's simple name.
    const Case cases[] = {
        {wxT("p/A"), 0x0081, wxT("f"), wxT("(Ljava/lang/String;[I)V"), nullptr, wxT("void f(String arg1, int... arg2)")},
        {wxT("p/A"), 0x0089, wxT("f"), wxT("([[Ljava/lang/String;)V"), nullptr, wxT("void f(String[]... arg0)")},
        {wxT("p/A"), 0x0081, wxT("f"), wxT("([Ljava/util/List;)V"), wxT("<T:Ljava/lang/Object;>([Ljava/util/List<TT;>;)V"),
         wxT("<T> void f(List<T>... arg1)")},
        {wxT("p/A"), 0x0081, wxT("f"), wxT("([Ljava/lang/Object;)V"), wxT("<T:Ljava/lang/Object;>([TT;)V"),
         wxT("<T> void f(T... arg1)")},
        {wxT("p/A"), 0x0001, wxT("f"), wxT("([I)V"), nullptr, wxT("void f(int[] arg1)")},
        {wxT("p/A"), 0x0081, wxT("f"), wxT("([II)V"), nullptr, wxT("void f(int[] arg1, int arg2)")},
        {wxT("p/A"), 0x0081, wxT("f"), wxT("()V"), nullptr, wxT("void f()")},
        {wxT("p/A"), 0x0081, wxT("<init>"), wxT("([I)V"), nullptr, wxT("A(int... arg1)")},
    };
    for (const Case& c : cases) {
        // A null signature in a row means the header comes from the descriptor.
        MethodCase m(c.owner, 0x21, c.flags, c.name, c.descriptor, c.signature != nullptr ? c.signature : wxT(""));
        EXPECT_EQ(m.Header(c.signature == nullptr), c.expected) << c.descriptor;
    }
    // The hidden outer instance of an inner class's constructor is first;
    // the varargs parameter is still the last one.
    MethodCase inner(wxT("p/A$B"), 0x0001, 0x0081, wxT("<init>"), wxT("(Lp/A;[Ljava/lang/String;)V"));
    ModelBuilder outer(wxT("p/A"));
    inner.model.classFile->outerClass = outer.Finish();
    // The hidden outer instance takes slot 1, so the String array at slot 2 is written with "...".
    EXPECT_EQ(inner.Header(), wxT("B(String... arg2)"));
}

TEST(SignatureWriter, ThrowsIndex)
{
    struct Case {
        const wxChar* text;
        unsigned int expected;
    };
    // The result is the index of the first '^' after the return type: 3 in "()V^TE;". In the
    // second row, "<E:Ljava/lang/Exception;>" is 25 characters and "(TE;)V" brings the count to
    // 31.
    const Case cases[] = {
        {wxT("()V^TE;"), 3},
        {wxT("<E:Ljava/lang/Exception;>(TE;)V^TE;^Ljava/io/IOException;"), 31},
        {wxT("(Ljava/util/Map<TK;TV;>;)Ljava/util/List<TV;>;^TE;"), 46},
        // No thrown types, or none that is whole: the text's length.
        {wxT("()V"), 3},
        {wxT("()V^"), 4},
        {wxT("(TE;)V"), 6},
        {wxT("(^TE;)V"), 7},
        {wxT("(I"), 2},
        {wxT("^TE;"), 4},
        {wxT(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SignatureWriter::GetThrowsIndex(c.text), c.expected) << c.text;
}

TEST(SignatureWriter, HiddenConstructorParameters)
{
    {
        // Enum constructor: the name and ordinal are hidden.
        MethodCase c(wxT("p/E"), 0x4031, 0x0002, wxT("<init>"), wxT("(Ljava/lang/String;ILjava/lang/String;)V"));
        // 0x4031 includes the enum bit 0x4000. The name and ordinal in slots 1 and 2 are hidden,
        // leaving the String at slot 3.
        EXPECT_EQ(c.Header(), wxT("E(String arg3)"));
    }
    {
        // From a Signature attribute, nothing is hidden but the slots start
        // after the hidden parameters.
        MethodCase c(wxT("p/E"), 0x4031, 0x0002, wxT("<init>"), wxT("(Ljava/lang/String;ILjava/util/List;)V"),
                     wxT("(Ljava/util/List<Ljava/lang/String;>;)V"));
        // The Signature lists only the List, written with its type argument at slot 3.
        EXPECT_EQ(c.Header(false), wxT("E(List<String> arg3)"));
    }
    {
        // Inner class constructor: the outer instance is hidden.
        MethodCase c(wxT("p/A$B"), 0x0001, 0x0001, wxT("<init>"), wxT("(Lp/A;I)V"));
        ModelBuilder outer(wxT("p/A"));
        c.model.classFile->outerClass = outer.Finish();
        // With p/A linked as the outer class, the p/A parameter at slot 1 is hidden and the int is
        // arg2.
        EXPECT_EQ(c.Header(), wxT("B(int arg2)"));
    }
    {
        // javac's Signature omits the outer instance: every listed parameter
        // is shown, the slots start after the hidden one.
        MethodCase c(wxT("p/A$B"), 0x0001, 0x0001, wxT("<init>"), wxT("(Lp/A;ILjava/util/List;)V"),
                     wxT("(ILjava/util/List<Ljava/lang/String;>;)V"));
        ModelBuilder outer(wxT("p/A"));
        c.model.classFile->outerClass = outer.Finish();
        // Names for slots 2 and 3, the slots after this and the hidden outer instance.
        c.Local(2, wxT("x"));
        c.Local(3, wxT("l"));
        EXPECT_EQ(c.Header(false), wxT("B(int x, List<String> l)"));
    }
    {
        // A static nested class has no outer instance.
        MethodCase c(wxT("p/A$B"), 0x0009, 0x0001, wxT("<init>"), wxT("(I)V"));
        ModelBuilder outer(wxT("p/A"));
        c.model.classFile->outerClass = outer.Finish();
        // The class flags include 0x0008, so nothing is hidden and the int is at slot 1.
        EXPECT_EQ(c.Header(), wxT("B(int arg1)"));
    }
}

// javac lists parameter annotations for the declared parameters only: the
// list belongs to the last parameters, and positions outside it have none.
TEST(SignatureWriter, ParameterAnnotationsAlignWithDeclaredParameters)
{
    // The descriptor has three parameters; the attribute below has only two entries, for the two
    // ints.
    MethodCase c(wxT("p/A$B"), 0x0001, 0x0001, wxT("<init>"), wxT("(Lp/A;II)V"));
    ModelBuilder outer(wxT("p/A"));
    c.model.classFile->outerClass = outer.Finish();
    AttributeRuntimeVisibleParameterAnnotations* attribute =
        new AttributeRuntimeVisibleParameterAnnotations(c.model.Utf8(wxT("RuntimeVisibleParameterAnnotations")));
    // Two entries: the first is empty and the second holds one @p/Ann.
    attribute->parameterAnnotations.SetSize(2);
    attribute->parameterAnnotations.items[0] = new ParameterAnnotations();
    attribute->parameterAnnotations.items[1] = new ParameterAnnotations();
    PtrArray<Annotation>& second = attribute->parameterAnnotations.items[1]->annotations;
    second.SetSize(1);
    second.items[0] = new Annotation(c.model.Utf8(wxT("Lp/Ann;")));
    ModelBuilder::AppendAttribute(c.method->attributes, attribute);
    // Initialize runs once the attribute is appended, before the header is written.
    c.method->Initialize();
    // Aligned from the end, the annotation lands on the last int at slot 3, and the hidden outer
    // instance gets none.
    EXPECT_EQ(c.Header(), wxT("B(int arg2, @Ann int arg3)"));
}

TEST(SignatureWriter, MethodTextWithoutParameterListThrows)
{
    // Texts with no '(' where the parameter list must start, including "I)V", whose parenthesis
    // comes too late.
    const wxChar* texts[] = {wxT(""), wxT("V"), wxT("<T:Ljava/lang/Object;>"), wxT("<T:"), wxT("I)V")};
    for (const wxChar* t : texts) {
        MethodCase c(wxT("p/A"), 0x21, 0x0001, wxT("f"), t);
        // The expected outcome carries both the kind and the offending text.
        EXPECT_EQ(ByPointer("SignatureFormatException", std::string(wxString(t).utf8_str())),
                  CaptureOutcome([&] { c.Header(); }))
            << t;
    }
    // Unterminated lists end with the text.
    MethodCase open(wxT("p/A"), 0x21, 0x0001, wxT("f"), wxT("(IQ"));
    // "(IQ" has no ')' and no return type. The return type is empty, hence the leading blank, and
    // the unknown Q writes an empty type before arg2.
    EXPECT_EQ(open.Header(), wxT(" f(int arg1,  arg2)"));
}

TEST(SignatureWriter, ClassSignatures)
{
    struct Case {
        const wxChar* name;
        unsigned short flags;
        const wxChar* signature;
        const wxChar* expected;
    };
    // Type parameters follow the simple name, and a superclass of Object is dropped. An interface
    // writes its interfaces after extends, and an enum drops its Enum superclass.
    const Case cases[] = {
        {wxT("p/A"), 0x21, wxT("<T:Ljava/lang/Object;>Ljava/util/AbstractList<TT;>;Ljava/util/RandomAccess;"),
         wxT("A<T>extends AbstractList<T>implements RandomAccess")},
        {wxT("p/I"), 0x601, wxT("<T:Ljava/lang/Object;>Ljava/lang/Object;Ljava/lang/Comparable<TT;>;Ljava/lang/Runnable;"),
         wxT("I<T>extends Comparable<T>, Runnable")},
        {wxT("p/E"), 0x4031, wxT("Ljava/lang/Enum<Lp/E;>;Ljava/lang/Runnable;"), wxT("Eimplements Runnable")},
        {wxT("p/B"), 0x21, wxT("Ljava/lang/Object;"), wxT("B")},
        // The class's own member classes are outside their scope in the
        // header: qualified by the class, in bounds, extends and implements.
        {wxT("p/M"), 0x21, wxT("<T:Lp/M$In;>Ljava/util/AbstractList<Lp/M$In;>;Ljava/lang/Comparable<Lp/M$In$Deep;>;"),
         wxT("M<T extends M.In>extends AbstractList<M.In>implements Comparable<M.In.Deep>")},
        // A top-level class named O$M (no InnerClasses attribute lists it as
        // a member of O) qualifies them by that whole name.
        {wxT("p/O$M"), 0x21, wxT("<T::Ljava/lang/Comparable<Lp/O$M$In;>;>Ljava/lang/Object;Ljava/lang/Comparable<Lp/O$M$In;>;"),
         wxT("O$M<T extends Comparable<O$M.In>>implements Comparable<O$M.In>")},
    };
    // The blanks before the clauses are the printer's: its clause calls
    // start them.
    for (const Case& c : cases) {
        Context context(c.name, {wxT("java/util/AbstractList"), wxT("java/util/RandomAccess"),
                                 wxT("java/lang/Comparable"), wxT("java/lang/Runnable"), wxT("java/lang/Enum")});
        // The flags are set before Finish; the interface and enum rows depend on them.
        context.Class()->accessFlags = c.flags;
        // Each class gets a member named after it plus $In, owned by the class after release. This
        // is what the last two rows qualify by the class name.
        ModelBuilder member(wxString(c.name) + wxT("$In"));
        member.Finish();
        context.Class()->innerClassFiles.Add(member.classFile.release());
        context.model.Finish();
        RecordingPrinter printer;
        SignatureWriter::WriteClassSignature(&printer, &context.references, context.Class(), c.signature);
        EXPECT_EQ(printer.Text(), c.expected) << c.signature;
    }
}

} // namespace
