#ifndef ZQ_CORE_CLASSFILE_ACCESSOR_H
#define ZQ_CORE_CLASSFILE_ACCESSOR_H

// Base of what a synthetic accessor method ("access$" + digits) stands for:
// a field read or write or a forwarded call. `ClassFile` owns the accessors
// of its class; the analysis defines the kinds and fills them in.
class Accessor {
public:
    // 1 GetStatic, 2 PutStatic, 3 GetField, 4 PutField, 5 InvokeMethod.
    unsigned char type;

    explicit Accessor(unsigned char type) : type(type) {}
    Accessor(const Accessor&) = delete;
    Accessor& operator=(const Accessor&) = delete;
    virtual ~Accessor() {}
};

#endif
