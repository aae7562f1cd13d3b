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

    // Members only the Mac flavour defines, declared beside their definitions.
    #include "core/extra/ClassFileUtilExtras.inc"
};

#endif
