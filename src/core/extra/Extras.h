#ifndef ZQ_CORE_EXTRA_EXTRAS_H
#define ZQ_CORE_EXTRA_EXTRAS_H

// The extra routines that only the Mac library carries and that nothing in
// either library calls: file kinds and paths, class-file scanning, text
// editing and searching, and small helpers of the other stages. Each
// namespace holds the routines that extend the class it is named after.

#include <cstddef>

#include <wx/arrstr.h>
#include <wx/stream.h>
#include <wx/string.h>

#include "core/util/Array.h"
#include "core/util/List.h"
#include "core/util/StringToValueMap.h"

class BasePrinter;
class ClassFile;
class ClassInfo;
class DataReader;
class FastSourceWriterVisitor;
class Field;
class Instruction;
class Loader;
class Method;
class ReferenceMap;
class TextBuffer;

namespace FileUtilExtras {

// Kind of a file by its suffix, case ignored.
enum FileKind { OTHER_FILE = 0, CLASS_FILE = 1, JAR_FILE = 2, ZIP_FILE = 3, LOG_FILE = 4, TEXT_FILE = 5 };
// Inner-class names per class-file path; owns its arrays.
typedef StringToPtrMap<wxArrayString> InnerClassCache;

FileKind GetFileKind(const wxString& path);
// ".class" and the class-file magic number (the answers of FileUtil's
// checks: 0, 254 or 255).
unsigned char CheckClassFile(const wxString& path);
// ".log" or ".txt" and a file that can be opened; the content is not read.
unsigned char CheckLogFile(const wxString& path);
// The check of the path's kind; 255 for any other kind.
unsigned char CheckFile(const wxString& path);
// The text after the last '/', or the whole path.
wxString GetFileName(const wxString& path);
// The text up to and including the last '/', or the empty string.
wxString GetDirectoryPath(const wxString& path);
// Splits the path of a class file into the base directory and the internal
// path that the class declares for itself.
void SplitClassFilePath(const wxString& path, wxString& baseDirectory, wxString& internalPath);
// The resolved real form of the path (backslashes read as '/'); the empty
// string when it names no existing file.
wxString GetAbsolutePath(const wxString& path);
// The path without a final ".class".
wxString RemoveClassSuffix(const wxString& path);
// The class file that declares the given inner class file as one of its
// inner classes, or the empty string.
wxString FindOuterClassFile(Loader* loader, const wxString& internalPath, InnerClassCache* cache);
// The outermost class file of the given one (itself when it has no outer
// class file).
wxString FindTopLevelClassFile(Loader* loader, const wxString& internalPath, InnerClassCache* cache);

} // namespace FileUtilExtras

namespace ClassFileUtilExtras {

// A slot that no pool entry set.
constexpr unsigned int NO_SLOT = 0xFFFFFFFFu;

// Reads the constant pool of a reader positioned just after the versions.
// Per pool index, `slots` holds, for a Utf8 entry, its position in `buffer`
// (a 16-bit length in the machine's byte order, then the entry's bytes), for
// a Class entry the index of its name, else NO_SLOT; `tags` holds each
// index's tag (0 for none). A text that does not fit in the buffer throws
// IOException "Can not read data" by value; an unknown tag a
// DeserializationException by value.
void DeserializeClassAndLoadUtf8Data(DataReader& reader, Array<unsigned int>& slots, Array<unsigned char>& tags,
                                     unsigned char* buffer, std::size_t bufferSize);
// The text stored at a position of that buffer, decoded as the JVM's
// modified UTF-8; a position whose text does not lie in the buffer throws a
// new OutOfBoundException.
wxString GetUtf8Text(const unsigned char* buffer, std::size_t bufferSize, std::size_t position);
// Reads the class's name, super class name and access flags; false when the
// stream is no class file or its names are not where they must be.
bool ReadClassInfo(Loader* loader, wxInputStream* stream, ClassInfo& info);
bool LoadClassInfo(Loader* loader, const wxString& internalPath, ClassInfo& info);
// Skips a count and that many attributes.
void SkipAttributes(DataReader& reader);
// Appends the class names of the class file's InnerClasses entries; false
// when it cannot be loaded or is no class file.
bool ReadInnerClassNames(Loader* loader, const wxString& internalPath, wxArrayString& names);
// Whether the class file lists the class name among its inner classes; the
// cache (may be null) keeps each file's names.
bool DeclaresInnerClass(Loader* loader, const wxString& internalPath, const wxString& className,
                        StringToPtrMap<wxArrayString>* cache);

} // namespace ClassFileUtilExtras

