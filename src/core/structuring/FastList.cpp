/*
 * Destructors of the structured statements: each deletes the parts it owns, and the base FastList
 * destructor then deletes the body.
 */
#include "core/structuring/FastList.h"

FastList::~FastList()
{
    DeleteAll(instructions);
}

FastTestList::~FastTestList()
{
    DeleteTree(test);
}

FastTest2Lists::~FastTest2Lists()
{
    DeleteAll(elseInstructions);
}

FastFor::~FastFor()
{
    DeleteTree(init);
    DeleteTree(inc);
}

FastForEach::~FastForEach()
{
    DeleteTree(variable);
    DeleteTree(values);
}

FastSynchronized::~FastSynchronized()
{
    DeleteTree(monitor);
}
