// Reading a class file's names without building its model, the inner-class
// lists of class files, and the walk from an inner class file out to its
// outermost class file.
#include <cstring>
#include <memory>
#include <vector>

#include <wx/mstream.h>
#include <wx/stream.h>

#include "core/classfile/Attribute.h"
#include "core/classfile/Constant.h"
#include "core/classfile/ConstantPool.h"
#include "core/deserializer/ClassFileDeserializer.h"
#include "core/deserializer/DataReader.h"
#include "core/extra/ClassInfo.h"
#include "core/loader/ClassFileUtil.h"
#include "core/loader/Loader.h"
#include "core/util/Exception.h"
#include "core/util/FileUtil.h"
#include "core/util/ScopedInputStream.h"
#include "core/util/StringConstants.h"

namespace {

// Compared with the first four bytes of each stream read here; a stream that starts otherwise is
// treated as no class file, not as an error.
const unsigned int CLASS_MAGIC = 0xCAFEBABE;

// No real class file comes near this size; a longer stream is not read.
const std::size_t MAX_CLASS_FILE_SIZE = 64u * 1024u * 1024u;

// The message of the DeserializationException that DeserializeClassAndLoadUtf8Data throws for a
// pool tag it does not list.
const wxChar* const INVALID_ENTRY = wxT("ClassFileUtil::DeserializeClassAndLoadUtf8Data: Invalid constant pool entry.");

// The bytes left in the stream, read into memory; false when there are more
// than any class file holds.
bool ReadAll(wxInputStream& stream, std::vector<unsigned char>& bytes)
{
    // Read in fixed chunks because the stream's total length is not trusted; a read that yields
    // zero bytes ends the loop, whether at the end of the stream or on an error.
    unsigned char chunk[8192];
    for (;;) {
        stream.Read(chunk, sizeof chunk);
        std::size_t got = stream.LastRead();
        if (got == 0)
            return true;
        // Checked before the insert, so the vector never grows past the limit: exactly 64 MiB in
        // total is accepted, and one byte more returns false.
        if (bytes.size() + got > MAX_CLASS_FILE_SIZE)
            return false;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

// The slot of a Class entry's name, when the index names a Class whose name
// index names a Utf8; NO_SLOT otherwise.
unsigned int NameSlotOfClass(const Array<unsigned int>& slots, const Array<unsigned char>& tags, unsigned int index)
{
    // Index 0 always fails here: the pool reader leaves its tag at 0. An empty pool leaves both
    // arrays at size zero, so every index fails the bounds test.
    if (index >= slots.size || tags.items[index] != Constant::TAG_CLASS)
        return ClassFileUtil::NO_SLOT;
    // For a Class entry the slot holds the pool index of its name, not a buffer position; only
    // after that index is checked to be a Utf8 does its slot give the buffer position.
    unsigned int nameIndex = slots.items[index];
    if (nameIndex >= slots.size || tags.items[nameIndex] != Constant::TAG_UTF8)
        return ClassFileUtil::NO_SLOT;
    return slots.items[nameIndex];
}

// Reads the class's names from a class file held in memory.
bool ReadClassInfoFrom(Loader* loader, const unsigned char* bytes, std::size_t size, ClassInfo& info)
{
    wxMemoryInputStream memory(bytes, size);
    DataReader reader(&memory, static_cast<std::int64_t>(size));
    if (reader.ReadUnsignedInt() != CLASS_MAGIC)
        return false;
    // Skips the minor and major version, two bytes each, so the reader stands at the constant pool
    // count.
    reader.Skip(4);

    // Each Utf8 entry takes its length and bytes here, fewer than in the
    // file itself: the file's size is room enough.
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[size]);
    Array<unsigned int> slots;
    Array<unsigned char> tags;
    // Throws by value on an oversized text or an unknown tag; those exceptions are not caught here
    // and travel out through ReadClassInfo and LoadClassInfo.
    ClassFileUtil::DeserializeClassAndLoadUtf8Data(reader, slots, tags, buffer.get(), size);

    // In the class-file layout the pool is followed by three u2 values: the access flags,
    // this_class and super_class.
    unsigned short accessFlags = reader.ReadUnsignedShort();
    unsigned int thisClass = reader.ReadUnsignedShort();
    unsigned int superClass = reader.ReadUnsignedShort();
    unsigned int nameSlot = NameSlotOfClass(slots, tags, thisClass);
    if (nameSlot == ClassFileUtil::NO_SLOT)
        return false;
    wxString superName;
    // A super_class of 0 means the class has no super class; superName then stays empty, which is
    // how ClassInfo marks "none".
    if (superClass != 0) {
        unsigned int superSlot = NameSlotOfClass(slots, tags, superClass);
        if (superSlot == ClassFileUtil::NO_SLOT)
            return false;
        superName = ClassFileUtil::GetUtf8Text(buffer.get(), size, superSlot);
    }
    info.Set(loader, ClassFileUtil::GetUtf8Text(buffer.get(), size, nameSlot), superName, accessFlags);
    return true;
}

} // namespace

void DataReader::ReadData(DataReader& reader, unsigned int n, unsigned char* target)
{
    reader.ReadExactly(target, n, wxT("Can not read data"));
}

void ClassFileUtil::DeserializeClassAndLoadUtf8Data(DataReader& reader, Array<unsigned int>& slots,
                                                    Array<unsigned char>& tags, unsigned char* buffer,
                                                    std::size_t bufferSize)
{
    unsigned int count = reader.ReadUnsignedShort();
    // A count of 0 leaves both arrays untouched, so a caller sees them empty.
    if (count == 0)
        return;
    // Every index starts as NO_SLOT with tag 0, so unused indices, including 0 and the second half
    // of a Long or Double, never pass as Class or Utf8.
    slots.SetSize(count);
    tags.SetSize(count);
    for (unsigned int i = 0; i < count; i++) {
        slots.items[i] = NO_SLOT;
        tags.items[i] = 0;
    }

    std::size_t position = 0;
    // Pool indices run from 1 to count-1; index 0 has no entry in the file.
    for (unsigned int i = 1; i < count; i++) {
        unsigned char tag = reader.ReadByte();
        tags.items[i] = tag;
        switch (tag) {
        case Constant::TAG_UTF8: {
            unsigned short length = reader.ReadUnsignedShort();
            // Ordered so that no unsigned subtraction wraps: first the buffer can hold a length,
            // then the position leaves room for it, then the text fits the rest. With bufferSize
            // 10, position 6 and length 3, the room is 10-2-6 = 2, so it throws.
            if (bufferSize < sizeof length || position > bufferSize - sizeof length
                || length > bufferSize - sizeof length - position)
                throw IOException(wxT("Can not read data"));
            slots.items[i] = static_cast<unsigned int>(position);
            // The length is copied in the machine's byte order; GetUtf8Text reads it back with the
            // same memcpy, so both must agree on this layout.
            std::memcpy(buffer + position, &length, sizeof length);
            position += sizeof length;
            DataReader::ReadData(reader, length, buffer + position);
            position += length;
            break;
        }
        case Constant::TAG_INTEGER:
        case Constant::TAG_FLOAT:
        case Constant::TAG_FIELDREF:
        case Constant::TAG_METHODREF:
        case Constant::TAG_INTERFACE_METHODREF:
        case Constant::TAG_NAME_AND_TYPE:
            // Each of these entries holds four bytes after its tag, and none of them is needed
            // here.
            reader.Skip(4);
            break;
        case Constant::TAG_LONG:
        case Constant::TAG_DOUBLE:
            reader.Skip(8);
            // A Long or Double fills two pool indices; the extra step skips the second one, which
            // keeps tag 0 and NO_SLOT.
            i++;
            break;
        case Constant::TAG_CLASS:
            slots.items[i] = reader.ReadUnsignedShort();
            break;
        case Constant::TAG_STRING:
            reader.Skip(2);
            break;
        default:
            throw DeserializationException(INVALID_ENTRY);
        }
    }
}

wxString ClassFileUtil::GetUtf8Text(const unsigned char* buffer, std::size_t bufferSize, std::size_t position)
{
    unsigned short length;
    // Same order of tests as on writing, so a bad position throws instead of reading outside the
    // buffer. These throws are pointers made with new, unlike the by-value throws of the pool
    // reader.
    if (buffer == nullptr || bufferSize < sizeof length || position > bufferSize - sizeof length)
        throw new OutOfBoundException(wxT("Index out of bounds"));
    std::memcpy(&length, buffer + position, sizeof length);
    if (length > bufferSize - sizeof length - position)
        throw new OutOfBoundException(wxT("Index out of bounds"));
    wxString text;
    // Text that is not valid modified UTF-8 yields an empty string, not an exception.
    if (!DataReader::DecodeModifiedUtf8(buffer + position + sizeof length, length, text))
        text.clear();
    return text;
}

bool ClassFileUtil::ReadClassInfo(Loader* loader, wxInputStream* stream, ClassInfo& info)
{
    if (stream == nullptr)
        return false;
    // A file's length is what it holds; an archive entry or a pipe only
    // repeats what it was told, so its bytes are read first and counted.
    wxFileOffset length = stream->IsSeekable() ? stream->GetLength() : wxInvalidOffset;
    wxFileOffset at = stream->IsSeekable() ? stream->TellI() : wxInvalidOffset;
    std::vector<unsigned char> bytes;
    if (length != wxInvalidOffset && at != wxInvalidOffset && length >= at
        && static_cast<unsigned long long>(length - at) <= MAX_CLASS_FILE_SIZE) {
        bytes.resize(static_cast<std::size_t>(length - at));
        wxBufferedInputStream buffered(*stream);
        DataReader reader(&buffered, static_cast<std::int64_t>(bytes.size()));
        if (!bytes.empty())
            reader.ReadBytes(bytes.data(), static_cast<unsigned int>(bytes.size()));
    } else if (!ReadAll(*stream, bytes)) {
        return false;
    }
    return ReadClassInfoFrom(loader, bytes.data(), bytes.size(), info);
}

bool ClassFileUtil::LoadClassInfo(Loader* loader, const wxString& internalPath, ClassInfo& info)
{
    if (loader == nullptr)
        return false;
    ScopedInputStream stream(loader->Load(internalPath));
    if (stream.Get() == nullptr)
        return false;
    return ReadClassInfo(loader, stream.Get(), info);
}

void ClassFileUtil::SkipAttributes(DataReader& reader)
{
    unsigned int count = reader.ReadUnsignedShort();
    for (unsigned int i = 0; i < count; i++) {
        reader.Skip(2);
        reader.Skip(reader.ReadUnsignedInt());
    }
}

bool ClassFileUtil::ReadInnerClassNames(Loader* loader, const wxString& internalPath, wxArrayString& names)
{
    if (loader == nullptr)
        return false;
    ScopedInputStream stream(loader->Load(internalPath));
    if (stream.Get() == nullptr)
        return false;
    // -1 is passed when the remaining length cannot be told, that is, for a stream that cannot
    // seek or reports no length or position.
    std::int64_t total = -1;
    if (stream->IsSeekable()) {
        wxFileOffset size = stream->GetLength();
        wxFileOffset at = stream->TellI();
        if (size != wxInvalidOffset && at != wxInvalidOffset && size >= at)
            total = static_cast<std::int64_t>(size - at);
    }
    wxBufferedInputStream buffered(*stream.Get());
    DataReader reader(&buffered, total);
    if (reader.ReadUnsignedInt() != CLASS_MAGIC)
        return false;
    reader.Skip(4);
    ConstantPool pool;
    ClassFileDeserializer::DeserializeConstants(reader, pool);
    // Skips the access flags, this_class and super_class, then the interface count's two-byte
    // indices.
    reader.Skip(6);
    reader.Skip(2ull * reader.ReadUnsignedShort());
    // Fields and then methods share one layout: six bytes of flags, name index and descriptor
    // index, then their attributes. They are skipped so that the reader reaches the class's own
    // attributes.
    for (int members = 0; members < 2; members++) {
        unsigned int count = reader.ReadUnsignedShort();
        for (unsigned int i = 0; i < count; i++) {
            reader.Skip(6);
            SkipAttributes(reader);
        }
    }
    PtrArray<Attribute> attributes;
    ClassFileDeserializer::DeserializeAttributes(reader, pool, attributes);

    // Walks attributes and entries from last to first, so names are appended in reverse of their
    // order in the file.
    for (unsigned int a = attributes.size; a-- > 0;) {
        Attribute* attribute = attributes.items[a];
        if (attribute == nullptr || attribute->tag != AttributeInnerClasses::TAG)
            continue;
        PtrArray<InnerClass>& classes = static_cast<AttributeInnerClasses*>(attribute)->classes;
        for (unsigned int k = classes.size; k-- > 0;) {
            InnerClass* entry = classes.items[k];
            // An entry that names no Class is passed over, as the reader does.
            if (entry == nullptr || entry->innerClassIndex == 0
                || !pool.HasConstant(entry->innerClassIndex, Constant::TAG_CLASS))
                continue;
            names.Add(pool.GetConstantClassName(entry->innerClassIndex));
        }
    }
    return true;
}

bool ClassFileUtil::DeclaresInnerClass(Loader* loader, const wxString& internalPath, const wxString& className,
                                       StringToPtrMap<wxArrayString>* cache)
{
    const wxArrayString* names = nullptr;
    std::unique_ptr<wxArrayString> own;
    if (cache != nullptr) {
        StringToPtrMap<wxArrayString>::Entry* entry = cache->Get(internalPath);
        if (entry != nullptr)
            names = entry->value;
    }
    // On a cache miss the names are read. A failed read caches nothing, so a later call tries the
    // file again; a successful one hands the array to the cache, and without a cache `own` frees
    // it on return.
    if (names == nullptr) {
        own.reset(new wxArrayString());
        if (!ReadInnerClassNames(loader, internalPath, *own))
            return false;
        names = own.get();
        if (cache != nullptr)
            cache->Put(internalPath, own.release());
    }
    for (size_t i = names->GetCount(); i-- > 0;) {
        if ((*names)[i] == className)
            return true;
    }
    return false;
}

wxString FileUtil::RemoveClassSuffix(const wxString& path)
{
    const wxString& suffix = StringConstants::CLASS_FILE_SUFFIX;
    // Only a path that really ends with the suffix loses it; any other path comes back unchanged.
    if (path.length() >= suffix.length() && path.EndsWith(suffix))
        return path.Left(path.length() - suffix.length());
    return path;
}

wxString FileUtil::FindOuterClassFile(Loader* loader, const wxString& internalPath, InnerClassCache* cache)
{
    if (loader == nullptr || internalPath.length() < 6)
        return wxString();
    // The inner class's name is its path less ".class"; it is the name looked for among a
    // candidate outer file's inner-class entries.
    wxString name = RemoveClassSuffix(internalPath);
    // The last six characters are not searched: an outer class name ends at
    // least one character before the inner class's own name.
    if (internalPath.length() < 7)
        return wxString();
    // Example: for "a/B$C.class" (length 11) k starts at 4. 'C' is passed over; at k = 3 the '$'
    // gives the candidate "a/B.class", which is checked for the name "a/B$C". The nearest '$' is
    // tried first, so "A$B$C" tries "A$B" before "A". A '/' stops the search at the package
    // boundary.
    for (size_t k = internalPath.length() - 7 + 1; k-- > 0;) {
        wxChar c = internalPath[k];
        if (c == wxT('/'))
            return wxString();
        if (c != wxT('$'))
            continue;
        wxString candidate = internalPath.Left(k) + StringConstants::CLASS_FILE_SUFFIX;
        // A candidate counts only when it can be loaded and lists this class among its inner
        // classes; a '$' that is merely part of a class name is then passed over.
        if (loader->CanLoad(candidate) && ClassFileUtil::DeclaresInnerClass(loader, candidate, name, cache))
            return candidate;
    }
    return wxString();
}

wxString FileUtil::FindTopLevelClassFile(Loader* loader, const wxString& internalPath, InnerClassCache* cache)
{
    // Outward in a loop: each step names a strictly shorter path, so the walk
    // ends, and a deep chain costs no stack.
    wxString current = internalPath;
    for (;;) {
        // Each step trusts FindOuterClassFile to return a shorter path or the empty string; the
        // empty string means `current` has no outer class file and is the top level.
        wxString outer = FindOuterClassFile(loader, current, cache);
        if (outer.empty())
            return current;
        current = outer;
    }
}
