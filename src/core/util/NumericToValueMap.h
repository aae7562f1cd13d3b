#ifndef ZQ_CORE_UTIL_NUMERICTOVALUEMAP_H
#define ZQ_CORE_UTIL_NUMERICTOVALUEMAP_H

#include <cstring>

#include "core/util/Array.h"

// One entry of an integer-keyed map.
template <typename K, typename V>
class NumericToValueMap_MapEntry {
public:
    K key;
    V value;
    NumericToValueMap_MapEntry* next;

    NumericToValueMap_MapEntry(K key, V value, NumericToValueMap_MapEntry* next) : key(key), value(value), next(next) {}
    NumericToValueMap_MapEntry(const NumericToValueMap_MapEntry&) = delete;
    NumericToValueMap_MapEntry& operator=(const NumericToValueMap_MapEntry&) = delete;
    virtual ~NumericToValueMap_MapEntry() {}
};

// Chained hash map from a 32-bit integer key; bucket = key (as unsigned)
// modulo the bucket count; new entries at the head of their bucket.
template <typename K, typename V>
class NumericToValueMap {
public:
    typedef NumericToValueMap_MapEntry<K, V> Entry;

    Entry** buckets;
    unsigned int bucketCount;
    unsigned int count;

    explicit NumericToValueMap(unsigned int initialBuckets = 128)
        : buckets(nullptr), bucketCount(initialBuckets == 0 ? 1 : initialBuckets), count(0)
    {
        buckets = new Entry*[bucketCount];
        std::memset(static_cast<void*>(buckets), 0, sizeof(Entry*) * bucketCount);
    }
    NumericToValueMap(const NumericToValueMap&) = delete;
    NumericToValueMap& operator=(const NumericToValueMap&) = delete;

    // Deletes the entries from the first bucket to the last.
    virtual ~NumericToValueMap()
    {
        for (unsigned int b = 0; b < bucketCount; b++) {
            Entry* e = buckets[b];
            buckets[b] = nullptr;
            while (e != nullptr) {
                Entry* next = e->next;
                delete e;
                e = next;
            }
        }
        delete[] buckets;
    }

    virtual Entry* NewEntry(K key, V value, Entry* next) { return new Entry(key, value, next); }

    unsigned int BucketOf(K key) const { return static_cast<unsigned int>(key) % bucketCount; }

    Entry* Get(K key) const
    {
        if (bucketCount == 0)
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
        unsigned int bucket = BucketOf(key);
        buckets[bucket] = NewEntry(key, value, buckets[bucket]);
        count++;
    }

    void GetValues(Array<V>& out) const
    {
        out.SetSize(count);
        unsigned int i = 0;
        for (unsigned int b = 0; b < bucketCount; b++)
            for (Entry* e = buckets[b]; e != nullptr && i < out.size; e = e->next)
                out.items[i++] = e->value;
    }

protected:
    virtual void ReplaceValue(Entry* entry, V value) { entry->value = value; }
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
