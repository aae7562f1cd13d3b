#ifndef ZQ_CORE_UTIL_STACK_H
#define ZQ_CORE_UTIL_STACK_H

#include "core/util/List.h"

// Last-in-first-out stack over a List whose last element is the top. Never
// deletes what its elements point to.
template <typename T>
class Stack {
public:
    List<T> list;

    Stack() {}
    virtual ~Stack() {}

    void Push(T value) { list.Add(value); }

    T Pop()
    {
        if (list.count == 0)
            throw new EmptyStackException();
        return list.items[--list.count];
    }

    T Top() const
    {
        if (list.count == 0)
            throw new EmptyStackException();
        return list.items[list.count - 1];
    }
};

#endif
