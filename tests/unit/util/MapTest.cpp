#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/util/NumericToValueMap.h"
#include "core/util/StringToValueMap.h"
#include "support/util/Scaling.h"

namespace {

struct Counted {
    static int alive;
    int id;
    explicit Counted(int id = 0) : id(id) { alive++; }
    ~Counted() { alive--; }
};
int Counted::alive = 0;

template <typename V, typename Map>
std::vector<V> Values(const Map& map)
{
    Array<V> out;
    map.GetValues(out);
    return std::vector<V>(out.items, out.items + map.count);
}

// Keys that share bucket 0 of a 1-bucket map, or spread over 128 buckets.
TEST(StringToValueMapTest, ChainsAreNewestFirstAndGetValuesGoesBucketByBucket)
{
    StringToValueMap<int> single(1);
    single.Put(wxT("a"), 1);
    single.Put(wxT("b"), 2);
    single.Put(wxT("c"), 3);
    EXPECT_EQ(Values<int>(single), (std::vector<int>{3, 2, 1}));

    StringToValueMap<int> map(128);
    map.Put(wxT("b"), 98);  // hash 98, bucket 98
    map.Put(wxT("a"), 97);  // bucket 97
    map.Put(wxString(wxT("\u00e1")), 225);  // bucket 225 % 128 = 97, newer head
    EXPECT_EQ(Values<int>(map), (std::vector<int>{225, 97, 98}));
    EXPECT_EQ(StringToValueMap<int>::Hash(wxT("ab"), 2), 97u * 33 + 98);
}

TEST(StringToValueMapTest, PutOnExistingKeyReplacesInPlace)
{
    StringToValueMap<int> map(1);
    map.Put(wxT("x"), 1);
    map.Put(wxT("y"), 2);
    map.Put(wxT("x"), 10);
    EXPECT_EQ(map.count, 2u);
    EXPECT_EQ(Values<int>(map), (std::vector<int>{2, 10}));
    ASSERT_NE(map.Find(wxT("x")), nullptr);
    EXPECT_EQ(map.Find(wxT("x"))->value, 10);
    EXPECT_EQ(map.Find(wxT("X")), nullptr);  // case-sensitive
    EXPECT_EQ(map.Get(wxString(wxT("y")))->value, 2);
}

TEST(StringToValueMapTest, KeysWithNulAreDistinct)
{
    StringToValueMap<int> map(4);
    wxString withNul(wxT("a"));
    withNul.append(1, wxChar(0));
    withNul.append(wxT("b"));
    map.Put(withNul, 1);
    map.Put(wxString(wxT("a")), 2);
    EXPECT_EQ(map.count, 2u);
    EXPECT_EQ(map.Get(withNul)->value, 1);
}

TEST(StringToValueMapTest, RemoveOnHeadMiddleAndTailOfAChain)
{
    for (const wxChar* victim : {wxT("c"), wxT("b"), wxT("a")}) {  // head, middle, tail
        StringToPtrMap<Counted> map(1);
        map.Put(wxT("a"), new Counted(1));
        map.Put(wxT("b"), new Counted(2));
        map.Put(wxT("c"), new Counted(3));
        Counted* removed = map.Remove(victim);
        ASSERT_NE(removed, nullptr);
        EXPECT_EQ(Counted::alive, 3);  // handed back, not deleted
        delete removed;
        EXPECT_EQ(map.count, 2u);
        EXPECT_EQ(map.Find(victim), nullptr);
        EXPECT_EQ(map.Remove(victim), nullptr);
        std::vector<Counted*> rest = Values<Counted*>(map);
        EXPECT_EQ(rest.size(), 2u);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(StringToPtrMapTest, PutDeletesTheReplacedValueButNotTheSameObject)
{
    {
        StringToPtrMap<Counted> map(128);
        Counted* first = new Counted(1);
        map.Put(wxT("k"), first);
        map.Put(wxT("k"), first);
        EXPECT_EQ(Counted::alive, 1);
        map.Put(wxT("k"), new Counted(2));
        EXPECT_EQ(Counted::alive, 1);
        EXPECT_EQ(map.Find(wxT("k"))->value->id, 2);
        map.Put(wxT("n"), nullptr);
        map.Clear();
        EXPECT_EQ(Counted::alive, 0);
        EXPECT_EQ(map.count, 0u);
        EXPECT_TRUE(Values<Counted*>(map).empty());
        map.Put(wxT("again"), new Counted(3));
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(StringToValueMapTest, ResizeOnlyEmptiesWhenTheCountChanges)
{
    StringToPtrMap<Counted> map(1);
    map.Put(wxT("a"), new Counted);
    map.Resize(0);  // taken as 1: unchanged
    EXPECT_EQ(map.count, 1u);
    map.Resize(8);
    EXPECT_EQ(map.count, 0u);
    EXPECT_EQ(map.bucketCount, 8u);
    EXPECT_EQ(Counted::alive, 0);
}

TEST(StringToValueMapTest, WxStringValuesAreOwnedCopies)
{
    StringToValueMap<wxString> map(128);
    {
        wxString value(wxT("/base/a/b/C.class"));
        map.Put(wxT("a/b/C"), value);
    }
    EXPECT_EQ(map.Find(wxT("a/b/C"))->GetValue(), wxString(wxT("/base/a/b/C.class")));
}

TEST(FastStringToPtrMapTest, PooledEntriesAndFallbackPastTheReserve)
{
    for (unsigned int reserve : {0u, 2u, 5u}) {
        {
            FastStringToPtrMap<Counted> map(1);
            map.Reserve(reserve);
            map.Resize(reserve / 4 == 0 ? 1 : reserve / 4);
            for (int i = 0; i < 5; i++)
                map.Put(wxString::Format(wxT("e%d"), i), new Counted(i));
            map.Put(wxT("e1"), new Counted(11));  // replaces, deletes the old value
            EXPECT_EQ(map.count, 5u);
            EXPECT_EQ(Counted::alive, 5);
            EXPECT_EQ(map.Find(wxT("e1"))->value->id, 11);
            EXPECT_EQ(map.Find(wxT("e4"))->value->id, 4);
            delete map.Remove(wxT("e0"));
            EXPECT_EQ(Counted::alive, 4);
            map.Clear();
            EXPECT_EQ(Counted::alive, 0);
            EXPECT_EQ(map.used, 0u);
            map.Put(wxT("after"), new Counted);
        }
        EXPECT_EQ(Counted::alive, 0) << reserve;
    }
}

// Keys made of the blocks "Ab" and "BA" (equal under h*33+c) all share one
// hash: a crafted class file or archive can hold thousands of them.
wxString CollidingKey(int i, int blocks)
{
    wxString key;
    for (int b = 0; b < blocks; b++)
        key += (i >> b) & 1 ? wxT("Ab") : wxT("BA");
    return key;
}

TEST(StringToValueMapTest, KeysSharingOneHashStayFastAndKeepTheirOrder)
{
    // A chain walk per put took tens of seconds here: the cost of n keys is
    // compared with that of half as many.
    auto fill = [](StringToPtrMap<Counted>& map, int n) {
        double seconds = ThreadSeconds([&] {
            for (int i = 0; i < n; i++)
                map.Put(CollidingKey(i, 15), new Counted(i));
            for (int i = 0; i < n; i++)
                ASSERT_EQ(map.Find(CollidingKey(i, 15))->value->id, i);
        });
        EXPECT_LT(seconds, 3.0);
        return seconds;
    };
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(
        [&](unsigned int n) {
            StringToPtrMap<Counted> map(128);
            return fill(map, static_cast<int>(n));
        },
        15000)));
    const int n = 30000;
    StringToPtrMap<Counted> map(128);
    fill(map, n);
    EXPECT_EQ(map.count, static_cast<unsigned int>(n));

    // Order, replacement and removal behave as without the index.
    std::vector<Counted*> values = Values<Counted*>(map);
    ASSERT_EQ(values.size(), static_cast<size_t>(n));
    EXPECT_EQ(values.front()->id, n - 1);  // newest first in the shared bucket
    EXPECT_EQ(values.back()->id, 0);
    map.Put(CollidingKey(5, 15), new Counted(-5));
    EXPECT_EQ(map.Find(CollidingKey(5, 15))->value->id, -5);
    EXPECT_EQ(Counted::alive, n);
    delete map.Remove(CollidingKey(7, 15));
    EXPECT_EQ(map.Find(CollidingKey(7, 15)), nullptr);
    EXPECT_EQ(map.count, static_cast<unsigned int>(n - 1));
    map.Clear();
    EXPECT_EQ(Counted::alive, 0);
    EXPECT_EQ(map.Find(CollidingKey(1, 15)), nullptr);
    map.Put(CollidingKey(1, 15), new Counted(1));
    EXPECT_EQ(map.Find(CollidingKey(1, 15))->value->id, 1);
}

// Removing every key of a long shared chain from its tail (the order in
// which a caller walking GetValues backwards removes them) must not walk the
// chain once per key.
TEST(StringToValueMapTest, RemovingKeysSharingOneHashStaysFast)
{
    // n keys, then the even ones removed, oldest (tail) first; the cost of
    // the removals, compared at 10,000 and 20,000 keys (from 16,000 on, the
    // cache misses of the longer chain alone make it grow by some 2.6).
    auto fillAndRemove = [](StringToPtrMap<Counted>& map, int n) {
        for (int i = 0; i < n; i++)
            map.Put(CollidingKey(i, 15), new Counted(i));
        double seconds = ThreadSeconds([&] {
            for (int i = 0; i < n; i += 2)
                delete map.Remove(CollidingKey(i, 15));
        });
        EXPECT_LT(seconds, 3.0);
        return seconds;
    };
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(
        [&](unsigned int n) {
            StringToPtrMap<Counted> map(128);
            return fillAndRemove(map, static_cast<int>(n));
        },
        10000)));
    const int n = 30000;
    StringToPtrMap<Counted> map(128);
    fillAndRemove(map, n);

    EXPECT_EQ(map.count, static_cast<unsigned int>(n / 2));
    EXPECT_EQ(Counted::alive, n / 2);
    EXPECT_EQ(map.Find(CollidingKey(0, 15)), nullptr);
    EXPECT_EQ(map.Find(CollidingKey(n - 2, 15)), nullptr);
    EXPECT_EQ(map.Find(CollidingKey(n - 1, 15))->value->id, n - 1);
    EXPECT_EQ(map.Remove(CollidingKey(4, 15)), nullptr);
    std::vector<Counted*> values = Values<Counted*>(map);
    ASSERT_EQ(values.size(), static_cast<size_t>(n / 2));
    for (size_t k = 0; k < values.size(); k++)  // the odd keys, newest first
        ASSERT_EQ(values[k]->id, n - 1 - 2 * static_cast<int>(k)) << k;

    // The head, an inner entry and the tail, then puts on the mended chain.
    delete map.Remove(CollidingKey(n - 1, 15));
    delete map.Remove(CollidingKey(101, 15));
    delete map.Remove(CollidingKey(1, 15));
    map.Put(CollidingKey(1, 15), new Counted(-1));
    map.Put(CollidingKey(3, 15), new Counted(-3));
    EXPECT_EQ(map.Find(CollidingKey(1, 15))->value->id, -1);
    EXPECT_EQ(map.Find(CollidingKey(3, 15))->value->id, -3);
    EXPECT_EQ(map.Find(CollidingKey(103, 15))->value->id, 103);
    EXPECT_EQ(map.Find(CollidingKey(101, 15)), nullptr);
    EXPECT_EQ(map.count, static_cast<unsigned int>(n / 2 - 2));
    EXPECT_EQ(Counted::alive, n / 2 - 2);
    values = Values<Counted*>(map);
    ASSERT_EQ(values.size(), static_cast<size_t>(n / 2 - 2));
    EXPECT_EQ(values.front()->id, -1);  // a new key heads the chain
    EXPECT_EQ(values[1]->id, n - 3);
    EXPECT_EQ(values.back()->id, -3);  // replaced in place, the tail now
    map.Clear();
    EXPECT_EQ(Counted::alive, 0);
}

TEST(FastStringToPtrMapTest, KeysSharingOneHashStayFast)
{
    // 30,000 keys against 15,000.
    auto run = [](unsigned int count) {
        const int n = static_cast<int>(count);
        double seconds = ThreadSeconds([&] {
            FastStringToPtrMap<Counted> map(1);
            map.Reserve(n / 2);  // half pooled, half separately allocated
            map.Resize(n / 4);
            for (int i = 0; i < n; i++)
                map.Put(CollidingKey(i, 15), new Counted(i));
            EXPECT_EQ(map.Find(CollidingKey(n - 1, 15))->value->id, n - 1);
            EXPECT_EQ(map.Find(CollidingKey(0, 15))->value->id, 0);
        });
        EXPECT_LT(seconds, 3.0);
        EXPECT_EQ(Counted::alive, 0);
        return seconds;
    };
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(run, 15000)));
}

