#ifndef ZQ_CORE_UTIL_LIST_H
#define ZQ_CORE_UTIL_LIST_H

#include <cstring>
#include <type_traits>

#include "core/util/Exception.h"
#include "core/util/HeapStorage.h"

// Growable sequence of pointers, integers or booleans, kept in one C-heap
// block that is copied bytewise on growth. Owns its storage, never what its
// elements point to (see PtrList).
template <typename T>
class List {
    static_assert(std::is_trivially_copyable<T>::value, "list elements move as raw bytes");

public:
    unsigned int capacity;
    unsigned int count;
    T* items;

    explicit List(unsigned int initialCapacity = 0)
        : capacity(initialCapacity), count(0), items(HeapStorage::Allocate<T>(initialCapacity))
    {
    }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    virtual ~List() { HeapStorage::Release(items); }

    virtual void Clear() { count = 0; }

    // Grows to exactly n slots; never shrinks.
    virtual void SetCapacity(unsigned int n)
    {
        if (capacity >= n)
            return;
        T* storage = HeapStorage::Allocate<T>(n);
        if (count > 0)
            std::memcpy(static_cast<void*>(storage), items, sizeof(T) * count);
        HeapStorage::Release(items);
        items = storage;
        capacity = n;
    }

    T Get(unsigned int index) const
    {
        if (index >= count)
            ThrowIndexOutOfBounds();
        return items[index];
    }

    T Set(unsigned int index, T value)
    {
        if (index >= count)
            ThrowIndexOutOfBounds();
        T old = items[index];
        items[index] = value;
        return old;
    }

    void Add(T value)
    {
        if (count >= capacity)
            Grow();
        items[count++] = value;
    }

    // Inserts at index (index = count appends). An index past the end is
    // refused: callers compute it from bytecode.
    void Insert(unsigned int index, T value)
    {
        if (index > count)
            ThrowIndexOutOfBounds();
        if (count >= capacity)
            Grow();
        if (index < count)
            std::memmove(static_cast<void*>(items + index + 1), items + index, sizeof(T) * (count - index));
        items[index] = value;
        count++;
    }

    T Remove(unsigned int index)
    {
        if (index >= count)
            ThrowIndexOutOfBounds();
        T old = items[index];
        count--;
        if (index < count)
            std::memmove(static_cast<void*>(items + index), items + index + 1, sizeof(T) * (count - index));
        return old;
    }

    void Reverse()
    {
        for (unsigned int i = 0; i < count / 2; i++) {
            T tmp = items[i];
            items[i] = items[count - 1 - i];
            items[count - 1 - i] = tmp;
        }
    }

    // Appends every element to the destination and leaves this list empty.
    void MoveAllTo(List<T>& destination)
    {
        if (&destination == this || count == 0)
            return;
        unsigned long long total = static_cast<unsigned long long>(destination.count) + count;
        if (total > 0xFFFFFFFFull)
            throw std::bad_alloc();
        if (destination.capacity < total)
            destination.SetCapacity(static_cast<unsigned int>(total));
        std::memcpy(static_cast<void*>(destination.items + destination.count), items, sizeof(T) * count);
        destination.count += count;
        count = 0;
    }

    // Moves [fromIndex, toIndex) to the end of the destination and closes the gap.
    void MoveRange(List<T>& destination, unsigned int fromIndex, unsigned int toIndex)
    {
        if (fromIndex >= count)
            throw new OutOfBoundException(wxT("'fromIndex' out of bounds"));
        if (toIndex > count)
            throw new OutOfBoundException(wxT("'toIndex' out of bounds"));
        if (fromIndex > toIndex)
            throw new OutOfBoundException(wxT("'fromIndex' is bigger or equals to 'toIndex'"));
        if (&destination == this || fromIndex == toIndex)
            return;
        unsigned int n = toIndex - fromIndex;
        unsigned long long total = static_cast<unsigned long long>(destination.count) + n;
        if (total > 0xFFFFFFFFull)
            throw std::bad_alloc();
        if (total > destination.capacity)
            destination.SetCapacity(static_cast<unsigned int>(total));
        std::memcpy(static_cast<void*>(destination.items + destination.count), items + fromIndex, sizeof(T) * n);
        destination.count += n;
        if (toIndex < count)
            std::memmove(static_cast<void*>(items + fromIndex), items + toIndex, sizeof(T) * (count - toIndex));
        count -= n;
    }

protected:
    void Grow() { SetCapacity(HeapStorage::GrowCapacity(capacity, count)); }
};

// List that owns the objects its elements point to and deletes them, last to
// first. Elements handed out by Set, Remove, MoveAllTo or MoveRange belong to
// whoever receives them.
template <typename T>
class PtrList : public List<T*> {
public:
    explicit PtrList(unsigned int initialCapacity = 0) : List<T*>(initialCapacity)
    {
        if (this->items != nullptr)
            std::memset(static_cast<void*>(this->items), 0, sizeof(T*) * this->capacity);
    }

    ~PtrList() override { DeleteAll(); }

    void Clear() override
    {
        DeleteAll();
        this->count = 0;
    }

    void SetCapacity(unsigned int n) override
    {
        unsigned int old = this->capacity;
        if (old >= n)
            return;
        List<T*>::SetCapacity(n);
        std::memset(static_cast<void*>(this->items + old), 0, sizeof(T*) * (n - old));
        // Slots between count and the old capacity may hold stale pointers
        // that were moved out; they are never read.
    }

private:
    void DeleteAll()
    {
        for (unsigned int i = this->count; i-- > 0;) {
            T* element = this->items[i];
            this->items[i] = nullptr;
            delete element;
        }
    }
};

// Drops the null slots of a list, keeping the order of the rest, in one pass:
// a step that takes many statements out of a long list empties their slots
// and closes the gaps once, instead of moving the tail for each. The slots
// freed at the end are cleared.
template <typename T>
void Compact(List<T*>& list)
{
    unsigned int kept = 0;
    for (unsigned int i = 0; i < list.count; i++) {
        if (list.items[i] != nullptr)
            list.items[kept++] = list.items[i];
    }
    for (unsigned int i = kept; i < list.count; i++)
        list.items[i] = nullptr;
    list.count = kept;
}

// Compacts a list when the scope ends, also when it ends by an exception:
// a step that empties slots as it goes leaves no null slot behind.
template <typename T>
class CompactOnExit {
public:
    explicit CompactOnExit(List<T*>& list) : list(list) {}
    ~CompactOnExit() { Compact(list); }
    CompactOnExit(const CompactOnExit&) = delete;
    CompactOnExit& operator=(const CompactOnExit&) = delete;

private:
    List<T*>& list;
};

#endif
