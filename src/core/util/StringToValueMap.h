#ifndef ZQ_CORE_UTIL_STRINGTOVALUEMAP_H
#define ZQ_CORE_UTIL_STRINGTOVALUEMAP_H

#include <cstring>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include <wx/string.h>

#include "core/util/Array.h"

// One entry of a text-keyed map: its own copy of the key, the key's hash (so
// chains compare numbers before text), the value and the next entry of the
// same bucket.
template <typename V>
class StringToValueMap_MapEntry {
public:
    wxString key;
    unsigned int hash;
    V value;
    StringToValueMap_MapEntry* next;

    StringToValueMap_MapEntry() : hash(0), value(), next(nullptr) {}
    StringToValueMap_MapEntry(const wxString& key, unsigned int hash, const V& value, StringToValueMap_MapEntry* next)
        : key(key), hash(hash), value(value), next(next)
    {
    }
    StringToValueMap_MapEntry(const StringToValueMap_MapEntry&) = delete;
    StringToValueMap_MapEntry& operator=(const StringToValueMap_MapEntry&) = delete;
    virtual ~StringToValueMap_MapEntry() {}

    V GetValue() const { return value; }
};

// Chained hash map from text to V. Hash h = h*33 + c over the characters from
// 0; bucket = hash modulo the bucket count; a new entry becomes the head of
// its bucket, so chains run newest first. A put on an existing key replaces
// the value in place.
template <typename V>
class StringToValueMap {
public:
    typedef StringToValueMap_MapEntry<V> Entry;

    Entry** buckets;
    unsigned int bucketCount;
    unsigned int count;

    explicit StringToValueMap(unsigned int initialBuckets = 128) : buckets(nullptr), bucketCount(0), count(0)
    {
        AllocateBuckets(initialBuckets == 0 ? 1 : initialBuckets);
    }
    StringToValueMap(const StringToValueMap&) = delete;
    StringToValueMap& operator=(const StringToValueMap&) = delete;

    virtual ~StringToValueMap()
    {
        DeleteEntries();
        delete[] buckets;
    }

    // Deletes every entry (in an owning map, with its value): buckets from the
    // last to the first, each chain from its head.
    virtual void Clear()
    {
        DeleteEntries();
        count = 0;
    }

    // Only for empty maps: entries are dropped, not rehashed.
    virtual void Resize(unsigned int n)
    {
        if (n == 0)
            n = 1;
        if (n == bucketCount)
            return;
        Clear();
        delete[] buckets;
        buckets = nullptr;
        bucketCount = 0;
        AllocateBuckets(n);
    }

    virtual Entry* NewEntry(const wxString& key, unsigned int hash, const V& value, Entry* next)
    {
        return new Entry(key, hash, value, next);
    }

    static unsigned int Hash(const wxChar* chars, size_t length)
    {
        unsigned int h = 0;
        for (size_t i = 0; i < length; i++)
            h = h * 33 + static_cast<unsigned int>(chars[i]);
        return h;
    }

    Entry* Find(const wxChar* key) const
    {
        if (key == nullptr)
            key = wxT("");
        return FindChars(key, std::wcslen(key));
    }

    Entry* Find(const wxString& key) const { return FindChars(key.wx_str(), key.length()); }

    Entry* Get(const wxString& key) const { return Find(key); }

    void Put(const wxString& key, const V& value)
    {
        unsigned int hash = Hash(key.wx_str(), key.length());
        Entry* existing = FindHashed(key.wx_str(), key.length(), hash);
        if (existing != nullptr) {
            ReplaceValue(existing, value);
            return;
        }
        unsigned int bucket = hash % bucketCount;
        Entry* head = NewEntry(key, hash, value, buckets[bucket]);
        buckets[bucket] = head;
        count++;
        if (longChainIndex) {
            longChainIndex->emplace(std::wstring(key.wx_str(), key.length()), nullptr);
            SetIndexedPredecessor(head->next, head);
        }
    }

    void Put(const wxChar* key, const V& value) { Put(wxString(key ? key : wxT("")), value); }

