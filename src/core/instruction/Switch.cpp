/*
 * Deletes the switch's key tree and zeroes int arrays in place.
 */
#include "core/instruction/Switch.h"

#include <cstring>

Switch::~Switch()
{
    DeleteTree(key);
}

void Switch::ClearInts(Array<int>& array)
{
    if (array.size > 0)
        std::memset(array.items, 0, sizeof(int) * array.size);
}
