// The reader, the reference collection and the annotation writer bound the
// nesting of element values by one number counted the same way: whatever the
// reader accepts the other two accept, and one level more each refuses.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/analysis/ReferenceCollection.h"
#include "core/analysis/ReferenceMap.h"
#include "core/classfile/Annotation.h"
#include "core/classfile/Attribute.h"
#include "core/classfile/ClassFile.h"
#include "core/util/Exception.h"
#include "core/writer/SourceWriter.h"
#include "support/classfile/ClassFileWriter.h"
#include "support/classfile/ReadClass.h"
#include "support/printer/RecordingPrinter.h"
#include "support/util/Outcome.h"

namespace {

const char* const TOO_DEEP = "Element values nested too deeply";

// The message of the DeserializationException the call throws, or what
// happened instead.
template <typename F>
std::string Thrown(F&& call)
{
    Outcome outcome = CaptureOutcome(call);
    if (outcome.kind != "none" && outcome.kind != "DeserializationException")
        return "<other: " + outcome.kind + ">";
    return outcome.Thrown();
}

struct Case {
    const char* name;
    unsigned char nesting;  // '@' or '['
    // The reference collection walks nested annotations only, not arrays.
    bool collectionRefuses;
};

// A class annotated @a/Ann(value = ...) whose value nests `depth` levels of
// the kind around an int: the innermost value sits at depth `depth`.
std::unique_ptr<ClassFile> ReadNested(unsigned char nesting, unsigned int depth)
{
    ClassFileWriter w;
    w.SetClass("a/B");
    unsigned int type = w.Utf8("La/Ann;");
    unsigned int name = w.Utf8("value");
    unsigned int one = w.Integer(1);
    Bytes value;
    for (unsigned int i = 0; i < depth; i++) {
        if (nesting == '@')
            value.U1('@').U2(type).U2(1).U2(name);
        else
            value.U1('[').U2(1);
    }
    value.U1('I').U2(one);
    Bytes annotations = Bytes().U2(1).U2(type).U2(1).U2(name).Append(value);
    w.attributes.push_back(w.Attribute("RuntimeVisibleAnnotations", annotations));
    std::unique_ptr<ClassFile> classFile(new ClassFile());
    ReadClassBytes(w.Build(), classFile.get());
    return classFile;
}

Annotation* TopAnnotation(ClassFile* classFile)
{
    for (unsigned int i = 0; i < classFile->attributes.size; i++) {
        Attribute* attribute = classFile->attributes.items[i];
        if (attribute != nullptr && attribute->tag == AttributeRuntimeVisibleAnnotations::TAG)
            return static_cast<AttributeRuntimeVisibleAnnotations*>(attribute)->annotations.items[0];
    }
    return nullptr;
}

class ElementValueDepth : public ::testing::TestWithParam<Case> {};

TEST_P(ElementValueDepth, WalksAcceptWhatTheReaderAcceptsAndNoMore)
{
    const Case& c = GetParam();
    EXPECT_EQ(Thrown([&] { ReadNested(c.nesting, ElementValue::MAX_DEPTH + 1); }),
              TOO_DEEP);

    std::unique_ptr<ClassFile> classFile = ReadNested(c.nesting, ElementValue::MAX_DEPTH);
    Annotation* top = TopAnnotation(classFile.get());
    ASSERT_NE(top, nullptr);
    ReferenceMap references;
    ConstantPool* pool = &classFile->constants;
    EXPECT_EQ(Thrown(
                  [&] { ReferenceCollection::CollectAnnotationReferences(&references, pool, top); }),
              "<no throw>");
    RecordingPrinter printer;
    EXPECT_EQ(Thrown(
                  [&] { SourceWriter::WriteAnnotation(&printer, &references, classFile.get(), top); }),
              "<no throw>");

    // The same annotation as the value of another: one level deeper.
    ElementValueAnnotationValue outer(top);
    EXPECT_EQ(Thrown(
                  [&] { ReferenceCollection::CollectElementValueReferences(&references, pool, &outer); }),
              c.collectionRefuses ? TOO_DEEP : "<no throw>");
    EXPECT_EQ(Thrown(
                  [&] { SourceWriter::WriteElementValue(&printer, &references, classFile.get(), &outer); }),
              TOO_DEEP);
    outer.annotationValue = nullptr;  // still owned by the class file
}

INSTANTIATE_TEST_SUITE_P(Nesting, ElementValueDepth,
                         ::testing::Values(Case{"annotations", '@', true}, Case{"arrays", '[', false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
