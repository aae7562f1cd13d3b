#ifndef ZQ_TESTS_SUPPORT_UTIL_OUTCOME_H
#define ZQ_TESTS_SUPPORT_UTIL_OUTCOME_H

#include <ostream>
#include <string>

#include <wx/string.h>

#include "core/util/Exception.h"

// How a call ended: "none", or the program's exception class, its message
// and whether it was thrown by value or as a pointer (which is deleted here).
// Tests run the code under test through CaptureOutcome instead of writing
// their own catch blocks.
struct Outcome {
    std::string kind;
    std::string message;
    bool byValue;

    // The message of an exception thrown as a pointer; "<no throw>" when the
    // call returned, "<by value>" when it threw an object.
    std::string Thrown() const
    {
        if (kind == "none")
            return "<no throw>";
        return byValue ? "<by value>" : message;
    }

    bool operator==(const Outcome& other) const
    {
        return kind == other.kind && message == other.message && byValue == other.byValue;
    }
};

std::ostream& operator<<(std::ostream& out, const Outcome& outcome);

std::string ExceptionKind(const Exception* e);

template <typename F>
Outcome CaptureOutcome(F&& call)
{
    try {
        call();
    } catch (Exception* e) {
        Outcome o{ExceptionKind(e), std::string(e->message.utf8_str()), false};
        delete e;
        return o;
    } catch (Exception& e) {
        return Outcome{ExceptionKind(&e), std::string(e.message.utf8_str()), true};
    }
    return Outcome{"none", "", false};
}

inline Outcome ByValue(const std::string& kind, const std::string& message)
{
    return Outcome{kind, message, true};
}

inline Outcome ByPointer(const std::string& kind, const std::string& message)
{
    return Outcome{kind, message, false};
}

#endif
