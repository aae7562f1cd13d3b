#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/analysis/ReferenceCollection.h"
#include "core/analysis/ReferenceMap.h"
#include "core/classfile/ClassFile.h"

namespace {

std::set<std::string> Resolve(const char* className, const std::vector<std::string>& names,
                              const std::vector<std::string>& memberClasses = {})
{
    ClassFile classFile;
    classFile.thisClassName = wxString::FromUTF8(className);
    int slash = classFile.thisClassName.Find(wxT('/'), true);
    classFile.packageName = slash == wxNOT_FOUND ? wxString() : classFile.thisClassName.Left(slash);
    for (const std::string& member : memberClasses) {
        ClassFile* inner = new ClassFile();
        inner->thisClassName = classFile.thisClassName + wxT("$") + wxString::FromUTF8(member.c_str());
        inner->SetOuterClass(&classFile);
        classFile.innerClassFiles.Add(inner);
    }
    ReferenceMap references;
    for (const std::string& name : names)
        references.Add(wxString::FromUTF8(name.c_str()));
    ReferenceCollection::ResolveImportConflicts(&references, &classFile);

    Array<Reference*> values;
    references.references.GetValues(values);
    std::set<std::string> kept;
    for (unsigned int i = 0; i < values.size; i++)
        kept.insert(std::string(values.items[i]->name.utf8_str()));
    return kept;
}

TEST(ReferenceConflictTest, PruningTable)
{
    struct Row {
        const char* className;
        std::vector<std::string> names;
        std::set<std::string> kept;
        std::vector<std::string> members;
    };
    const std::vector<Row> rows = {
        {"p/Main", {"p/Main", "java/util/List", "java/awt/List", "java/util/Map"}, {"java/util/Map"}, {}},
        {"a/Main", {"a/Main", "a/String", "java/lang/String", "a/Util"}, {}, {}},
        {"Main", {"Main", "x/Foo", "y/Foo", "Bar"}, {"Main", "Bar"}, {}},
        // A default-package class of the same simple name as an imported one.
        {"p/Main", {"p/Main", "Foo", "q/Foo"}, {}, {}},
        // Nested names keep their '$' when compared.
        {"p/Main", {"p/Main", "a/Outer$Inner", "b/Outer$Inner", "c/Inner"}, {"c/Inner"}, {}},
        // A nested class of another package is written Outer.Inner: its
        // outer class's simple name is what clashes, with another class of
        // that name (of another package, of the own one, or the class
        // itself), but not with the outer class itself or its other nested
        // classes.
        {"p/Main", {"p/Main", "java/util/Map$Entry", "q/Map"}, {}, {}},
        {"p/Main", {"p/Main", "java/util/Map$Entry", "p/Map"}, {}, {}},
        {"p/Main", {"p/Main", "java/util/Map$Entry", "p/Map$Other"}, {}, {}},
        {"p/Map", {"p/Map", "java/util/Map$Entry"}, {}, {}},
        {"p/Main", {"p/Main", "java/util/Map$Entry", "java/util/Map", "q/Entry"},
         {"java/util/Map$Entry", "java/util/Map", "q/Entry"}, {}},
        {"p/Main", {"p/Main", "q/B$C$D", "q/B$E", "r/Other$B"}, {"q/B$C$D", "q/B$E", "r/Other$B"}, {}},
        {"Main", {"Main", "Map$X", "java/util/Map$Entry"}, {"Main", "Map$X"}, {}},
        // The class's own name clashes with a class of another package.
        {"p/Node", {"p/Node", "org/w3c/dom/Node"}, {}, {}},
        // Member classes hide names of other packages, nested ones by their
        // first part; the class's own member stays untouched by this rule
        // (it is removed as a class of the own package).
        {"p/Main", {"p/Main", "p/Main$Node", "org/w3c/dom/Node", "java/util/Map$Entry", "java/util/Set"},
         {"java/util/Set"}, {"Node", "Map"}},
        // Local classes are named without their number.
        {"p/Main", {"p/Main", "q/Local", "q/Other"}, {"q/Other"}, {"1Local", "2"}},
        // The empty name (a class index of 0) clashes with nothing.
        {"p/Main", {"p/Main", "", "q/Other"}, {"", "q/Other"}, {}},
    };
    for (const Row& row : rows) {
        std::vector<std::string> names = row.names;
        // The outcome does not depend on the order of the map.
        std::sort(names.begin(), names.end());
        do {
            EXPECT_EQ(row.kept, Resolve(row.className, names, row.members)) << row.className << " " << names.size();
        } while (std::next_permutation(names.begin(), names.end()) && names.size() <= 4);
    }
}

TEST(ReferenceConflictTest, NullArgumentsDoNothing)
{
    ReferenceMap references;
    references.Add(wxT("a/B"));
    ReferenceCollection::ResolveImportConflicts(&references, nullptr);
    ReferenceCollection::ResolveImportConflicts(nullptr, nullptr);
    ReferenceCollection::CollectReferences(&references, nullptr);
    EXPECT_NE(nullptr, references.references.Get(wxT("a/B")));
}

} // namespace
