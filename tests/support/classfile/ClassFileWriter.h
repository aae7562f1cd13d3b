#ifndef ZQ_TESTS_SUPPORT_CLASSFILE_CLASSFILEWRITER_H
#define ZQ_TESTS_SUPPORT_CLASSFILE_CLASSFILEWRITER_H

#include <cstdint>
#include <string>
#include <vector>

// Big-endian byte builder for hand-made class-file pieces.
class Bytes : public std::vector<unsigned char> {
public:
    Bytes() {}
    Bytes(std::initializer_list<unsigned char> list) : std::vector<unsigned char>(list) {}

    Bytes& U1(unsigned int v);
    Bytes& U2(unsigned int v);
    Bytes& U4(std::uint32_t v);
    Bytes& U8(std::uint64_t v);
    Bytes& Append(const Bytes& other);
    // Raw bytes of a text (taken as already encoded).
    Bytes& Raw(const std::string& bytes);
    // u2 length + raw bytes.
    Bytes& Utf8(const std::string& bytes);
};

// Writes class files, well-formed or not, for the reader's tests: a constant
// pool built entry by entry (texts are raw modified-UTF-8 bytes), members and
// attributes as encoded pieces, and overrides to break any part.
class ClassFileWriter {
public:
    std::uint32_t magic;
    unsigned int minorVersion;
    unsigned int majorVersion;
    // Pool entries as encoded, and the number of slots they take (+1 for
    // entry 0). `poolCountOverride` >= 0 replaces the count written.
    std::vector<Bytes> poolEntries;
    unsigned int poolSlots;
    long poolCountOverride;
    unsigned int accessFlags;
    unsigned int thisClass;
    unsigned int superClass;
    std::vector<unsigned int> interfaces;
    std::vector<Bytes> fields;
    std::vector<Bytes> methods;
    std::vector<Bytes> attributes;

    ClassFileWriter();

    // --- Pool entries; each returns the entry's index ---
    unsigned int Utf8(const std::string& bytes);
    unsigned int Integer(std::int32_t v);
    unsigned int Float(std::uint32_t bits);
    unsigned int Long(std::int64_t v);
    unsigned int Double(std::uint64_t bits);
    unsigned int ClassRef(unsigned int nameIndex);
    // A Utf8 of the name and a Class naming it; returns the Class index.
    unsigned int Class(const std::string& name);
    unsigned int StringRef(unsigned int utf8Index);
    unsigned int String(const std::string& text);
    unsigned int NameAndTypeRef(unsigned int nameIndex, unsigned int descriptorIndex);
    unsigned int NameAndType(const std::string& name, const std::string& descriptor);
    unsigned int FieldrefRef(unsigned int classIndex, unsigned int nameAndTypeIndex);
    unsigned int MethodrefRef(unsigned int classIndex, unsigned int nameAndTypeIndex);
    unsigned int InterfaceMethodrefRef(unsigned int classIndex, unsigned int nameAndTypeIndex);
    // Any bytes as one entry taking `slots` indexes.
    unsigned int RawEntry(const Bytes& entry, unsigned int slots = 1);

    // Sets this and super class by name (super may be empty: index 0).
    void SetClass(const std::string& name, const std::string& superName = "java/lang/Object");

    // --- Pieces ---
    // u2 name index, u4 body length, body.
    Bytes Attribute(unsigned int nameIndex, const Bytes& body);
    Bytes Attribute(const std::string& name, const Bytes& body);
    // With a declared length that need not match the body.
    Bytes AttributeWithLength(unsigned int nameIndex, std::uint32_t length, const Bytes& body);
    // A member: u2 flags, name, descriptor, attributes.
    Bytes Member(unsigned int flags, const std::string& name, const std::string& descriptor,
                 const std::vector<Bytes>& memberAttributes = std::vector<Bytes>());
    // A Code attribute body: max stack, max locals, code, exception table
    // (each entry four u2), nested attributes.
    Bytes CodeBody(unsigned int maxStack, unsigned int maxLocals, const Bytes& code,
                   const std::vector<Bytes>& exceptionTable = std::vector<Bytes>(),
                   const std::vector<Bytes>& codeAttributes = std::vector<Bytes>());

    // The whole class file.
    Bytes Build() const;
};

#endif
