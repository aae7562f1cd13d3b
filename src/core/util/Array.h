#ifndef ZQ_CORE_UTIL_ARRAY_H
#define ZQ_CORE_UTIL_ARRAY_H

#include <cstring>
#include <type_traits>

#include "core/util/Exception.h"
#include "core/util/HeapStorage.h"

// Sequence whose size is set once (and may only grow), kept in one C-heap
// block. Elements added by SetSize are undefined until set. Owns its storage,
// never what its elements point to (see PtrArray).
template <typename T>
class Array {
    static_assert(std::is_trivially_copyable<T>::value, "array elements move as raw bytes");

public:
    unsigned int size;
    T* items;

    explicit Array(unsigned int initialSize = 0) : size(initialSize), items(HeapStorage::Allocate<T>(initialSize)) {}
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

    virtual ~Array() { HeapStorage::Release(items); }

    // Grows to exactly n elements; never shrinks.
    virtual void SetSize(unsigned int n)
    {
        if (size >= n)
            return;
        T* storage = HeapStorage::Allocate<T>(n);
        if (size > 0)
            std::memcpy(static_cast<void*>(storage), items, sizeof(T) * size);
        HeapStorage::Release(items);
        items = storage;
        size = n;
    }

    T Get(unsigned int index) const
    {
        if (index >= size)
            ThrowOutOfBound();
        return items[index];
    }

    T Set(unsigned int index, T value)
    {
        if (index >= size)
            ThrowOutOfBound();
        T old = items[index];
        items[index] = value;
        return old;
    }
};

// Array that owns the objects its elements point to and deletes them, last to
// first. It always starts empty; slots added by SetSize are null.
template <typename T>
class PtrArray : public Array<T*> {
public:
    PtrArray() : Array<T*>(0) {}

    ~PtrArray() override
    {
        for (unsigned int i = this->size; i-- > 0;) {
            T* element = this->items[i];
            this->items[i] = nullptr;
            delete element;
        }
    }

    void SetSize(unsigned int n) override
    {
        unsigned int old = this->size;
        if (old >= n)
            return;
        Array<T*>::SetSize(n);
        std::memset(static_cast<void*>(this->items + old), 0, sizeof(T*) * (n - old));
    }
};

#endif
