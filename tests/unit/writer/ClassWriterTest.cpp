// The class writer on hand-made models: enum constants, failed methods, the
// per-method handler, static initializers, names and lines.
#include <new>

#include <gtest/gtest.h>

#include "core/analysis/ReferenceMap.h"
#include "core/classfile/Annotation.h"
#include "core/classfile/Field.h"
#include "core/instruction/ConstInstruction.h"
#include "core/instruction/FieldInstruction.h"
#include "core/instruction/InvokeInstruction.h"
#include "core/instruction/LdcInstruction.h"
#include "core/instruction/Opcodes.h"
#include "core/instruction/ReturnInstruction.h"
#include "core/util/Exception.h"
#include "core/writer/SourceWriter.h"
#include "support/printer/RecordingPrinter.h"
#include "WriterTestSupport.h"
#include "support/util/Outcome.h"

namespace {

// An enum p/E with constants A, B and C whose constructor calls are on the
// given lines; B's call has the extra arguments 2 (line 3) and a value on
// line 4.
struct EnumModel {
    // Builds the enum class p/E; the constructor below fills its constant fields, their values and
    // the class's enumValues list.
    ModelBuilder model;
    // The static initializer that every constant's ValueAndMethod names as its assigning method.
    // Its flags are what GetFieldValueAccessFlags reports for those fields.
    Method* initializer;

