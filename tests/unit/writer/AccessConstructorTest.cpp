// Calls of the synthetic constructor through which another class of the
// nest reaches a private constructor: written as calls of the private one.
#include <gtest/gtest.h>

#include "ExpressionSupport.h"

namespace {

TEST(AccessConstructor, NullArgumentDropped)
{
    struct Row {
        const char* name;
        unsigned short accessFlags;    // of C(int, C)
        unsigned short targetFlags;    // of C(int)
        bool nullLast;
        // The access constructor's body: aload_0; iload_1; invokespecial
        // C.<init>(I)V; return, or only a return.
        bool forwards;
        const char* expected;
    };
    const Row rows[] = {
        {"access constructor", 0x1000, 0x0002, true, true, "K'new'@0 ' '@0 C'C'@0 '('@0 N'5'@0 $)@0"},
        // Otherwise the call is what it says.
        {"target not private", 0x1000, 0x0000, true, true,
         "K'new'@0 ' '@0 C'C'@0 '('@0 N'5'@0 ', '@0 K'null'@0 $)@0"},
        {"not synthetic", 0x0000, 0x0002, true, true, "K'new'@0 ' '@0 C'C'@0 '('@0 N'5'@0 ', '@0 K'null'@0 $)@0"},
        {"last argument not null", 0x1000, 0x0002, false, true,
         "K'new'@0 ' '@0 C'C'@0 '('@0 N'5'@0 ', '@0 N'7'@0 $)@0"},
        {"body that does not forward", 0x1000, 0x0002, true, false,
         "K'new'@0 ' '@0 C'C'@0 '('@0 N'5'@0 ', '@0 K'null'@0 $)@0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriterFixture w;
        unsigned int target = w.model.Methodref(wxT("p/C"), wxT("<init>"), wxT("(I)V"));
        w.model.AddMethod(row.targetFlags, wxT("<init>"), wxT("(I)V"), {0xb1});
        if (row.forwards)
            w.model.AddMethod(row.accessFlags, wxT("<init>"), wxT("(ILp/C;)V"),
                              {0x2a, 0x1b, 0xb7, static_cast<unsigned char>(target >> 8),
                               static_cast<unsigned char>(target & 0xff), 0xb1});
        else
            w.model.AddMethod(row.accessFlags, wxT("<init>"), wxT("(ILp/C;)V"), {0xb1});
        unsigned int index = w.model.Methodref(wxT("p/C"), wxT("<init>"), wxT("(ILp/C;)V"));
        InvokeInstruction* call = new InvokeNew(Opcodes::INVOKENEW, 0, 0, index);
        call->args.Add(new IConst(Opcodes::ICONST, 0, 0, 5));
        if (row.nullLast)
            call->args.Add(new AConstNull(Opcodes::ACONST_NULL, 0, 0));
        else
            call->args.Add(new IConst(Opcodes::ICONST, 0, 0, 7));
        Owned tree(call);
        EXPECT_EQ(row.expected, w.Write(tree.get()));
    }
}

} // namespace