    // Unlinks the entry of the key and deletes it, handing its value to the
    // caller (the value slot is cleared first, so an owning entry does not
    // delete it). Returns a null value when no entry matches.
    V Remove(const wxString& key)
    {
        if (bucketCount == 0)
            return V();
        unsigned int hash = Hash(key.wx_str(), key.length());
        Entry** link = &buckets[hash % bucketCount];
        if (longChainIndex) {
            auto found = longChainIndex->find(std::wstring(key.wx_str(), key.length()));
            if (found == longChainIndex->end())
                return V();
            Entry* predecessor = found->second;
            longChainIndex->erase(found);
            if (predecessor != nullptr)
                link = &predecessor->next;
            SetIndexedPredecessor((*link)->next, predecessor);
            return Unlink(link);
        }
        for (Entry* e = *link; e != nullptr; link = &e->next, e = e->next) {
            if (e->hash == hash && e->key == key)
                return Unlink(link);
        }
        return V();
    }

    V Remove(const wxChar* key) { return Remove(wxString(key ? key : wxT(""))); }

    // Values bucket by bucket, each chain from its head (newest first).
    void GetValues(Array<V>& out) const
    {
        out.SetSize(count);
        unsigned int i = 0;
        for (unsigned int b = 0; b < bucketCount; b++)
            for (Entry* e = buckets[b]; e != nullptr && i < out.size; e = e->next)
                out.items[i++] = e->value;
    }

protected:
    // A put on an existing key; the owning maps delete the value they replace.
    virtual void ReplaceValue(Entry* entry, const V& value) { entry->value = value; }

    // Releases an entry that is no longer linked; the pooled map keeps its
    // pooled entries and only drops their values.
    virtual void ReleaseEntry(Entry* entry) { delete entry; }

    Entry* FindChars(const wxChar* chars, size_t length) const
    {
        return FindHashed(chars, length, Hash(chars, length));
    }

    Entry* FindHashed(const wxChar* chars, size_t length, unsigned int hash) const
    {
        if (bucketCount == 0)
            return nullptr;
        if (longChainIndex) {
            auto found = longChainIndex->find(std::wstring(chars, length));
            if (found == longChainIndex->end())
                return nullptr;
            return found->second != nullptr ? found->second->next : buckets[hash % bucketCount];
        }
        unsigned int steps = 0;
        for (Entry* e = buckets[hash % bucketCount]; e != nullptr; e = e->next) {
            if (e->hash == hash && e->key.length() == length
                && std::wmemcmp(e->key.wx_str(), chars, length) == 0)
                return e;
            steps++;
        }
        if (steps > LONG_CHAIN)
            BuildLongChainIndex();
        return nullptr;
    }

    void DeleteEntries()
    {
        longChainIndex.reset();
        for (unsigned int b = bucketCount; b-- > 0;) {
            Entry* e = buckets[b];
            buckets[b] = nullptr;
            while (e != nullptr) {
                Entry* next = e->next;
                e->next = nullptr;
                ReleaseEntry(e);
                e = next;
            }
        }
    }

private:
    // Keys are text from class files and archives, and h*33+c is easy to
    // collide on purpose: thousands of keys with one hash would make every
    // put walk one long chain. Once a lookup walks more than LONG_CHAIN
    // entries, the map also indexes its keys with the library's own string
    // hash, so lookups stay near-constant; the chains, and with them the
    // order of entries, stay exactly as they are. The index maps a key to
    // the entry before it in its chain (null for a bucket head), so that a
    // removal unlinks in constant time too.
    static const unsigned int LONG_CHAIN = 64;
    mutable std::unique_ptr<std::unordered_map<std::wstring, Entry*>> longChainIndex;

    void BuildLongChainIndex() const
    {
        std::unique_ptr<std::unordered_map<std::wstring, Entry*>> index(new std::unordered_map<std::wstring, Entry*>());
        index->reserve(count);
        for (unsigned int b = 0; b < bucketCount; b++) {
            Entry* predecessor = nullptr;
            for (Entry* e = buckets[b]; e != nullptr; predecessor = e, e = e->next)
                index->emplace(std::wstring(e->key.wx_str(), e->key.length()), predecessor);
        }
        longChainIndex = std::move(index);
    }

    // Records in the index which entry now comes before `entry` (if any).
    void SetIndexedPredecessor(Entry* entry, Entry* predecessor)
    {
        if (entry == nullptr)
            return;
        auto found = longChainIndex->find(std::wstring(entry->key.wx_str(), entry->key.length()));
        if (found != longChainIndex->end())
            found->second = predecessor;
    }

    // Takes the entry that `link` points to out of its chain and releases
    // it, returning its value (see Remove).
    V Unlink(Entry** link)
    {
        Entry* e = *link;
        *link = e->next;
        e->next = nullptr;
        V value = e->value;
        e->value = V();
        count--;
        ReleaseEntry(e);
        return value;
    }

