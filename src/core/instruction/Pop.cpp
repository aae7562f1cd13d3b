/*
 * Deleting a Pop also deletes the value tree it discards.
 */
#include "core/instruction/Pop.h"

Pop::~Pop()
{
    DeleteTree(objectref);
}