    // Class flags 0x4031 with superclass java/lang/Enum; HeaderModifiers shows the same flags
    // written as "public enum E".
    EnumModel() : model(wxT("p/E"), 0x4031, wxT("java/lang/Enum"))
    {
        // A static initializer whose code is the single byte 0xb1. The failed-method listing
        // elsewhere in this file shows that byte as "return".
        initializer = model.AddMethod(0x0008, wxT("<clinit>"), wxT("()V"), {0xb1});
        // One constructor reference shared by all three calls. Its descriptor carries only the
        // name and ordinal, even though B's call gets two more arguments.
        unsigned int constructor = model.Methodref(wxT("p/E"), wxT("<init>"), wxT("(Ljava/lang/String;I)V"));
        const wxChar* names[] = {wxT("A"), wxT("B"), wxT("C")};
        unsigned short lines[] = {3, 3, 5};
        for (int i = 0; i < 3; i++) {
            // One constant field per name, each with flags 0x4019 and the enum's own type.
            Field* field = model.AddField(0x4019, names[i], wxT("Lp/E;"));
            // The call takes the constant's line. That line later becomes the line of the matching
            // enumValues instruction.
            InvokeNew* call = new InvokeNew(Opcodes::INVOKENEW, 0, lines[i], constructor);
            // The name and ordinal arguments are skipped; B has two more.
            call->args.Add(new Ldc(Opcodes::LDC, 0, lines[i], model.String(names[i])));
            // The ordinal is i, so A, B and C get 0, 1 and 2.
            call->args.Add(new IConst(Opcodes::ICONST, 0, lines[i], i));
            if (i == 1) {
                call->args.Add(new IConst(Opcodes::ICONST, 0, 3, 2));
                call->args.Add(new Ldc(Opcodes::LDC, 0, 4, model.String(wxT("four"))));
            }
            // Links the field to its constructor call and to the initializer. WriteEnumValues
            // reads the call from here, and the throwing test below clears it for C.
            field->SetValueAndMethod(new ValueAndMethod(call, initializer));
            unsigned int fieldref = model.Fieldref(wxT("p/E"), names[i], wxT("Lp/E;"));
            model.classFile->enumValues.Add(new GetStatic(Opcodes::GETSTATIC, 0, 0, fieldref));
        }
    }
};

// Checks the exact printer events for the three constants, including how B's extra arguments are
// laid out across lines.
TEST(ClassWriter, EnumConstants)
{
    EnumModel e;
    // Finish hands back the built class file. The tests keep adding methods or changing fields
    // through the returned pointer afterwards.
    ClassFile* classFile = e.model.Finish();
    RecordingPrinter printer;
    Preferences prefs = Preferences();
    // With no reference map passed, the constant names still come out as static field references
    // on the enum type.
    SourceWriter::WriteEnumValues(&prefs, &printer, nullptr, classFile);
    EXPECT_EQ(printer.Dump(false), wxT("StartOfEnumConstants\n"
                                       "PrintStaticFieldReference @3 \"A\" [p/E Lp/E; p/E]\n"
                                       "Print @3 \", \"\n"
                                       "PrintStaticFieldReference @3 \"B\" [p/E Lp/E; p/E]\n"
                                       "Print @3 \"(\"\n"
                                       "PrintNumericConstant @3 \"2\"\n"
                                       "Print @3 \", \"\n"
                                       "PrintStringConstant @4 \"\"four\"\" [p/E]\n"
                                       "Print @4 \")\" =CLOSE_PARENTHESIS\n"
                                       "Print @4 \", \"\n"
                                       "EndOfLine\n"
                                       "PrintStaticFieldReference @5 \"C\" [p/E Lp/E; p/E]\n"
                                       "Print @5 \";\" =SEMICOLON\n"
                                       "EndOfEnumConstants\n"));
    // Each value instruction takes the line of its constructor call.
    EXPECT_EQ(classFile->enumValues.items[1]->lineNumber, 3);
    // WriteEnumValues writes into the model. After it runs, each value instruction carries its
    // constructor call's line: 3 for B and 5 for C.
    EXPECT_EQ(classFile->enumValues.items[2]->lineNumber, 5);
}

// Checks that a constant without a constructor call makes the writer throw, and that an enum with
// no constants writes nothing.
TEST(ClassWriter, EnumConstantWithoutConstructorCallThrows)
{
    EnumModel e;
    ClassFile* classFile = e.model.Finish();
    // Clears C's value and method, so the writer finds no constructor call for the third constant.
    classFile->fields.items[2]->SetValueAndMethod(nullptr);
    RecordingPrinter printer;
    Preferences prefs = Preferences();
    // The outcome is an OutOfBoundException thrown by pointer, carrying the message "Index out of
    // bounds".
    EXPECT_EQ(ByPointer("OutOfBoundException", "Index out of bounds"),
              CaptureOutcome([&] { SourceWriter::WriteEnumValues(&prefs, &printer, nullptr, classFile); }));

    // An empty values list writes nothing at all.
    ModelBuilder plain(wxT("p/F"), 0x4031, wxT("java/lang/Enum"));
    RecordingPrinter none;
    // Even StartOfEnumConstants is missing from the empty dump, so the writer opens nothing when
    // the list is empty.
    SourceWriter::WriteEnumValues(&prefs, &none, nullptr, plain.Finish());
    // Dump with its default argument, compared to the empty string.
    EXPECT_EQ(none.Dump(), wxT(""));
}

// A static initializer assigns its fields in a static context.
TEST(ClassWriter, FieldValueFlagsComeFromTheAssigningMethod)
{
    // Checks that GetFieldValueAccessFlags takes its result from the assigning method's flags, not
    // from the field's own flags.
    EnumModel e;
    ClassFile* classFile = e.model.Finish();
    // The field was assigned by the static initializer, so the answer is that method's 0x0008.
    EXPECT_EQ(SourceWriter::GetFieldValueAccessFlags(classFile->fields.items[0]), 0x0008);
    // Adds a private constructor after Finish and uses it as the assigning method instead.
    Method* constructor = e.model.AddMethod(0x0002, wxT("<init>"), wxT("()V"), {0xb1});
    classFile->fields.items[0]->valueAndMethod->method = constructor;
    // Now the result follows the constructor: 0x0002.
    EXPECT_EQ(SourceWriter::GetFieldValueAccessFlags(classFile->fields.items[0]), 0x0002);
    classFile->fields.items[0]->valueAndMethod->method = nullptr;
    // With no assigning method the result is 0.
    EXPECT_EQ(SourceWriter::GetFieldValueAccessFlags(classFile->fields.items[0]), 0);
}

// Checks the output for a method marked as failed: an error marker, its annotations, and a
// byte-code listing in place of its body.
TEST(ClassWriter, FailedMethodShowsErrorAndListing)
{
    ModelBuilder model(wxT("p/A"));
    // Three code bytes, which the expected text lists as iconst_0 at offset 0, istore_0 at 1 and
    // return at 2.
    Method* failed = model.AddMethod(0x0001, wxT("f"), wxT("()V"), {0x03, 0x3b, 0xb1});
    // Marks the method as failed. The writer then prints "// ERROR //" above the method and
    // replaces its body with the listing.
    failed->containsError = 1;
    // An annotation on the failed method. The expected text shows it is still written, between the
    // error marker and the header.
    Annotation* annotation = new Annotation(model.Utf8(wxT("Lp/Marker;")));
    AttributeRuntimeVisibleAnnotations* annotations =
        new AttributeRuntimeVisibleAnnotations(model.Utf8(wxT("RuntimeVisibleAnnotations")));
    // Sizes the annotation list to one entry before storing the annotation at index 0.
    annotations->annotations.SetSize(1);
    annotations->annotations.items[0] = annotation;
    ModelBuilder::AppendAttribute(failed->attributes, annotations);
    // The last argument false gives the method no code. g is abstract and is written as a header
    // ending in a semicolon.
    model.AddMethod(0x0401, wxT("g"), wxT("()V"), {}, false);
    ClassFile* classFile = model.Finish();
    // RenderSource runs the callback against a printer and returns the produced source text for a
    // whole-string comparison.
    std::string text = RenderSource([&](Printer* printer) {
        Preferences prefs = Preferences();
        SourceWriter::WriteSourceFile(&prefs, printer, nullptr, classFile);
    });
    EXPECT_EQ(text, R"(package p;

public class A
{
  // ERROR //
  @Marker
  public void f()
  {
    // Byte code:
    //   0: iconst_0
    //   1: istore_0
    //   2: return
  }

  public abstract void g();
})");
}

// A printer whose merge of the method body throws, as a failing body
// writer would.
class ThrowingMergePrinter : public RecordingPrinter {
public:
    // How the body merge fails: by throwing a pointer to an exception, an exception by value, or
    // std::bad_alloc.
    enum Kind { POINTER, VALUE, BAD_ALLOC };
    // Chosen once in the constructor and used on the first merge.
    Kind kind;
    // Counts statement blocks opened so far. Print checks it to find the first method's body, and
    // bumps it so that only one merge throws.
    int blocks;

