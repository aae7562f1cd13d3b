#ifndef ZQ_TESTS_UNIT_UTIL_THROWSPOINTER_H
#define ZQ_TESTS_UNIT_UTIL_THROWSPOINTER_H

#include <memory>
#include <string>

#include "core/util/Exception.h"

// Runs `action`, expecting it to throw a pointer to E; returns the message
// (the object is deleted) or "<no throw>" / "<other>".
template <typename E, typename F>
std::string CaughtMessage(F action)
{
    try {
        action();
    } catch (E* e) {
        std::unique_ptr<E> owned(e);
        return std::string(owned->message.utf8_str());
    } catch (Exception* e) {
        delete e;
        return "<other>";
    } catch (...) {
        return "<other>";
    }
    return "<no throw>";
}

#endif
