#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/analysis/ListedNesting.h"
#include "core/classfile/ClassFile.h"

namespace {

struct Listed {
    const char* inner;
    const char* outer; // null: a local or anonymous class
    const char* simple;
};

// A class whose InnerClasses attribute holds the entries (none: no
// attribute at all).
ClassFile* NewClass(const char* name, const std::vector<Listed>& entries)
{
    ClassFile* classFile = new ClassFile();
    classFile->thisClassName = wxString::FromUTF8(name);
    if (entries.empty())
        return classFile;
    ConstantPool& pool = classFile->constants;
    pool.Add(nullptr); // index 0 names nothing
    AttributeInnerClasses* attribute = new AttributeInnerClasses(0);
    attribute->classes.SetSize(static_cast<unsigned int>(entries.size()));
    for (size_t i = 0; i < entries.size(); i++) {
        unsigned int inner = pool.AddConstantClass(pool.AddConstantUtf8(wxString::FromUTF8(entries[i].inner)));
        unsigned int outer =
            entries[i].outer != nullptr ? pool.AddConstantClass(pool.AddConstantUtf8(wxString::FromUTF8(entries[i].outer))) : 0;
        unsigned int simple = pool.AddConstantUtf8(wxString::FromUTF8(entries[i].simple));
        attribute->classes.items[i] = new InnerClass(inner, outer, simple, 0);
    }
    classFile->attributes.SetSize(1);
    classFile->attributes.items[0] = attribute;
    return classFile;
}

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

} // namespace

// The '$' that nest a class are the ones the request or an InnerClasses
// attribute of its classes shows; a name no class lists is top-level, and
// without any attribute the characters decide.
TEST(ListedNestingTest, NestingTable)
{
    struct Row {
        std::vector<Listed> topEntries;
        std::vector<Listed> innerEntries; // of the member p/Top$In$ner, when not empty
        const char* name;
        const char* dotted;
        const char* outermost;
    };
    const std::vector<Row> rows = {
        // Listed members, whatever '$' their names hold.
        {{{"p/Top$In$ner", "p/Top", "In$ner"}}, {}, "p/Top$In$ner", "p/Top.In$ner", "p/Top"},
        {{{"q/A$B$C", "q/A$B", "C"}}, {}, "q/A$B$C", "q/A$B.C", "q/A$B"},
        {{{"q/A$B$C", "q/A", "B$C"}}, {}, "q/A$B$C", "q/A.B$C", "q/A"},
        {{{"java/util/Map$Entry", "java/util/Map", "Entry"}}, {}, "java/util/Map$Entry", "java/util/Map.Entry",
         "java/util/Map"},
        // Not listed while the request has attributes: a top-level class.
        {{{"p/Top$In$ner", "p/Top", "In$ner"}}, {}, "p/A$B", "p/A$B", "p/A$B"},
        // Listed only by an inner class of the request.
        {{{"p/Top$In$ner", "p/Top", "In$ner"}}, {{"r/X$Y", "r/X", "Y"}}, "r/X$Y", "r/X.Y", "r/X"},
        // The request's own top-level class, not listed by itself.
        {{{"p/Top$In$ner", "p/Top", "In$ner"}}, {}, "p/Top", "p/Top", "p/Top"},
        // A local class (listed without enclosing class) and a listing whose
        // enclosing class is not a prefix of the name: the characters.
        {{{"p/Top$1Box", nullptr, "Box"}}, {}, "p/Top$1Box", "p/Top.1Box", "p/Top"},
        {{{"q/A$B", "q/Other", "B"}}, {}, "q/A$B", "q/A.B", "q/A"},
        // No attribute anywhere: the characters.
        {{}, {}, "q/A$B", "q/A.B", "q/A"},
        {{}, {}, "q/Count$", "q/Count$", "q/Count$"},
    };
    for (const Row& row : rows) {
        ClassFile* top = NewClass("p/Top", row.topEntries);
        ClassFile* inner = NewClass("p/Top$In$ner", row.innerEntries);
        inner->SetOuterClass(top);
        top->innerClassFiles.Add(inner);
        wxString name = wxString::FromUTF8(row.name);
        for (ClassFile* context : {top, inner}) {
            EXPECT_EQ(Utf8(ListedNesting::NestedDots(context, name)), row.dotted) << row.name;
            EXPECT_EQ(Utf8(ListedNesting::OutermostClassName(context, name)), row.outermost) << row.name;
        }
        delete top;
    }
}

// A tail of the name (as a writer shortens it) gets the dots of the whole
// name; a text that is no tail of it falls back to the characters.
TEST(ListedNestingTest, TailTable)
{
    std::unique_ptr<ClassFile> top(NewClass("p/Top", {{"p/Top$In$ner", "p/Top", "In$ner"}}));
    struct Row {
        const char* name;
        const char* text;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {"p/Top$In$ner", "Top$In$ner", "Top.In$ner"},
        {"p/Top$In$ner", "p.Top$In$ner", "p.Top.In$ner"},
        {"p/Top$In$ner", "In$ner", "In$ner"},
        {"p/A$B", "A$B", "A$B"},
        {"p/A$B", "X$Y", "X.Y"},
        {"p/A$B", "longer/than/the$name", "longer/than/the.name"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Utf8(ListedNesting::NestedDotsOfTail(top.get(), wxString::FromUTF8(row.name),
                                                       wxString::FromUTF8(row.text))),
                  row.expected)
            << row.name << " " << row.text;
}
