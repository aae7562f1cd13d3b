/*
 * Switch and case-group destructors; each group deletes its statements, the switch its test.
 */
#include "core/structuring/FastSwitch.h"

FastSwitchPair::~FastSwitchPair()
{
    Instruction::DeleteAll(instructions);
}

FastSwitch::~FastSwitch()
{
    DeleteTree(test);
    pairs.Clear();
}
