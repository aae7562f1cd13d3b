#ifndef ZQ_TESTS_SUPPORT_UTIL_SMALLSTACK_H
#define ZQ_TESTS_SUPPORT_UTIL_SMALLSTACK_H

#include <functional>

// Runs a function on a thread with a 512 KB stack, as small as the stacks of
// the threads the host may call in on, and waits for it: a walk that recurses
// once per level of a deep tree overflows there instead of passing unnoticed
// on the main thread's large stack.
void RunOnSmallStack(const std::function<void()>& body);

#endif