    explicit ThrowingMergePrinter(Kind kind) : kind(kind), blocks(0) {}

    // Counts each opened block, then records the call as usual.
    void StartOfStatementsBlock() override
    {
        blocks++;
        RecordingPrinter::StartOfStatementsBlock();
    }
    // The merge of a buffered method body. It throws only while blocks is 1, which is inside f's
    // body, because WriteMethods opens no class block.
    void Print(BufferPrinter* buffer) override
    {
        // The first method's body is the first block.
        if (blocks == 1) {
            // Moves past 1 before throwing, so g's merge later records normally.
            blocks++;
            if (kind == POINTER)
                throw new UnexpectedInstructionException();
            if (kind == VALUE)
                throw IOException(wxT("short read"));
            throw std::bad_alloc();
        }
        RecordingPrinter::Print(buffer);
    }
    using RecordingPrinter::Print;
};

// Checks that, whichever way the body merge throws, the writer falls back to the method's
// byte-code listing instead of failing the whole class.
TEST(ClassWriter, BodyThatFailsIsReplacedByItsListing)
{
    // Runs the same model once for each of the three throw kinds.
    for (ThrowingMergePrinter::Kind kind :
         {ThrowingMergePrinter::POINTER, ThrowingMergePrinter::VALUE, ThrowingMergePrinter::BAD_ALLOC}) {
        ModelBuilder model(wxT("p/A"));
        // f's merge will throw; g's will not.
        model.AddMethod(0x0001, wxT("f"), wxT("()V"), {0xb1});
        model.AddMethod(0x0001, wxT("g"), wxT("()V"), {0xb1});
        ClassFile* classFile = model.Finish();
        ThrowingMergePrinter printer(kind);
        Preferences prefs = Preferences();
        // WriteMethods is called directly, so there are no class or package events in the dump.
        SourceWriter::WriteMethods(&prefs, &printer, nullptr, classFile);
        wxString dump = printer.Dump(false);
        // Unlike a method marked containsError, a body that throws while being merged gets no
        // error marker.
        EXPECT_EQ(dump.Find(wxT("// ERROR //")), wxNOT_FOUND);
        // The listing fills f's body; g is written normally after it.
        wxString expectedF = wxT("StartOfStatementsBlock\nStartOfComment\nPrint @0 \"// Byte code:\"\nNewCommentLine\n"
                                 "Print @0 \"//   0: \"\nPrint @0 \"return\"\nEndOfComment\nEndOfStatementsBlock\n"
                                 "EndOfMethodDeclaration\nStartOfMethodDeclaration\n");
        // The sequence shows the listing comment inside f's block, then f's declaration closing
        // and the next declaration starting.
        EXPECT_NE(dump.Find(expectedF), wxNOT_FOUND) << dump;
        // g's declaration is still printed after f's failure.
        EXPECT_NE(dump.Find(wxT("PrintMethodDeclaration @0 \"g\"")), wxNOT_FOUND);
    }
}

// Checks that a static initializer is written only when it has statements, and then as a "static"
// block.
TEST(ClassWriter, StaticInitializer)
{
    ModelBuilder model(wxT("p/A"));
    // Its code byte is present, but the statements list starts empty.
    Method* initializer = model.AddMethod(0x0008, wxT("<clinit>"), wxT("()V"), {0xb1});
    ClassFile* classFile = model.Finish();
    Preferences prefs = Preferences();
    {
        RecordingPrinter printer;
        SourceWriter::WriteMethods(&prefs, &printer, nullptr, classFile);
        // With no statements the initializer writes no events at all.
        EXPECT_EQ(printer.Dump(), wxT(""));
    }
    initializer->statements.Add(new ReturnInstruction(Opcodes::RETURN, 0, 7, nullptr));
    RecordingPrinter printer;
    SourceWriter::WriteMethods(&prefs, &printer, nullptr, classFile);
    EXPECT_EQ(printer.Dump(false), wxT("StartOfMethodDeclaration\n"
                                       "PrintStaticConstructorDeclaration @0 \"static\" [p/A]\n"
                                       "StartOfStatementsBlock\n"
                                       "PrintKeyword @7 \"return\"\n"
                                       "Print @7 \";\" =SEMICOLON\n"
                                       "EndOfLine\n"
                                       "EndOfStatementsBlock\nEndOfMethodDeclaration\n"));
}

// Checks when a constructor is written: a plain no-argument constructor stays hidden unless asked
// for.
TEST(ClassWriter, ConstructorsShownOrNot)
{
    // One row per constructor setup, with whether a PrintConstructorDeclaration is expected.
    struct Case {
        const wxChar* descriptor;
        unsigned char writeDefault;
        bool withStatement;
        bool withThrows;
        bool shown;
    };
    // An empty "()V" constructor is hidden by default. Turning on writeDefaultConstructor, adding
    // a statement, adding a throws entry or taking a parameter each makes it shown.
    const Case cases[] = {
        {wxT("()V"), 0, false, false, false},
        {wxT("()V"), 1, false, false, true},
        {wxT("()V"), 0, true, false, true},
        {wxT("()V"), 0, false, true, true},
        {wxT("(I)V"), 0, false, false, true},
    };
    for (const Case& c : cases) {
        ModelBuilder model(wxT("p/A"));
        Method* constructor = model.AddMethod(0x0001, wxT("<init>"), c.descriptor, {0xb1});
        if (c.withStatement)
            constructor->statements.Add(new Instruction(Opcodes::RETURN, 0, 7));
        if (c.withThrows) {
            // An Exceptions attribute with one entry, java/io/IOException.
            AttributeExceptions* exceptions = new AttributeExceptions(model.Utf8(wxT("Exceptions")));
            exceptions->exceptionIndexes.SetSize(1);
            exceptions->exceptionIndexes.items[0] = model.Class(wxT("java/io/IOException"));
            ModelBuilder::AppendAttribute(constructor->attributes, exceptions);
            constructor->Initialize();
        }
        ClassFile* classFile = model.Finish();
        Preferences prefs = Preferences();
        prefs.writeDefaultConstructor = c.writeDefault;
        RecordingPrinter printer;
        SourceWriter::WriteMethods(&prefs, &printer, nullptr, classFile);
        // The row's descriptor is appended so a failing case can be told apart.
        EXPECT_EQ(printer.Dump().Find(wxT("PrintConstructorDeclaration")) != wxNOT_FOUND, c.shown) << c.descriptor;
    }

    // An anonymous class never shows its constructor.
    ModelBuilder anonymous(wxT("p/A$1"));
    anonymous.AddMethod(0x0000, wxT("<init>"), wxT("(I)V"), {0xb1});
    ClassFile* classFile = anonymous.Finish();
    // Gives the class a display supertype before it is written.
    classFile->displaySuperType = wxT("java/lang/Object");
    Preferences prefs = Preferences();
    prefs.writeDefaultConstructor = 1;
    RecordingPrinter printer;
    SourceWriter::WriteMethods(&prefs, &printer, nullptr, classFile);
    EXPECT_EQ(printer.Dump(), wxT(""));
}

// An Exceptions attribute without entries writes no throws clause.
TEST(ClassWriter, EmptyThrowsList)
{
    // Checks that an Exceptions attribute with no entries writes no throws clause.
    ModelBuilder model(wxT("p/A"));
    Method* method = model.AddMethod(0x0401, wxT("f"), wxT("()V"), {}, false);
    // Appends an Exceptions attribute whose index list is left empty.
    ModelBuilder::AppendAttribute(method->attributes, new AttributeExceptions(model.Utf8(wxT("Exceptions"))));
    method->Initialize();
    ClassFile* classFile = model.Finish();
    Preferences prefs = Preferences();
    RecordingPrinter printer;
    SourceWriter::WriteMethods(&prefs, &printer, nullptr, classFile);
    // No printer operation with "Throws" in its name appears in the dump.
    EXPECT_EQ(printer.Dump().Find(wxT("Throws")), wxNOT_FOUND);
}

// Method headers that depend on the class and on the method's attributes:
// default methods of interfaces, thrown types from the Signature, element
// defaults of annotation types.
TEST(ClassWriter, MethodHeaderForms)
{
    // One row per header: the class flags, the method flags, optional Signature, Exceptions and
    // AnnotationDefault, and the expected text.
    struct Case {
        unsigned short classFlags;
        unsigned short flags;
        const wxChar* descriptor;
        const wxChar* signature;
        const wxChar* exception;
        bool withDefault;
        const wxChar* expected;
    };
    // The signature declares a type parameter E bounded by java/lang/Exception. After ^ it lists E
    // as a thrown type.
    const wxChar* generic = wxT("<E:Ljava/lang/Exception;>()V^TE;");
    // In interface 0x0601, only the public instance method with code gets "default"; abstract,
    // static and private methods do not. With a generic signature, the Exceptions entry is not
    // added to "throws E". Signature throws "^TE;^Lq/Io;" give "throws E, q.Io". A signature with
    // no throws part, or an empty one ("()V^"), falls back to the Exceptions attribute. A default
    // of 5 is written only in annotation type 0x2601.
    const Case cases[] = {
        // Only an instance method with a body of its own is a default method.
        {0x0601, 0x0001, wxT("()V"), nullptr, nullptr, false, wxT("public default void f()")},
        {0x0601, 0x0401, wxT("()V"), nullptr, nullptr, false, wxT("public abstract void f();")},
        {0x0601, 0x0009, wxT("()V"), nullptr, nullptr, false, wxT("public static void f()")},
        {0x0601, 0x0002, wxT("()V"), nullptr, nullptr, false, wxT("private void f()")},
        {0x0021, 0x0001, wxT("()V"), nullptr, nullptr, false, wxT("public void f()")},
        // The Signature's thrown types win over the Exceptions attribute.
        {0x0021, 0x0001, wxT("()V"), generic, wxT("java/lang/Exception"), false,
         wxT("public <E extends java.lang.Exception> void f()throws E")},
        {0x0021, 0x0001, wxT("()V"), generic, nullptr, false, wxT("public <E extends java.lang.Exception> void f()throws E")},
        {0x0021, 0x0001, wxT("()V"), wxT("()V^TE;^Lq/Io;"), wxT("q/Io"), false, wxT("public void f()throws E, q.Io")},
        {0x0021, 0x0001, wxT("()V"), wxT("<E:Ljava/lang/Exception;>()V"), wxT("q/Io"), false,
         wxT("public <E extends java.lang.Exception> void f()throws q.Io")},
        {0x0021, 0x0001, wxT("()V"), wxT("()V^"), wxT("q/Io"), false, wxT("public void f()throws q.Io")},
        // An element default only in an annotation type.
        {0x2601, 0x0401, wxT("()I"), nullptr, nullptr, true, wxT("public abstract int f() default 5;")},
        {0x2601, 0x0401, wxT("()I"), nullptr, nullptr, false, wxT("public abstract int f();")},
        {0x0601, 0x0401, wxT("()I"), nullptr, nullptr, true, wxT("public abstract int f();")},
    };
    for (const Case& c : cases) {
        ModelBuilder model(wxT("p/A"), c.classFlags);
        // Abstract methods (bit 0x0400, as in 0x0401) get no code: 0x0401 gives hasCode false, and
        // the header ends with ";".
        bool hasCode = (c.flags & 0x0400) == 0;
        Method* method = model.AddMethod(c.flags, wxT("f"), c.descriptor, {0xb1}, hasCode);
        if (c.signature != nullptr)
            ModelBuilder::AppendAttribute(method->attributes,
                                          new AttributeSignature(model.Utf8(wxT("Signature")), model.Utf8(c.signature)));
        if (c.exception != nullptr) {
            AttributeExceptions* exceptions = new AttributeExceptions(model.Utf8(wxT("Exceptions")));
            exceptions->exceptionIndexes.SetSize(1);
            exceptions->exceptionIndexes.items[0] = model.Class(c.exception);
            ModelBuilder::AppendAttribute(method->attributes, exceptions);
        }
        if (c.withDefault) {
            // Adds the integer 5 to the pool. The 'I' element value refers to it, and it is
            // written as "default 5".
            unsigned int five = model.Add(new ConstantInteger(5));
            ModelBuilder::AppendAttribute(method->attributes,
                                          new AttributeAnnotationDefault(model.Utf8(wxT("AnnotationDefault")),
                                                                         new ElementValuePrimitiveType('I', five)));
        }
        method->Initialize();
        ClassFile* classFile = model.Finish();
        Preferences prefs = Preferences();
        RecordingPrinter printer;
        SourceWriter::WriteMethods(&prefs, &printer, nullptr, classFile);
        // Text joins the printed strings of the header, so the whole header form is compared at
        // once.
        EXPECT_EQ(printer.Text(), c.expected) << c.expected;
    }
}

// Checks the modifiers and keyword of a class header by class kind, for top-level and nested
// classes.
TEST(ClassWriter, HeaderModifiers)
{
    struct Case {
        const wxChar* name;
        unsigned short flags;
        bool inner;
        const wxChar* expected;
    };
    // Enums drop final (0x4031) and abstract (0x4421, 0x440A) but keep their access and static
    // bits. An annotation type is written as @interface with no abstract. A plain class keeps both
    // final and abstract, even together (0x0431, 0x041E).
    const Case cases[] = {
        {wxT("p/I"), 0x0601, false, wxT("public abstract interface I")},
        {wxT("p/N"), 0x2601, false, wxT("public @interface N")},
        {wxT("p/E"), 0x4031, false, wxT("public enum E")},
        {wxT("p/E"), 0x4030, false, wxT("enum E")},
        {wxT("p/O$E"), 0x4019, true, wxT("public static enum E")},
        // Neither abstract (constants with bodies) nor final on an enum.
        {wxT("p/O$E"), 0x440A, true, wxT("private static enum E")},
        {wxT("p/O$E"), 0x4018, true, wxT("static enum E")},
        {wxT("p/E"), 0x4421, false, wxT("public enum E")},
        {wxT("p/O$C"), 0x041E, true, wxT("private protected static final abstract class C")},
        {wxT("p/C"), 0x0431, false, wxT("public final abstract class C")},
    };
    for (const Case& c : cases) {
        // The outer model is built on every pass but used only for the nested rows.
        ModelBuilder outer(wxT("p/O"));
        // Enum rows (bit 0x4000) get java/lang/Enum as superclass; the others get
        // java/lang/Object.
        ModelBuilder model(c.name, c.flags, (c.flags & 0x4000) ? wxT("java/lang/Enum") : wxT("java/lang/Object"));
        ClassFile* classFile = model.Finish();
        // Only the nested rows get an outer class.
        if (c.inner)
            classFile->outerClass = outer.Finish();
        RecordingPrinter printer;
        SourceWriter::WriteClassHeader(&printer, nullptr, classFile);
        EXPECT_EQ(printer.Text(), c.expected) << c.name;
    }
    // An annotation type loses its abstract bit in the model.
    ModelBuilder annotation(wxT("p/N"), 0x2601);
    ClassFile* classFile = annotation.Finish();
    RecordingPrinter printer;
    SourceWriter::WriteClassHeader(&printer, nullptr, classFile);
    // Writing the header clears the abstract bit in the model itself: 0x2601 becomes 0x2201.
    EXPECT_EQ(classFile->accessFlags, 0x2201);
}

// Texts the printer recognises by identity are the global constants.
TEST(ClassWriter, IdentityConstants)
{
    // Checks the full event sequence for a minimal class with one field and one abstract method.
    ModelBuilder model(wxT("p/A"));
    model.AddField(0x0001, wxT("x"), wxT("I"));
    model.AddMethod(0x0401, wxT("f"), wxT("()V"), {}, false);
    ClassFile* classFile = model.Finish();
    RecordingPrinter printer;
    Preferences prefs = Preferences();
    SourceWriter::WriteSourceFile(&prefs, &printer, nullptr, classFile);
    wxString dump = printer.Dump(false);
    // Entries marked =SEMICOLON or =CLOSE_PARENTHESIS are the texts the printer matched by
    // identity. The other ";", ")" or "(" texts carry no mark.
    EXPECT_EQ(dump, wxT("Start [0 52 0]\n"
                        "StartOfPackage\nPrintKeyword @0 \"package\"\nPrint @0 \" \"\nPrint @0 \"p\"\n"
                        "Print @0 \";\" =SEMICOLON\nEndOfLine\nEndOfPackage\n"
                        "StartOfTypeDeclaration \"p/A.class\"\n"
                        "PrintKeyword @0 \"public\"\nPrint @0 \" \"\nPrintKeyword @0 \"class\"\nPrint @0 \" \"\n"
                        "PrintTypeDeclaration @0 \"A\" [p/A]\n"
                        "StartOfStatementsBlock\n"
                        "StartOfFieldDeclaration\nPrintKeyword @0 \"public\"\nPrint @0 \" \"\n"
                        "PrintKeyword @0 \"int\"\nPrint @0 \" \"\nPrintFieldDeclaration @0 \"x\" [p/A I]\n"
                        "Print @0 \";\" =SEMICOLON\nEndOfFieldDeclaration\n"
                        "StartOfMethodDeclaration\nPrintKeyword @0 \"public\"\nPrint @0 \" \"\n"
                        "PrintKeyword @0 \"abstract\"\nPrint @0 \" \"\nPrintKeyword @0 \"void\"\nPrint @0 \" \"\n"
                        "PrintMethodDeclaration @0 \"f\" [p/A ()V]\nPrint @0 \"(\"\n"
                        "Print @0 \")\" =CLOSE_PARENTHESIS\nPrint @0 \";\" =SEMICOLON\nEndOfMethodDeclaration\n"
                        "EndOfStatementsBlock\nEndOfTypeDeclaration\nEnd\n"));
}

// Checks the name helpers: display names in throws clauses, package and import names, outermost
// class names, and field names.
TEST(ClassWriter, Names)
{
    ModelBuilder model(wxT("p/A"));
    ClassFile* classFile = model.Finish();
    // Only java/io/IOException is in the reference map.
    ReferenceMap references;
    references.Add(wxT("java/io/IOException"));
    struct Case {
        const wxChar* name;
        const wxChar* expected;
    };
    // Imported and same-package classes are shown by simple name, and other packages fully
    // qualified. Nested classes are shown as Outer.Inner, including the nested class of a
    // default-package class.
    const Case throwsCases[] = {
        {wxT("java/io/IOException"), wxT("IOException")},
        {wxT("java/sql/SQLException"), wxT("java.sql.SQLException")},
        {wxT("p/Failure"), wxT("Failure")},
        {wxT("p/A$Failure"), wxT("A.Failure")},
        {wxT("Top$Inner"), wxT("Top.Inner")},
    };
    for (const Case& c : throwsCases)
        EXPECT_EQ(SourceWriter::GetThrowsDisplayName(&references, classFile, c.name), c.expected) << c.name;
    // The package is everything before the last slash. A name with no slash has an empty package.
    EXPECT_EQ(SourceWriter::GetPackageName(wxT("a/b/C")), wxT("a/b"));
    EXPECT_EQ(SourceWriter::GetPackageName(wxT("C")), wxT(""));
    // Both / and $ become dots.
    EXPECT_EQ(SourceWriter::GetImportName(wxT("a/B$C")), wxT("a.B.C"));
    // The outermost name is cut at the first $ inside the simple name. A $ that starts the simple
    // name is kept, so "a/$Proxy$1" gives "a/$Proxy". A $ in the package ("a$b/C"), a lone "$",
    // the empty string and "a/" come back unchanged.
    const Case outermostCases[] = {
        {wxT("java/util/Map$Entry"), wxT("java/util/Map")},
        {wxT("a/B$C$D"), wxT("a/B")},
        {wxT("a/B"), wxT("a/B")},
        {wxT("Top$Inner"), wxT("Top")},
        {wxT("a$b/C"), wxT("a$b/C")},
        {wxT("a/$Proxy"), wxT("a/$Proxy")},
        {wxT("a/$Proxy$1"), wxT("a/$Proxy")},
        {wxT("$"), wxT("$")},
        {wxT(""), wxT("")},
        {wxT("a/"), wxT("a/")},
    };
    for (const Case& c : outermostCases)
        EXPECT_EQ(SourceWriter::GetOutermostClassName(c.name), c.expected) << c.name;
    // "this" gets the zqField_ prefix, while "native" and "length" keep their names.
    EXPECT_EQ(SourceWriter::GetFieldDisplayName(wxT("this")), wxT("zqField_this"));
    EXPECT_EQ(SourceWriter::GetFieldDisplayName(wxT("native")), wxT("native"));
    EXPECT_EQ(SourceWriter::GetFieldDisplayName(wxT("length")), wxT("length"));
}

// Checks which references WriteImports writes and in what order. Only the import markers and
// imported names are kept in the summary.
TEST(ClassWriter, ImportRules)
{
    struct Case {
        const wxChar* className;
        std::vector<const wxChar*> references;
        const wxChar* expected;
    };
    // Imports are sorted. java.lang classes and the class's own package are left out, but a
    // java.lang sub-package is imported. Top is imported from p/A but not from the default-package
    // A. Nested references collapse into one import of their outermost class, sorted as q.B, q.B0,
    // q.BB. When nothing remains, even the import markers are missing.
    const Case cases[] = {
        {wxT("p/A"), {wxT("javax/swing/JList"), wxT("java/util/Map"), wxT("java/util/List")},
         wxT("StartOfImports|java.util.List|java.util.Map|javax.swing.JList|EndOfImports|")},
        {wxT("p/A"), {wxT("java/lang/String"), wxT("p/B"), wxT("java/lang/reflect/Field")},
         wxT("StartOfImports|java.lang.reflect.Field|EndOfImports|")},
        {wxT("p/A"), {wxT("java/lang/String"), wxT("p/B")}, wxT("")},
        {wxT("p/A"), {wxT("Top")}, wxT("StartOfImports|Top|EndOfImports|")},
        // A nested class is written Outer.Inner, so its outermost class is
        // imported, once for all its nested classes and itself.
        {wxT("A"), {wxT("Top"), wxT("q/B$C")}, wxT("StartOfImports|q.B|EndOfImports|")},
        {wxT("p/A"), {wxT("q/B$C$D"), wxT("q/B"), wxT("q/B$E"), wxT("q/BB"), wxT("q/B0")},
         wxT("StartOfImports|q.B|q.B0|q.BB|EndOfImports|")},
        {wxT("p/A"), {wxT("java/lang/Character$UnicodeScript"), wxT("p/A$Inner"), wxT("p/B$C")}, wxT("")},
    };
    for (const Case& c : cases) {
        ModelBuilder model(c.className);
        ClassFile* classFile = model.Finish();
        ReferenceMap references;
        for (const wxChar* name : c.references)
            references.Add(name);
        RecordingPrinter printer;
        SourceWriter::WriteImports(&printer, &references, classFile);
        wxString summary;
        // Keeps only the operations that show the import block and its entries, each followed by
        // "|".
        for (const PrinterCall& call : printer.Calls()) {
            if (call.operation == wxT("StartOfImports") || call.operation == wxT("EndOfImports"))
                summary << call.operation << wxT("|");
            else if (call.operation == wxT("PrintTypeImport"))
                summary << call.text << wxT("|");
        }
        EXPECT_EQ(summary, c.expected) << c.className;
    }
}

// Checks GetMaxLineNumber over method statements, field values and inner classes.
TEST(ClassWriter, MaxLineNumber)
{
    ModelBuilder model(wxT("p/A"));
    Method* f = model.AddMethod(0x0001, wxT("f"), wxT("()V"), {0xb1});
    f->statements.Add(new Instruction(Opcodes::RETURN, 0, 40));
    f->statements.Add(new Instruction(Opcodes::RETURN, 0, 12));
    Field* x = model.AddField(0x0001, wxT("x"), wxT("I"));
    x->SetValueAndMethod(new ValueAndMethod(new Instruction(Opcodes::ICONST_1, 0, 30), f));
    ModelBuilder inner(wxT("p/A$B"));
    Method* g = inner.AddMethod(0x0001, wxT("g"), wxT("()V"), {0xb1});
    g->statements.Add(new Instruction(Opcodes::RETURN, 0, 25));
    ClassFile* innerClass = inner.Finish();
    // Moves the inner class out of its builder into the outer class's list, and links it back so
    // it is walked as nested.
    model.classFile->innerClassFiles.Add(inner.classFile.release());
    innerClass->outerClass = model.classFile.get();
    ClassFile* classFile = model.Finish();
    // The last statement of a method counts, not the highest.
    EXPECT_EQ(SourceWriter::GetMaxLineNumber(classFile), 30);
    g->statements.Add(new Instruction(Opcodes::RETURN, 0, 55));
    EXPECT_EQ(SourceWriter::GetMaxLineNumber(classFile), 55);
}

} // namespace
