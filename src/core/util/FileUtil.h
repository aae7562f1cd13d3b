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

    // --- Mac flavour only: defined in src/core/extra ----------------------

    // Kind of a file by its suffix, case ignored.
    enum FileKind { OTHER_FILE = 0, CLASS_FILE = 1, JAR_FILE = 2, ZIP_FILE = 3, LOG_FILE = 4, TEXT_FILE = 5 };
    // Inner-class names per class-file path; owns its arrays.
    typedef StringToPtrMap<wxArrayString> InnerClassCache;

    static FileKind GetFileKind(const wxString& path);
    // ".class" and the class-file magic number.
    static unsigned char CheckClassFile(const wxString& path);
    // ".log" or ".txt" and a file that can be opened; the content is not read.
    static unsigned char CheckLogFile(const wxString& path);
    // The check of the path's kind; 255 for any other kind.
    static unsigned char CheckFile(const wxString& path);
    // The text after the last '/', or the whole path.
    static wxString GetFileName(const wxString& path);
    // The text up to and including the last '/', or the empty string.
    static wxString GetDirectoryPath(const wxString& path);
    // Splits the path of a class file into the base directory and the
    // internal path that the class declares for itself.
    static void SplitClassFilePath(const wxString& path, wxString& baseDirectory, wxString& internalPath);
    // The resolved real form of the path (backslashes read as '/'); the
    // empty string when it names no existing file.
    static wxString GetAbsolutePath(const wxString& path);
    // The path without a final ".class".
    static wxString RemoveClassSuffix(const wxString& path);
    // The class file that declares the given inner class file as one of its
    // inner classes, or the empty string.
    static wxString FindOuterClassFile(Loader* loader, const wxString& internalPath, InnerClassCache* cache);
    // The outermost class file of the given one (itself when it has no
    // outer class file).
    static wxString FindTopLevelClassFile(Loader* loader, const wxString& internalPath, InnerClassCache* cache);
};

#endif
