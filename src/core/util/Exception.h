#ifndef ZQ_CORE_UTIL_EXCEPTION_H
#define ZQ_CORE_UTIL_EXCEPTION_H

#include <wx/string.h>

// Base of the program's own exceptions: one message text, empty for several
// kinds. Most sites throw a newly allocated object (the handler that catches
// the pointer deletes it); the byte reader and the class-file utilities throw
// by value. The destructor is virtual so that a subclass thrown as a pointer
// is released correctly through `Exception*`.
class Exception {
public:
    wxString message;

    Exception() {}
    Exception(const wxChar* text) : message(text ? text : wxT("")) {}
    Exception(const wxString& text) : message(text) {}
    Exception(const Exception& other) : message(other.message) {}
    Exception& operator=(const Exception& other) = default;
    virtual ~Exception() {}
};

#define ZQ_DECLARE_EXCEPTION(Name)                                        \
    class Name : public Exception {                                       \
    public:                                                               \
        Name() {}                                                         \
        Name(const wxChar* text) : Exception(text) {}                     \
        Name(const wxString& text) : Exception(text) {}                   \
        Name(const Name& other) : Exception(other) {}                     \
        Name& operator=(const Name& other) = default;                     \
    };

// A read from a class-file stream came short, or a seek failed.
ZQ_DECLARE_EXCEPTION(IOException)
// The bytes of a class file are malformed.
ZQ_DECLARE_EXCEPTION(DeserializationException)
// An index outside a container.
ZQ_DECLARE_EXCEPTION(OutOfBoundException)
// No loader can be made for a base path.
ZQ_DECLARE_EXCEPTION(LoaderException)
// A method signature without its parameter list.
ZQ_DECLARE_EXCEPTION(SignatureFormatException)
// An instruction of a kind the operation cannot handle at that place.
ZQ_DECLARE_EXCEPTION(UnexpectedInstructionException)
// The operand stack of the instruction builder ran empty.
ZQ_DECLARE_EXCEPTION(EmptyStackException)

#undef ZQ_DECLARE_EXCEPTION

// Shared failure path of the list accesses: a new OutOfBoundException
// "Index out of bounds".
[[noreturn]] void ThrowIndexOutOfBounds();

// Shared failure path of the array accesses: a new OutOfBoundException with
// an empty message.
[[noreturn]] void ThrowOutOfBound();

#endif
