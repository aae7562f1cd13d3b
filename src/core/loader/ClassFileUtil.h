#ifndef ZQ_CORE_LOADER_CLASSFILEUTIL_H
#define ZQ_CORE_LOADER_CLASSFILEUTIL_H

#include <cstddef>

#include <wx/arrstr.h>
#include <wx/stream.h>
#include <wx/string.h>

#include "core/util/Array.h"
#include "core/util/StringToValueMap.h"

class ClassInfo;
class DataReader;
class Loader;

// Reads the head of a class file without parsing it: the directory loader
// uses it to check which class a candidate file declares.
class ClassFileUtil {
public:
    // The internal name that the class file declares for itself (its
    // this_class entry), or the empty string when the stream does not start
    // with the class-file magic number. Short reads and failed seeks throw
    // IOException by value; a malformed pool throws DeserializationException
    // by value or OutOfBoundException as a new object.
    static wxString ReadInternalClassName(wxInputStream& stream);

    // Reads over the constant pool of a reader positioned just after the
    // versions, recording in offsets where each entry starts (offset 0: no
    // entry, as for index 0 and the slot after a Long or Double).
    static void SkipConstantPool(DataReader& reader, Array<unsigned int>& offsets);

    // --- Mac flavour only: defined in src/core/extra ----------------------

    // A slot that no pool entry set.
    static constexpr unsigned int NO_SLOT = 0xFFFFFFFFu;

    // Reads the constant pool of a reader positioned just after the
    // versions. Per pool index, `slots` holds, for a Utf8 entry, its position
    // in `buffer` (a 16-bit length in the machine's byte order, then the
    // entry's bytes), for a Class entry the index of its name, else NO_SLOT;
    // `tags` holds each index's tag (0 for none). A text that does not fit
    // in the buffer throws IOException "Can not read data" by value; an
    // unknown tag a DeserializationException by value.
    static void DeserializeClassAndLoadUtf8Data(DataReader& reader, Array<unsigned int>& slots,
                                                Array<unsigned char>& tags, unsigned char* buffer,
                                                std::size_t bufferSize);
    // The text stored at a position of that buffer, decoded as the JVM's
    // modified UTF-8; a position whose text does not lie in the buffer
    // throws a new OutOfBoundException.
    static wxString GetUtf8Text(const unsigned char* buffer, std::size_t bufferSize, std::size_t position);
    // Reads the class's name, super class name and access flags; false when
    // the stream is no class file or its names are not where they must be.
    static bool ReadClassInfo(Loader* loader, wxInputStream* stream, ClassInfo& info);
    static bool LoadClassInfo(Loader* loader, const wxString& internalPath, ClassInfo& info);
    // Skips a count and that many attributes.
    static void SkipAttributes(DataReader& reader);
    // Appends the class names of the class file's InnerClasses entries;
    // false when it cannot be loaded or is no class file.
    static bool ReadInnerClassNames(Loader* loader, const wxString& internalPath, wxArrayString& names);
    // Whether the class file lists the class name among its inner classes;
    // the cache (may be null) keeps each file's names.
    static bool DeclaresInnerClass(Loader* loader, const wxString& internalPath, const wxString& className,
                                   StringToPtrMap<wxArrayString>* cache);
};

#endif
