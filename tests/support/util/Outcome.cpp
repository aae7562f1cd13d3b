/*
 * Names a caught exception by its most specific listed class and prints an Outcome as its kind,
 * quoted message and how it was thrown.
 */
#include "support/util/Outcome.h"

std::ostream& operator<<(std::ostream& out, const Outcome& outcome)
{
    return out << outcome.kind << " \"" << outcome.message << "\"" << (outcome.byValue ? " (by value)" : " (pointer)");
}

namespace {

template <typename T>
bool Is(const Exception* e)
{
    return dynamic_cast<const T*>(e) != nullptr;
}

}  // namespace

std::string ExceptionKind(const Exception* e)
{
    // The table is tried in order and the first dynamic_cast that matches wins, so order decides
    // the name when one listed class derives from another.
    static const struct {
        bool (*is)(const Exception*);
        const char* name;
    } kinds[] = {
        {Is<IOException>, "IOException"},
        {Is<DeserializationException>, "DeserializationException"},
        {Is<OutOfBoundException>, "OutOfBoundException"},
        {Is<LoaderException>, "LoaderException"},
        {Is<SignatureFormatException>, "SignatureFormatException"},
        {Is<UnexpectedInstructionException>, "UnexpectedInstructionException"},
        {Is<EmptyStackException>, "EmptyStackException"},
    };
    for (const auto& kind : kinds) {
        if (kind.is(e))
            return kind.name;
    }
    // A type matching no row is reported under the base name.
    return "Exception";
}
