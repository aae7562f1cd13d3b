/*
 * Assembles class-file bytes in big-endian order for tests. Bytes appends fixed-width integers and
 * raw text, and ClassFileWriter hands out constant-pool indexes as entries are added, then lays
 * out every part in Build. Indexes come from a running slot counter, so entries are numbered in
 * the order they are added. Members and attributes come back as finished byte pieces, which the
 * caller stores in fields, methods or attributes before calling Build.
 */
#include "support/classfile/ClassFileWriter.h"

// Only the low eight bits of v are kept, so U1(0x1FF) appends 0xFF.
Bytes& Bytes::U1(unsigned int v)
{
    push_back(static_cast<unsigned char>(v & 0xFF));
    return *this;
}

// The high byte goes first, so U2(0x1234) appends 0x12 then 0x34. Bits above 16 are lost to U1's
// mask, so U2(0x12345) appends 0x23, 0x45.
Bytes& Bytes::U2(unsigned int v)
{
    U1(v >> 8);
    return U1(v);
}

// Writes two U2 halves, high half first, so U4(0xCAFEBABE) appends CA FE BA BE.
Bytes& Bytes::U4(std::uint32_t v)
{
    U2(v >> 16);
    return U2(v & 0xFFFF);
}

Bytes& Bytes::U8(std::uint64_t v)
{
    U4(static_cast<std::uint32_t>(v >> 32));
    return U4(static_cast<std::uint32_t>(v & 0xFFFFFFFFu));
}

Bytes& Bytes::Append(const Bytes& other)
{
    insert(end(), other.begin(), other.end());
    return *this;
}

Bytes& Bytes::Raw(const std::string& bytes)
{
    insert(end(), bytes.begin(), bytes.end());
    return *this;
}

// The length prefix is the byte count of the text, not its character count, and only its low 16
// bits are written.
Bytes& Bytes::Utf8(const std::string& bytes)
{
    U2(static_cast<unsigned int>(bytes.size()));
    return Raw(bytes);
}

// poolSlots starts at 1 because pool index 0 is never handed to an entry. A poolCountOverride of
// -1 makes Build write poolSlots as the count.
ClassFileWriter::ClassFileWriter()
    : magic(0xCAFEBABE), minorVersion(0), majorVersion(52), poolSlots(1), poolCountOverride(-1), accessFlags(0x21),
      thisClass(0), superClass(0)
{
}

// Returns the slot count from before the entry is added. On a fresh writer a Utf8 gets index 1, a
// following Long gets 2 and moves poolSlots to 4, and the next entry gets 4.
unsigned int ClassFileWriter::RawEntry(const Bytes& entry, unsigned int slots)
{
    unsigned int index = poolSlots;
    poolEntries.push_back(entry);
    poolSlots += slots;
    return index;
}

unsigned int ClassFileWriter::Utf8(const std::string& bytes)
{
    return RawEntry(Bytes().U1(1).Utf8(bytes));
}

unsigned int ClassFileWriter::Integer(std::int32_t v)
{
    return RawEntry(Bytes().U1(3).U4(static_cast<std::uint32_t>(v)));
}

unsigned int ClassFileWriter::Float(std::uint32_t bits)
{
    return RawEntry(Bytes().U1(4).U4(bits));
}

// The eight-byte constants here and in Double advance the slot counter by two.
unsigned int ClassFileWriter::Long(std::int64_t v)
{
    return RawEntry(Bytes().U1(5).U8(static_cast<std::uint64_t>(v)), 2);
}

unsigned int ClassFileWriter::Double(std::uint64_t bits)
{
    return RawEntry(Bytes().U1(6).U8(bits), 2);
}

unsigned int ClassFileWriter::ClassRef(unsigned int nameIndex)
{
    return RawEntry(Bytes().U1(7).U2(nameIndex));
}

// Adds two entries on every call, the name first and then the Class, and never reuses an equal
// earlier entry. On a fresh writer Class("A") returns 2.
unsigned int ClassFileWriter::Class(const std::string& name)
{
    return ClassRef(Utf8(name));
}

unsigned int ClassFileWriter::StringRef(unsigned int utf8Index)
{
    return RawEntry(Bytes().U1(8).U2(utf8Index));
}

unsigned int ClassFileWriter::String(const std::string& text)
{
    return StringRef(Utf8(text));
}

unsigned int ClassFileWriter::NameAndTypeRef(unsigned int nameIndex, unsigned int descriptorIndex)
{
    return RawEntry(Bytes().U1(12).U2(nameIndex).U2(descriptorIndex));
}