namespace DataReaderExtras {

// Exactly n bytes into the target through the reader's stream; fewer throw
// IOException "Can not read data" by value.
void ReadData(DataReader& reader, unsigned int n, unsigned char* target);

} // namespace DataReaderExtras

namespace TextBufferExtras {

// Each position or range below must lie inside the buffer's text: one past
// it throws a new OutOfBoundException "Index out of bounds".

// A new buffer holding the text, with room for ten more characters (owned
// by the caller).
TextBuffer* NewTextBuffer(const wxString& text);
// Removes count characters from `from` on.
void Remove(TextBuffer& buffer, unsigned int from, unsigned int count);
// Inserts one character at index (index = length appends).
void Insert(TextBuffer& buffer, unsigned int index, wxChar c);
// Compares count characters from `from` on with the other text, ASCII
// letters lowered: -1, 0 or 1.
int CompareNoCase(const TextBuffer& buffer, const wxString& other, unsigned int from, unsigned int count);
// The first position at which the first count characters of the text
// appear; -1 when none.
int IndexOf(const TextBuffer& buffer, const wxChar* text, unsigned int count);
// count characters from `from` on.
wxString SubString(const TextBuffer& buffer, unsigned int from, unsigned int count);

} // namespace TextBufferExtras

namespace TextUtilExtras {

// The first position from `from` on at which the pattern appears in the
// text; 0 for an empty pattern, -1 when none or the text is shorter.
int IndexOf(const wxChar* text, unsigned int textLength, const wxChar* pattern, unsigned int patternLength,
            unsigned int from);
// The last position below count (and inside the text) holding the
// character; -1 when none.
int LastIndexOf(const wxChar* text, wxChar c, unsigned int count);
int LastIndexOf(const wxString& text, wxChar c);

} // namespace TextUtilExtras

namespace InstructionUtilExtras {

// The value a store writes; null for any other node.
Instruction* GetStoredValue(const Instruction* node);

} // namespace InstructionUtilExtras

namespace ClassFileExtras {

// Finds or adds the Fieldref of the outer instance (the outer class's
// "this") in the class's pool and returns its index, as the analysis does;
// a class without outer class throws a new Exception.
unsigned int AddOuterThisFieldref(ClassFile* classFile);

} // namespace ClassFileExtras

namespace StructuringExtras {

// The region order of the exception-table aggregation under a second name.
int CompareFastCodeExceptionRegions(const void* a, const void* b);
// Wraps the conditional jumps into the continue interval (low, high] as
// if-continue statements, unless the jump is followed on the next line or
// by a return.
void WrapContinueJumps(PtrList<Instruction>& list, int low, int high);

} // namespace StructuringExtras

namespace SourceWriterExtras {

// WriteIfThen of a statement written without braces when it can be.
void WriteSingleIfThen(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                       ClassFile* classFile, Method* method, Instruction* statement);
// WriteIfThenElse, braces decided by the whole chain.
void WriteIfThenElseChain(BasePrinter* printer, FastSourceWriterVisitor* visitor, ReferenceMap* references,
                          ClassFile* classFile, Method* method, Instruction* statement);
// Plain display text of a member, appended to the buffer: "name(T1, T2) :
// R" for a method, "Name(T1, T2)" for a constructor, "name : T" for a field.
// A method descriptor without '(' throws SignatureFormatException.
void WriteMethodDisplayText(TextBuffer& buffer, ClassFile* classFile, Method* method, const wxString& descriptor);
void WriteFieldDisplayText(TextBuffer& buffer, ClassFile* classFile, Field* field, const wxString& descriptor);

} // namespace SourceWriterExtras

#endif