TEST(NumericToValueMapTest, NegativeKeyUsesItsUnsignedValue)
{
    NumericToValueMap<int, int> map(128);
    map.Put(-1, 5);
    ASSERT_NE(map.buckets[127], nullptr);
    EXPECT_EQ(map.buckets[127]->key, -1);
    EXPECT_EQ(map.Get(-1)->value, 5);
    EXPECT_EQ(map.Get(127), nullptr);
    map.Put(127, 6);
    map.Put(-1, 7);
    EXPECT_EQ(map.count, 2u);
    EXPECT_EQ(Values<int>(map), (std::vector<int>{6, 7}));  // newest first within bucket 127
}

// The walk order of a map that has grown is the order it would have with its
// first table: bucket by bucket of the initial count, newest first within
// one, a replaced value staying where its key was first put. Compared with
// that order worked out by hand, for maps that grow several times and ones
// that never do.
TEST(NumericToValueMapTest, GrowingKeepsTheWalkOrderOfTheFirstTable)
{
    struct Case {
        const char* name;
        unsigned int buckets;
        std::vector<int> keys;  // put in this order; a repeated key replaces
    };
    std::vector<int> many;
    for (int i = 0; i < 700; i++)
        many.push_back((i * 7919) % 1543 - 300);  // negative keys, repeats
    std::vector<int> rising;
    for (int i = 0; i < 300; i++)
        rising.push_back(i * 16);  // every key in bucket 0 of 16
    const std::vector<Case> cases = {
        {"empty", 16, {}},
        {"no growth", 16, {3, 19, 35, 4, -1, 3}},
        {"one bucket", 1, {5, 1, 9, 7, 5, 2, 8, 6, 4}},
        {"grows up to 1024 of 16", 16, many},
        {"grows, every key one bucket of the first table", 16, rising},
        {"grows from 128", 128, many},
    };
    for (const Case& c : cases) {
        NumericToValueMap<int, int> map(c.buckets);
        std::vector<int> firstPut;  // keys, in the order first put
        std::vector<int> latest;    // the value each of them holds
        for (size_t i = 0; i < c.keys.size(); i++) {
            int key = c.keys[i];
            int value = static_cast<int>(i);
            map.Put(key, value);
            auto at = std::find(firstPut.begin(), firstPut.end(), key);
            if (at == firstPut.end()) {
                firstPut.push_back(key);
                latest.push_back(value);
            } else {
                latest[at - firstPut.begin()] = value;
            }
        }
        std::vector<int> expected;
        for (unsigned int b = 0; b < c.buckets; b++)
            for (size_t k = firstPut.size(); k-- > 0;)
                if (static_cast<unsigned int>(firstPut[k]) % c.buckets == b)
                    expected.push_back(latest[k]);
        EXPECT_EQ(map.count, firstPut.size()) << c.name;
        EXPECT_EQ(Values<int>(map), expected) << c.name;
        for (size_t k = 0; k < firstPut.size(); k++) {
            ASSERT_NE(map.Get(firstPut[k]), nullptr) << c.name;
            EXPECT_EQ(map.Get(firstPut[k])->value, latest[k]) << c.name;
        }
        EXPECT_EQ(map.Get(100000), nullptr) << c.name;
        EXPECT_LE(map.count, 2 * map.bucketCount) << c.name;  // the chains stay short
    }
}

