// Members marked synthetic by attribute only: before version 49 the
// attribute sets the access flag; from 49 on only the flag counts.
#include <gtest/gtest.h>

#include <memory>

#include "core/classfile/ClassFile.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/classfile/ReadClass.h"

namespace {

TEST(SyntheticAttributeTest, FlagFromAttributeBeforeVersion49)
{
    // Each row gives a class version, whether both members carry a Synthetic attribute, and the
    // field flags expected after reading.
    struct Row {
        unsigned int majorVersion;
        bool withAttribute;
        unsigned int expectedFlags;
    };
    // Both members are written with 0x0010. Only rows below version 49 that carry the attribute
    // gain 0x1000, so 46 and 48 read 0x1010, while 49 keeps 0x0010 despite the attribute.
    const Row rows[] = {
        {46, true, 0x1010}, {48, true, 0x1010}, {48, false, 0x0010}, {49, true, 0x0010}, {52, false, 0x0010},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.majorVersion);
        ClassFileWriter writer;
        writer.majorVersion = row.majorVersion;
        writer.SetClass("T");
        std::vector<Bytes> attributes;
        if (row.withAttribute)
            attributes.push_back(writer.Attribute("Synthetic", Bytes()));
        // The same attribute list, either empty or one zero-length Synthetic, goes on both the
        // field and the method.
        writer.fields.push_back(writer.Member(0x0010, "this$0", "LO;", attributes));
        writer.methods.push_back(writer.Member(0x0410, "access$000", "()V", attributes));
        std::unique_ptr<ClassFile> classFile(new ClassFile());
        ReadClassBytes(writer.Build(), classFile.get());
        EXPECT_EQ(row.expectedFlags, classFile->fields.items[0]->accessFlags);
        // The method was written with 0x0410, so its 0x0400 bit is added to the row's field
        // expectation.
        EXPECT_EQ(row.expectedFlags | 0x0400, classFile->methods.items[0]->accessFlags);
    }
}

} // namespace
