#ifndef ZQ_CORE_UTIL_NUMERICTOVALUEMAP_H
#define ZQ_CORE_UTIL_NUMERICTOVALUEMAP_H

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/util/Array.h"

// One entry of an integer-keyed map.
template <typename K, typename V>
class NumericToValueMap_MapEntry {
public:
    K key;
    V value;
    NumericToValueMap_MapEntry* next;
    // The number of entries the map held when this one was put: orders the
    // entries of one bucket of the first table once the table has grown.
    unsigned int order = 0;

    NumericToValueMap_MapEntry(K key, V value, NumericToValueMap_MapEntry* next) : key(key), value(value), next(next) {}
    NumericToValueMap_MapEntry(const NumericToValueMap_MapEntry&) = delete;
    NumericToValueMap_MapEntry& operator=(const NumericToValueMap_MapEntry&) = delete;
    virtual ~NumericToValueMap_MapEntry() {}
};

// Chained hash map from a 32-bit integer key; bucket = key (as unsigned)
// modulo the bucket count; new entries at the head of their bucket. The table
// doubles once it holds twice as many entries as buckets, so a lookup stays
// short however many keys are put. The order of the walks (GetValues,
// VisitInOrder) does not depend on the growth: it is the order of the first
// table, bucket by bucket of the initial count, newest first within one.
template <typename K, typename V>
class NumericToValueMap {
public:
    typedef NumericToValueMap_MapEntry<K, V> Entry;

    Entry** buckets;
    unsigned int bucketCount;
    unsigned int count;
    // The bucket count the map was made with: the walks' order.
    const unsigned int orderBuckets;

    // The table is made by the first put: most maps of a method stay empty,
    // and one that is made and freed per method costs no allocation then.
    explicit NumericToValueMap(unsigned int initialBuckets = 128)
        : buckets(nullptr), bucketCount(initialBuckets == 0 ? 1 : initialBuckets), count(0),
          orderBuckets(bucketCount)
    {
    }
    NumericToValueMap(const NumericToValueMap&) = delete;
    NumericToValueMap& operator=(const NumericToValueMap&) = delete;

    // Deletes the entries from the first bucket on; the buckets after the
    // last entry are not looked at.
    virtual ~NumericToValueMap()
    {
        unsigned int left = count;
        for (unsigned int b = 0; buckets != nullptr && left > 0 && b < bucketCount; b++) {
            Entry* e = buckets[b];
            buckets[b] = nullptr;
            while (e != nullptr) {
                Entry* next = e->next;
                delete e;
                left--;
                e = next;
            }
        }
        delete[] buckets;
    }

    virtual Entry* NewEntry(K key, V value, Entry* next) { return new Entry(key, value, next); }

    unsigned int BucketOf(K key) const { return static_cast<unsigned int>(key) % bucketCount; }

    Entry* Get(K key) const
    {
        if (buckets == nullptr)
            return nullptr;
        for (Entry* e = buckets[BucketOf(key)]; e != nullptr; e = e->next)
            if (e->key == key)
                return e;
        return nullptr;
    }

    void Put(K key, V value)
    {
        Entry* existing = Get(key);
        if (existing != nullptr) {
            ReplaceValue(existing, value);
            return;
        }
        if (buckets == nullptr) {
            buckets = new Entry*[bucketCount];
            std::memset(static_cast<void*>(buckets), 0, sizeof(Entry*) * bucketCount);
        } else if (count / 2 >= bucketCount && bucketCount <= MAX_BUCKETS / 2) {
            Grow();
        }
        unsigned int bucket = BucketOf(key);
        buckets[bucket] = NewEntry(key, value, buckets[bucket]);
        buckets[bucket]->order = count;
        count++;
    }

    void GetValues(Array<V>& out) const
    {
        out.SetSize(count);
        unsigned int i = 0;
        VisitInOrder([&](Entry* e) {
            if (i < out.size)
                out.items[i++] = e->value;
        });
    }

    // Calls visit(entry) for every entry, bucket by bucket of the initial
    // count, newest first within one; the visit must not change the map.
    template <typename F>
    void VisitInOrder(F visit) const
    {
        if (buckets == nullptr)
            return;
        if (bucketCount == orderBuckets) {
            for (unsigned int b = 0; b < bucketCount; b++) {
                for (Entry* e = buckets[b]; e != nullptr; e = e->next)
                    visit(e);
            }
            return;
        }
        std::vector<Entry*> entries;
        entries.reserve(count);
        for (unsigned int b = 0; b < bucketCount; b++)
            for (Entry* e = buckets[b]; e != nullptr; e = e->next)
                entries.push_back(e);
        const unsigned int first = orderBuckets;
        std::sort(entries.begin(), entries.end(), [first](const Entry* a, const Entry* b) {
            unsigned int ba = static_cast<unsigned int>(a->key) % first;
            unsigned int bb = static_cast<unsigned int>(b->key) % first;
            return ba != bb ? ba < bb : a->order > b->order;
        });
        for (Entry* e : entries)
            visit(e);
    }

protected:
    virtual void ReplaceValue(Entry* entry, V value) { entry->value = value; }

private:
    static constexpr unsigned int MAX_BUCKETS = 1u << 26;

    // Doubles the table; each chain keeps its entries newest first.
    void Grow()
    {
        unsigned int grown = bucketCount * 2;
        std::vector<Entry*> tails(grown, nullptr);
        Entry** table = new Entry*[grown];
        std::memset(static_cast<void*>(table), 0, sizeof(Entry*) * grown);
        for (unsigned int b = 0; b < bucketCount; b++) {
            for (Entry* e = buckets[b]; e != nullptr;) {
                Entry* next = e->next;
                unsigned int to = static_cast<unsigned int>(e->key) % grown;
                e->next = nullptr;
                if (tails[to] == nullptr)
                    table[to] = e;
                else
                    tails[to]->next = e;
                tails[to] = e;
                e = next;
            }
        }
        delete[] buckets;
        buckets = table;
        bucketCount = grown;
    }
};

// Entry of an owning integer-keyed map: deletes its value.
template <typename K, typename T>
class NumericToPtrMap_MapEntry : public NumericToValueMap_MapEntry<K, T*> {
public:
    NumericToPtrMap_MapEntry(K key, T* value, NumericToValueMap_MapEntry<K, T*>* next)
        : NumericToValueMap_MapEntry<K, T*>(key, value, next)
    {
    }
    ~NumericToPtrMap_MapEntry() override
    {
        T* v = this->value;
        this->value = nullptr;
        delete v;
    }
};

// Integer-keyed map that owns its values; a put that replaces a value
// deletes the old one unless it is the very object being put.
template <typename K, typename T>
class NumericToPtrMap : public NumericToValueMap<K, T*> {
public:
    typedef NumericToValueMap_MapEntry<K, T*> Entry;

    explicit NumericToPtrMap(unsigned int initialBuckets = 128) : NumericToValueMap<K, T*>(initialBuckets) {}

    Entry* NewEntry(K key, T* value, Entry* next) override { return new NumericToPtrMap_MapEntry<K, T>(key, value, next); }

protected:
    void ReplaceValue(Entry* entry, T* value) override
    {
        T* old = entry->value;
        entry->value = value;
        if (old != value)
            delete old;
    }
};

#endif