// Keys spread over the numbers: 40,000 puts and gets against 20,000, in a
// map made with 16 buckets as the small maps of the structuring are.
TEST(NumericToValueMapTest, ManyKeysStayFast)
{
    auto run = [](unsigned int n) {
        return ThreadSeconds([&] {
            NumericToValueMap<int, int> map(16);
            for (unsigned int i = 0; i < n; i++)
                map.Put(static_cast<int>(i * 3), static_cast<int>(i));
            unsigned int found = 0;
            for (unsigned int i = 0; i < n; i++)
                found += map.Get(static_cast<int>(i * 3)) != nullptr ? 1 : 0;
            EXPECT_EQ(found, n);
            Array<int> values(0);
            map.GetValues(values);
            EXPECT_EQ(values.size, n);
        });
    };
    EXPECT_TRUE(GrowsLinearly(MeasureGrowth(run, 20000)));
}

TEST(NumericToPtrMapTest, OwnsValuesAndDeletesReplacedOnes)
{
    {
        NumericToPtrMap<unsigned int, Counted> map(4);
        map.Put(1u, new Counted(1));
        map.Put(5u, new Counted(5));
        map.Put(1u, new Counted(2));
        EXPECT_EQ(Counted::alive, 2);
        EXPECT_EQ(map.Get(1u)->value->id, 2);
    }
    EXPECT_EQ(Counted::alive, 0);
}

} // namespace
