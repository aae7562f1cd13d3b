#include "support/util/Outcome.h"

std::ostream& operator<<(std::ostream& out, const Outcome& outcome)
{
    return out << outcome.kind << " \"" << outcome.message << "\"" << (outcome.byValue ? " (by value)" : " (pointer)");
}

std::string ExceptionKind(const Exception* e)
{
    if (dynamic_cast<const IOException*>(e))
        return "IOException";
    if (dynamic_cast<const DeserializationException*>(e))
        return "DeserializationException";
    if (dynamic_cast<const OutOfBoundException*>(e))
        return "OutOfBoundException";
    if (dynamic_cast<const LoaderException*>(e))
        return "LoaderException";
    if (dynamic_cast<const SignatureFormatException*>(e))
        return "SignatureFormatException";
    if (dynamic_cast<const UnexpectedInstructionException*>(e))
        return "UnexpectedInstructionException";
    if (dynamic_cast<const EmptyStackException*>(e))
        return "EmptyStackException";
    return "Exception";
}
