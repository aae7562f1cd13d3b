/*
 * Runs a callable on a new thread with a 512 KB stack and joins it before returning.
 */
#include "support/util/SmallStack.h"

#include <pthread.h>

#include <gtest/gtest.h>

void RunOnSmallStack(const std::function<void()>& body)
{
    pthread_attr_t attributes;
    // ASSERT_EQ returns from this void function on failure, so no thread is started with bad
    // attributes.
    ASSERT_EQ(0, pthread_attr_init(&attributes));
    ASSERT_EQ(0, pthread_attr_setstacksize(&attributes, 512 * 1024));
    pthread_t thread;
    auto entry = [](void* argument) -> void* {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    // Casting away const is harmless here because the callable is only invoked, and the join below
    // keeps body alive until the thread ends.
    ASSERT_EQ(0, pthread_create(&thread, &attributes, entry, const_cast<std::function<void()>*>(&body)));
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}
