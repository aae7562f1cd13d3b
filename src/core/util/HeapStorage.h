#ifndef ZQ_CORE_UTIL_HEAPSTORAGE_H
#define ZQ_CORE_UTIL_HEAPSTORAGE_H

#include <cstdint>
#include <cstdlib>
#include <new>

// C-heap storage of the containers and the text buffer. Elements move as raw
// bytes, so every block comes from malloc and is released with free.
// Allocation failure surfaces as std::bad_alloc, never as a null pointer.
namespace HeapStorage {

template <typename T>
T* Allocate(std::uint64_t slots)
{
    if (slots == 0)
        return nullptr;
    if (slots > SIZE_MAX / sizeof(T))
        throw std::bad_alloc();
    void* block = std::malloc(static_cast<size_t>(slots * sizeof(T)));
    if (block == nullptr)
        throw std::bad_alloc();
    return static_cast<T*>(block);
}

inline void Release(void* block)
{
    std::free(block);
}

// The growth rule shared by the lists and the text buffer: from `capacity`,
// take capacity*3/2+10 and repeat while `needed` is still at or above it.
// Unsigned 32-bit arithmetic; a capacity that would pass 32 bits is an
// allocation failure rather than a wrap-around.
inline unsigned int GrowCapacity(unsigned int capacity, std::uint64_t needed)
{
    std::uint64_t c = static_cast<std::uint64_t>(capacity) * 3 / 2 + 10;
    while (needed >= c)
        c = c * 3 / 2 + 10;
    if (c > UINT32_MAX)
        throw std::bad_alloc();
    return static_cast<unsigned int>(c);
}

} // namespace HeapStorage

#endif