    void AllocateBuckets(unsigned int n)
    {
        buckets = new Entry*[n];
        std::memset(static_cast<void*>(buckets), 0, sizeof(Entry*) * n);
        bucketCount = n;
    }
};

// Entry of an owning text-keyed map: deletes its value before its key is released.
template <typename T>
class StringToPtrMap_MapEntry : public StringToValueMap_MapEntry<T*> {
public:
    StringToPtrMap_MapEntry() {}
    StringToPtrMap_MapEntry(const wxString& key, unsigned int hash, T* value, StringToValueMap_MapEntry<T*>* next)
        : StringToValueMap_MapEntry<T*>(key, hash, value, next)
    {
    }
    ~StringToPtrMap_MapEntry() override
    {
        T* v = this->value;
        this->value = nullptr;
        delete v;
    }
};

// Text-keyed map that owns its values; a put that replaces a value deletes
// the old one unless it is the very object being put.
template <typename T>
class StringToPtrMap : public StringToValueMap<T*> {
public:
    typedef StringToValueMap_MapEntry<T*> Entry;

    explicit StringToPtrMap(unsigned int initialBuckets = 128) : StringToValueMap<T*>(initialBuckets) {}
    ~StringToPtrMap() override { this->DeleteEntries(); }

    Entry* NewEntry(const wxString& key, unsigned int hash, T* const& value, Entry* next) override
    {
        return new StringToPtrMap_MapEntry<T>(key, hash, value, next);
    }

protected:
    void ReplaceValue(Entry* entry, T* const& value) override
    {
        T* old = entry->value;
        entry->value = value;
        if (old != value)
            delete old;
    }
};

// Pooled entry: default-constructed with an empty key, hash 0, no value.
template <typename T>
class FastStringToPtrMap_MapEntry : public StringToPtrMap_MapEntry<T> {
public:
    FastStringToPtrMap_MapEntry() {}
};

// Owning text-keyed map whose entries come from one block reserved in
// advance. Keys beyond the reserve get a separately allocated entry.
template <typename T>
class FastStringToPtrMap : public StringToPtrMap<T> {
public:
    typedef StringToValueMap_MapEntry<T*> Entry;

    FastStringToPtrMap_MapEntry<T>* pool;
    unsigned int poolSize;
    unsigned int used;

    explicit FastStringToPtrMap(unsigned int initialBuckets = 1)
        : StringToPtrMap<T>(initialBuckets), pool(nullptr), poolSize(0), used(0)
    {
    }

    ~FastStringToPtrMap() override
    {
        Clear();
        delete[] pool;
    }

    void Reserve(unsigned int n)
    {
        if (n == poolSize)
            return;
        Clear();
        delete[] pool;
        pool = nullptr;
        used = 0;
        poolSize = 0;
        if (n > 0)
            pool = new FastStringToPtrMap_MapEntry<T>[n];
        poolSize = n;
    }

    Entry* NewEntry(const wxString& key, unsigned int hash, T* const& value, Entry* next) override
    {
        if (used >= poolSize)
            return new StringToPtrMap_MapEntry<T>(key, hash, value, next);
        FastStringToPtrMap_MapEntry<T>* entry = &pool[used++];
        entry->key = key;
        entry->hash = hash;
        entry->value = value;
        entry->next = next;
        return entry;
    }

    // Unlinks everything, deletes the values of the handed-out pooled entries
    // from the last to the first and keeps the pool.
    void Clear() override
    {
        this->DeleteEntries();
        for (unsigned int i = used; i-- > 0;) {
            T* v = pool[i].value;
            pool[i].value = nullptr;
            delete v;
        }
        used = 0;
        this->count = 0;
    }

protected:
    bool IsPooled(const Entry* entry) const
    {
        if (pool == nullptr)
            return false;
        std::less<const void*> before;
        const void* address = entry;
        return !before(address, static_cast<const void*>(pool))
            && before(address, static_cast<const void*>(pool + poolSize));
    }

    // Pooled entries stay in the pool (their values go in Clear or with the
    // pool); fallback entries are deleted with their values.
    void ReleaseEntry(Entry* entry) override
    {
        if (IsPooled(entry)) {
            entry->next = nullptr;
            return;
        }
        delete entry;
    }
};

#endif
