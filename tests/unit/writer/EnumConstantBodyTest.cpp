// An enum constant with a body: its constructor call creates an anonymous
// class, whose body the constant's declaration carries.
#include <gtest/gtest.h>

#include "core/classfile/Field.h"
#include "core/instruction/ConstInstruction.h"
#include "core/instruction/FieldInstruction.h"
#include "core/instruction/InvokeInstruction.h"
#include "core/instruction/LdcInstruction.h"
#include "core/instruction/Opcodes.h"
#include "core/writer/SourceWriter.h"
#include "support/printer/RecordingPrinter.h"
#include "WriterTestSupport.h"

namespace {

// Builds the enum in memory, then checks the printer calls WriteEnumValues makes for a plain
// constant and for one with a body.
TEST(EnumConstantBody, BodyFollowsTheArguments)
{
    ModelBuilder model(wxT("p/E"), 0x4031, wxT("java/lang/Enum"));
    Method* initializer = model.AddMethod(0x0008, wxT("<clinit>"), wxT("()V"), {0xb1});
    // A is a plain constant; B's call creates p/E$1 with one more argument.
    const wxChar* names[] = {wxT("A"), wxT("B")};
    const wxChar* classes[] = {wxT("p/E"), wxT("p/E$1")};
    const wxChar* descriptors[] = {wxT("(Ljava/lang/String;I)V"), wxT("(Ljava/lang/String;II)V")};
    // Each constant's call passes its name and its index as the first two arguments; B's call adds
    // 7 as a third.
    for (int i = 0; i < 2; i++) {
        Field* field = model.AddField(0x4019, names[i], wxT("Lp/E;"));
        InvokeNew* call = new InvokeNew(Opcodes::INVOKENEW, 0, 3, model.Methodref(classes[i], wxT("<init>"), descriptors[i]));
        call->args.Add(new Ldc(Opcodes::LDC, 0, 3, model.String(names[i])));
        call->args.Add(new IConst(Opcodes::ICONST, 0, 3, i));
        if (i == 1)
            call->args.Add(new IConst(Opcodes::ICONST, 0, 3, 7));
        // The field's value is the constructor call, tied to the static initializer;
        // WriteEnumValues reads the constant's arguments from this pair.
        field->SetValueAndMethod(new ValueAndMethod(call, initializer));
        // The enum value list holds one GetStatic per field, in declaration order, and the written
        // constants follow that order.
        model.classFile->enumValues.Add(
            new GetStatic(Opcodes::GETSTATIC, 0, 0, model.Fieldref(wxT("p/E"), names[i], wxT("Lp/E;"))));
    }
    ClassFile* classFile = model.Finish();
    ModelBuilder body(wxT("p/E$1"), 0x4010, wxT("p/E"));
    ClassFile* bodyClass = body.Finish();
    // The body class is kept among the enum's inner classes and given the enum as outer class
    // before writing; the assertion checks that this leaves it a display super type.
    classFile->innerClassFiles.Add(body.classFile.release());
    bodyClass->SetOuterClass(classFile);
    ASSERT_FALSE(bodyClass->displaySuperType.empty());

    RecordingPrinter printer;
    Preferences prefs = Preferences();
    SourceWriter::WriteEnumValues(&prefs, &printer, nullptr, classFile);
    EXPECT_EQ(printer.Dump(false), wxT("StartOfEnumConstants\n"
                                       "PrintStaticFieldReference @3 \"A\" [p/E Lp/E; p/E]\n"
                                       "Print @3 \", \"\n"
                                       "PrintStaticFieldReference @3 \"B\" [p/E Lp/E; p/E]\n"
                                       "Print @3 \"(\"\n"
                                       "PrintNumericConstant @3 \"7\"\n"
                                       "Print @3 \")\" =CLOSE_PARENTHESIS\n"
                                       "Print @3 \" \"\n"
                                       "StartOfStatementsBlock\n"
                                       "EndOfStatementsBlock\n"
                                       "Print @3 \";\" =SEMICOLON\n"
                                       "EndOfEnumConstants\n"));
}

} // namespace
