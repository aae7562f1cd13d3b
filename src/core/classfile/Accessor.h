#ifndef ZQ_CORE_CLASSFILE_ACCESSOR_H
#define ZQ_CORE_CLASSFILE_ACCESSOR_H

#include <wx/arrstr.h>
#include <wx/string.h>

// Base of what a synthetic accessor method ("access$" + digits) stands for:
// a field read or write or a forwarded call. `ClassFile` owns the accessors
// of its class; the analysis recognises them and fills them in.
class Accessor {
public:
    static constexpr unsigned char GET_STATIC = 1;
    static constexpr unsigned char PUT_STATIC = 2;
    static constexpr unsigned char GET_FIELD = 3;
    static constexpr unsigned char PUT_FIELD = 4;
    static constexpr unsigned char INVOKE_METHOD = 5;
    static constexpr unsigned char FIELD_OPERATION = 6;

    // 1 GetStatic, 2 PutStatic, 3 GetField, 4 PutField, 5 InvokeMethod,
    // 6 FieldOperation.
    unsigned char type;

    explicit Accessor(unsigned char type) : type(type) {}
    Accessor(const Accessor&) = delete;
    Accessor& operator=(const Accessor&) = delete;
    virtual ~Accessor() {}
};

// The four field accessors share one shape: the field they read or write,
// named by the class that declares the accessor method (the field's owner),
// the field name and the field descriptor.
class FieldAccessor : public Accessor {
public:
    wxString className;
    wxString fieldName;
    wxString fieldDescriptor;

    FieldAccessor(unsigned char type, const wxString& className, const wxString& fieldName,
                  const wxString& fieldDescriptor)
        : Accessor(type), className(className), fieldName(fieldName), fieldDescriptor(fieldDescriptor)
    {
    }
};

// Returns a static field: `static T access$000() { return f; }`.
class GetStaticAccessor : public FieldAccessor {
public:
    GetStaticAccessor(const wxString& className, const wxString& fieldName, const wxString& fieldDescriptor)
        : FieldAccessor(GET_STATIC, className, fieldName, fieldDescriptor)
    {
    }
};

// Stores its one argument into a static field.
class PutStaticAccessor : public FieldAccessor {
public:
    PutStaticAccessor(const wxString& className, const wxString& fieldName, const wxString& fieldDescriptor)
        : FieldAccessor(PUT_STATIC, className, fieldName, fieldDescriptor)
    {
    }
};

// Returns a field of the object in its one argument.
class GetFieldAccessor : public FieldAccessor {
public:
    GetFieldAccessor(const wxString& className, const wxString& fieldName, const wxString& fieldDescriptor)
        : FieldAccessor(GET_FIELD, className, fieldName, fieldDescriptor)
    {
    }
};

// Stores its second argument into a field of the object in its first.
class PutFieldAccessor : public FieldAccessor {
public:
    PutFieldAccessor(const wxString& className, const wxString& fieldName, const wxString& fieldDescriptor)
        : FieldAccessor(PUT_FIELD, className, fieldName, fieldDescriptor)
    {
    }
};

// Increments, decrements or updates by a compound operator a static field,
// or a field of the object in its first argument, and returns the field's
// new value (old value for a postfix step): javac's `access$008()` for
// `count++`, `access$212(o, v)` for `o.x += v`. `operatorText` is "++" or
// "--" for a step, else the compound operator ("+=", "<<=").
// `booleanOperand`: &=, |= or ^= on a boolean field, whose operand javac
// passes as an int; each call is rewritten only where its argument is
// certainly a boolean, and `keptCalls` counts the calls left as calls (the
// accessor method stays then).
class FieldOperationAccessor : public FieldAccessor {
public:
    bool isStatic;
    bool prefix;
    wxString operatorText;
    bool booleanOperand = false;
    unsigned int keptCalls = 0;

    FieldOperationAccessor(const wxString& className, const wxString& fieldName, const wxString& fieldDescriptor,
                           bool isStatic, bool prefix, const wxString& operatorText)
        : FieldAccessor(FIELD_OPERATION, className, fieldName, fieldDescriptor), isStatic(isStatic), prefix(prefix),
          operatorText(operatorText)
    {
    }

    bool IsStep() const { return operatorText == wxT("++") || operatorText == wxT("--"); }
};

// Forwards its arguments to a method and returns its result, if any: the
// call's opcode (182 to 185), the called method's name and descriptor and
// copies of the cached parameter and returned signatures of its reference.
class InvokeMethodAccessor : public Accessor {
public:
    wxString className;
    int invokeOpcode;
    wxString methodName;
    wxString methodDescriptor;
    wxArrayString parameterSignatures;
    wxString returnedSignature;

    InvokeMethodAccessor(const wxString& className, int invokeOpcode, const wxString& methodName,
                         const wxString& methodDescriptor, const wxArrayString& parameterSignatures,
                         const wxString& returnedSignature)
        : Accessor(INVOKE_METHOD), className(className), invokeOpcode(invokeOpcode), methodName(methodName),
          methodDescriptor(methodDescriptor), parameterSignatures(parameterSignatures),
          returnedSignature(returnedSignature)
    {
    }
};

#endif