// The name Utf8, the descriptor Utf8 and the NameAndType get consecutive indexes, in that order.
unsigned int ClassFileWriter::NameAndType(const std::string& name, const std::string& descriptor)
{
    unsigned int n = Utf8(name);
    unsigned int d = Utf8(descriptor);
    return NameAndTypeRef(n, d);
}

unsigned int ClassFileWriter::FieldrefRef(unsigned int classIndex, unsigned int nameAndTypeIndex)
{
    return RawEntry(Bytes().U1(9).U2(classIndex).U2(nameAndTypeIndex));
}

unsigned int ClassFileWriter::MethodrefRef(unsigned int classIndex, unsigned int nameAndTypeIndex)
{
    return RawEntry(Bytes().U1(10).U2(classIndex).U2(nameAndTypeIndex));
}

unsigned int ClassFileWriter::InterfaceMethodrefRef(unsigned int classIndex, unsigned int nameAndTypeIndex)
{
    return RawEntry(Bytes().U1(11).U2(classIndex).U2(nameAndTypeIndex));
}

// An empty super name writes index 0 and adds no entries. On a fresh writer with the default
// super, the name takes 1, this class 2, the super name 3 and the super class 4.
void ClassFileWriter::SetClass(const std::string& name, const std::string& superName)
{
    thisClass = Class(name);
    superClass = superName.empty() ? 0 : Class(superName);
}

Bytes ClassFileWriter::Attribute(unsigned int nameIndex, const Bytes& body)
{
    return AttributeWithLength(nameIndex, static_cast<std::uint32_t>(body.size()), body);
}

// Adds a new Utf8 entry for the name on every call.
Bytes ClassFileWriter::Attribute(const std::string& name, const Bytes& body)
{
    return Attribute(Utf8(name), body);
}

// The declared length is written as given while the whole body follows it. A length that differs
// from the body lets a test hand the reader a length that runs short of or past the body.
Bytes ClassFileWriter::AttributeWithLength(unsigned int nameIndex, std::uint32_t length, const Bytes& body)
{
    return Bytes().U2(nameIndex).U4(length).Append(body);
}

// Adds the name and descriptor Utf8 entries to the pool as a side effect, so it must be called
// before Build.
Bytes ClassFileWriter::Member(unsigned int flags, const std::string& name, const std::string& descriptor,
                              const std::vector<Bytes>& memberAttributes)
{
    unsigned int n = Utf8(name);
    unsigned int d = Utf8(descriptor);
    Bytes b;
    b.U2(flags).U2(n).U2(d).U2(static_cast<unsigned int>(memberAttributes.size()));
    for (const Bytes& a : memberAttributes)
        b.Append(a);
    return b;
}

// The code length is written as u4 and both list counts as u2, all taken from the vectors.
// Exception entries are appended as given.
Bytes ClassFileWriter::CodeBody(unsigned int maxStack, unsigned int maxLocals, const Bytes& code,
                                const std::vector<Bytes>& exceptionTable, const std::vector<Bytes>& codeAttributes)
{
    Bytes b;
    b.U2(maxStack).U2(maxLocals).U4(static_cast<std::uint32_t>(code.size())).Append(code);
    b.U2(static_cast<unsigned int>(exceptionTable.size()));
    for (const Bytes& e : exceptionTable)
        b.Append(e);
    b.U2(static_cast<unsigned int>(codeAttributes.size()));
    for (const Bytes& a : codeAttributes)
        b.Append(a);
    return b;
}

// The pool count is the override when it is zero or more, otherwise poolSlots. The entries follow
// unchanged either way, so an override can make the count disagree with the entries.
Bytes ClassFileWriter::Build() const
{
    Bytes b;
    b.U4(magic).U2(minorVersion).U2(majorVersion);
    b.U2(poolCountOverride >= 0 ? static_cast<unsigned int>(poolCountOverride) : poolSlots);
    for (const Bytes& e : poolEntries)
        b.Append(e);
    b.U2(accessFlags).U2(thisClass).U2(superClass);
    b.U2(static_cast<unsigned int>(interfaces.size()));
    for (unsigned int i : interfaces)
        b.U2(i);
    b.U2(static_cast<unsigned int>(fields.size()));
    for (const Bytes& f : fields)
        b.Append(f);
    b.U2(static_cast<unsigned int>(methods.size()));
    for (const Bytes& m : methods)
        b.Append(m);
    b.U2(static_cast<unsigned int>(attributes.size()));
    for (const Bytes& a : attributes)
        b.Append(a);
    return b;
}
