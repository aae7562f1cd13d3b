/*
 * Checks ReferenceMap as a counter of names: each Add of a name raises that name's counter,
 * starting at 1, names are matched exactly, Remove drops an entry whole and ignores names it
 * lacks, and destruction frees every entry. Each test drives Add and Remove, then flattens the
 * map's references table into a sorted name-to-counter map and compares it whole.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/analysis/ReferenceMap.h"

namespace {

// The map's contents as name -> counter, for whole-map comparisons.
std::map<std::wstring, unsigned int> Contents(const ReferenceMap& map)
{
    // GetValues hands back the stored Reference pointers in table order; the std::map below makes
    // that order irrelevant.
    Array<Reference*> values;
    map.references.GetValues(values);
    std::map<std::wstring, unsigned int> out;
    for (unsigned int i = 0; i < values.size; i++) {
        // Without this check a name held by two entries would go unnoticed, since the next
        // assignment just overwrites it.
        EXPECT_EQ(0u, out.count(values.items[i]->name.ToStdWstring())) << "name stored twice";
        out[values.items[i]->name.ToStdWstring()] = values.items[i]->counter;
    }
    return out;
}

TEST(ReferenceMapTest, AddCountsEveryUseOfAName)
{
    ReferenceMap map;
    map.Add(wxT("java/util/List"));
    map.Add(wxT("java/util/Map"));
    map.Add(wxT("java/util/List"));
    map.Add(wxT("java/util/List"));
    std::map<std::wstring, unsigned int> expected = {{L"java/util/List", 3}, {L"java/util/Map", 1}};
    EXPECT_EQ(expected, Contents(map));
    // count is the number of entries, not of uses: four Adds leave two.
    EXPECT_EQ(2u, map.references.count);
}

TEST(ReferenceMapTest, NamesAreComparedExactly)
{
    ReferenceMap map;
    map.Add(wxT("a/Foo"));
    map.Add(wxT("a/foo"));
    map.Add(wxT("a/Foo "));
    map.Add(wxT(""));
    map.Add(wxT(""));
    std::map<std::wstring, unsigned int> expected = {{L"a/Foo", 1}, {L"a/foo", 1}, {L"a/Foo ", 1}, {L"", 2}};
    EXPECT_EQ(expected, Contents(map));
}

TEST(ReferenceMapTest, KeysThatShareABucketStayApart)
{
    // 128 buckets: many names force chains; every one keeps its own counter.
    ReferenceMap map;
    // Three rounds of 500 names make 1500 Adds, so each of the 500 entries must reach 3.
    for (int round = 0; round < 3; round++)
        for (int i = 0; i < 500; i++)
            map.Add(wxString::Format(wxT("p/C%d"), i));
    std::map<std::wstring, unsigned int> contents = Contents(map);
    ASSERT_EQ(500u, contents.size());
    for (const auto& entry : contents)
        EXPECT_EQ(3u, entry.second) << entry.first;
}

TEST(ReferenceMapTest, RemoveDeletesTheEntryAndIgnoresAbsentNames)
{
    ReferenceMap map;
    map.Add(wxT("x/Foo"));
    map.Add(wxT("y/Foo"));
    map.Add(wxT("y/Foo"));
    map.Remove(wxT("z/Foo"));
    map.Remove(wxT("x/Foo"));
    map.Remove(wxT("x/Foo"));
    std::map<std::wstring, unsigned int> expected = {{L"y/Foo", 2}};
    EXPECT_EQ(expected, Contents(map));
    EXPECT_EQ(nullptr, map.references.Find(wxString(wxT("x/Foo"))));

    // A removed name starts again from 1.
    map.Add(wxT("x/Foo"));
    expected = {{L"y/Foo", 2}, {L"x/Foo", 1}};
    EXPECT_EQ(expected, Contents(map));
}

TEST(ReferenceMapTest, RemoveOnEmptyMapAndEmptyName)
{
    ReferenceMap map;
    map.Remove(wxT(""));
    map.Add(wxT(""));
    map.Remove(wxT(""));
    EXPECT_TRUE(Contents(map).empty());
}

TEST(ReferenceMapTest, DestructionReleasesEveryReference)
{
    // Leak detection of the sanitizer build checks this one.
    ReferenceMap* map = new ReferenceMap();
    // i % 37 yields 37 names: residues 0 to 25 are added three times, 26 to 36 twice.
    for (int i = 0; i < 100; i++)
        map->Add(wxString::Format(wxT("q/R%d"), i % 37));
    delete map;
}

} // namespace
