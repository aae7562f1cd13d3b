/*
 * Both helpers throw a new OutOfBoundException pointer, which the code that catches it must
 * delete.
 */
#include "core/util/Exception.h"

void ThrowIndexOutOfBounds()
{
    throw new OutOfBoundException(wxT("Index out of bounds"));
}

void ThrowOutOfBound()
{
    throw new OutOfBoundException();
}
