#ifndef ZQ_CORE_UTIL_FILEUTIL_H
#define ZQ_CORE_UTIL_FILEUTIL_H

#include <wx/arrstr.h>
#include <wx/string.h>

#include "core/util/StringToValueMap.h"

class Loader;

// File-kind checks of the archive loader. Each answers 0 when the file is an
// archive of that kind, 254 when it is not readable or not an archive, and
// 255 when its suffix is wrong or it does not exist. Nothing is logged.
class FileUtil {
public:
    static const unsigned char ARCHIVE = 0;
    static const unsigned char NOT_ARCHIVE = 254;
    static const unsigned char WRONG_FILE = 255;

    // ".jar", compared in lower case.
    static unsigned char CheckJarFile(const wxString& path);
    // ".zip", compared in lower case.
    static unsigned char CheckZipFile(const wxString& path);

    // Whether a '/'-separated name read from a class file may be opened below
    // a base folder: not empty, no empty, "." or ".." segment, no backslash,
    // colon or NUL. Anything else could leave the base folder.
    static bool IsSafeRelativePath(const wxString& name);

    // The check shared by the file kinds: the lower-case path must end with
    // the suffix and name an existing file (else 255) whose first four bytes,
    // big-endian, are the magic number (else 254).
    static unsigned char CheckFileHead(const wxString& path, const wxChar* suffix, unsigned int magic);

    // Members only the Mac flavour defines, declared beside their definitions.
    #include "core/extra/FileUtilExtras.inc"
};

#endif
