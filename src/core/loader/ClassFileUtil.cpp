#include "core/loader/ClassFileUtil.h"

#include <climits>

#include <wx/stream.h>

#include "core/classfile/Constant.h"
#include "core/deserializer/DataReader.h"
#include "core/util/Exception.h"

static const unsigned int CLASS_MAGIC = 0xCAFEBABE;

void ClassFileUtil::SkipConstantPool(DataReader& reader, Array<unsigned int>& offsets)
{
    unsigned int count = reader.ReadUnsignedShort();
    if (count == 0)
        return;
    offsets.SetSize(count);
    // Index 0 and the slot after a Long or Double hold no entry: offset 0.
    for (unsigned int i = 0; i < count; i++)
        offsets.items[i] = 0;

    // Magic, versions and count come first. The running offset is kept in 64
    // bits: a pool of 65535 maximal texts passes 4 GB.
    unsigned long long offset = 10;
    for (unsigned int i = 1; i < count;) {
        if (offset > UINT_MAX)
            throw DeserializationException(wxT("ClassFileUtil::SkipConstantPool: Invalid constant pool entry."));
        offsets.items[i] = static_cast<unsigned int>(offset);
        unsigned char tag = reader.ReadByte();
        switch (tag) {
        case Constant::TAG_UTF8: {
            unsigned int length = reader.ReadUnsignedShort();
            reader.Skip(length);
            offset += length + 3;
            i++;
            break;
        }
        case Constant::TAG_LONG:
        case Constant::TAG_DOUBLE:
            reader.Skip(8);
            offset += 9;
            i += 2;
            break;
        case Constant::TAG_CLASS:
        case Constant::TAG_STRING:
            reader.Skip(2);
            offset += 3;
            i++;
            break;
        case Constant::TAG_INTEGER:
        case Constant::TAG_FLOAT:
        case Constant::TAG_FIELDREF:
        case Constant::TAG_METHODREF:
        case Constant::TAG_INTERFACE_METHODREF:
        case Constant::TAG_NAME_AND_TYPE:
            reader.Skip(4);
            offset += 5;
            i++;
            break;
        default:
            throw DeserializationException(wxT("ClassFileUtil::SkipConstantPool: Invalid constant pool entry."));
        }
    }
}

// Positions the reader on the pool entry of the index and checks its tag: the
// index must name an entry (not index 0, not past the pool, not the slot
// after a Long or Double) of the expected kind.
static void SeekToEntry(wxInputStream& stream, DataReader& reader, const Array<unsigned int>& offsets,
                        unsigned int index, unsigned char expectedTag)
{
    if (index >= offsets.size || offsets.items[index] == 0)
        throw new OutOfBoundException();
    wxFileOffset target = offsets.items[index];
    if (stream.SeekI(target, wxFromStart) != target)
        throw IOException(wxT("Can not seek new offset"));
    reader.position = static_cast<unsigned long long>(target);
    if (reader.ReadByte() != expectedTag)
        throw DeserializationException(wxT("Invalid constant pool"));
}

wxString ClassFileUtil::ReadInternalClassName(wxInputStream& stream)
{
    wxBufferedInputStream buffered(stream, 512);
    DataReader reader(&buffered, stream.GetLength());
    if (reader.ReadUnsignedInt() != CLASS_MAGIC)
        return wxString();
    reader.Skip(4);
    Array<unsigned int> offsets;
    SkipConstantPool(reader, offsets);
    reader.Skip(2);

    unsigned int thisClass = reader.ReadUnsignedShort();
    SeekToEntry(buffered, reader, offsets, thisClass, Constant::TAG_CLASS);
    unsigned int nameIndex = reader.ReadUnsignedShort();
    SeekToEntry(buffered, reader, offsets, nameIndex, Constant::TAG_UTF8);
    wxString name;
    reader.ReadString(name);
    return name;
}
