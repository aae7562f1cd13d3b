#include "core/driver/Decompile.h"

#include <memory>
#include <string>

#include <wx/convauto.h>
#include <wx/txtstrm.h>

#include "core/analysis/ClassAnalysis.h"
#include "core/analysis/ReferenceCollection.h"
#include "core/analysis/ReferenceMap.h"
#include "core/classfile/ClassFile.h"
#include "core/deserializer/ClassFileDeserializer.h"
#include "core/driver/HostPreferences.h"
#include "core/loader/BaseLoader.h"
#include "core/printer/Preferences.h"
#include "core/printer/SourcePrinter.h"
#include "core/util/Flavour.h"
#include "core/util/StringConstants.h"
#include "core/writer/SourceWriter.h"

wxString InternalNameToQualifiedName(const wxString& internalClassPath)
{
    wxString name = internalClassPath;
    name.Replace(wxT("/"), wxT("."));
    name.Replace(wxT("$"), wxT("."));
    if (name.length() >= 6)
        name.RemoveLast(6);
    return name;
}

wxString FormatClassVersion(unsigned short major, unsigned short minor)
{
    unsigned int release = static_cast<unsigned int>(major) - 44;
    // "N (major.minor)" from 49 on, "1.N (major.minor)" for 45 to 48.
    std::wstring numbers = L" (" + std::to_wstring(static_cast<unsigned int>(major)) + L"." +
                           std::to_wstring(static_cast<unsigned int>(minor)) + L")";
    if (major >= 49)
        return wxString(std::to_wstring(release) + numbers);
    if (major >= 45)
        return wxString(L"1." + std::to_wstring(release) + numbers);
    return wxString();
}

void WriteMetadata(wxOutputStream* out, const wxString& location, const wxString& internalClassPath,
                   unsigned short major, unsigned short minor)
{
    wxString comment = StringConstants::NEW_LINE;
    comment += wxT("\n/* Location:           ") + location;
    comment += wxT("\n * Qualified Name:     ") + InternalNameToQualifiedName(internalClassPath);
    wxString version = FormatClassVersion(major, minor);
    if (!version.empty())
        comment += wxT("\n * Java Class Version: ") + version;
    comment += wxT("\n * ZQ-Core Version:    0.6.1-SNAPSHOT");
    comment += wxT("\n */");
    // Printable ASCII and line feeds (nearly every comment) are their own
    // UTF-8: written as the text stream writes them, each line feed as the
    // flavour's line end, without the stream's conversion. Anything else
    // goes through the stream.
    bool crlf = Flavour::lineEnd == wxEOL_DOS;
    bool plain = crlf || Flavour::lineEnd == wxEOL_UNIX;
    std::string bytes;
    bytes.reserve(comment.length() + 16);
    for (wxString::const_iterator it = comment.begin(); plain && it != comment.end(); ++it) {
        wxChar c = *it;
        if (c == wxT('\n')) {
            if (crlf)
                bytes += '\r';
        } else if (!((c >= 0x20 && c < 0x7f) || c == wxT('\t'))) {
            plain = false;
        }
        bytes += static_cast<char>(c);
    }
    if (plain) {
        out->Write(bytes.data(), bytes.size());
        return;
    }
    wxConvAuto converter;
    wxTextOutputStream text(*out, Flavour::lineEnd, converter);
    text.WriteString(comment);
    text.Flush();
}

// The classes of the tree: the map of them has a bucket each (it does not
// grow), so that a class with thousands of member classes keeps short
// chains.
static unsigned int CountClasses(ClassFile* top)
{
    unsigned int total = 0;
    List<ClassFile*> pending(16);
    pending.Add(top);
    while (pending.count > 0) {
        ClassFile* current = pending.items[--pending.count];
        total++;
        for (unsigned int i = 0; i < current->innerClassFiles.count; i++)
            if (current->innerClassFiles.items[i] != nullptr)
                pending.Add(current->innerClassFiles.items[i]);
    }
    return total;
}

void Decompile(HostPreferences& host, BaseLoader* loader, wxOutputStream* out, const wxString& internalClassPath)
{
    // Declared in the order of creation, so that they are released in the
    // reverse: the printer, the name-to-class map, the reference map, then
    // the class tree (which deletes its inner class files).
    std::unique_ptr<ClassFile> classFile(new ClassFile());
    ClassFileDeserializer::Deserialize(loader, internalClassPath, classFile.get());

    ReferenceMap references;

    std::unique_ptr<ClassAnalysis::InnerClassMap> innerClasses;
    PtrList<ClassFile>& innerClassFiles = classFile->innerClassFiles;
    if (innerClassFiles.count > 0) {
        innerClasses.reset(new ClassAnalysis::InnerClassMap(CountClasses(classFile.get())));
        innerClasses->Put(classFile->thisClassName, classFile.get());
        for (unsigned int i = 0; i < innerClassFiles.count; i++) {
            ClassFile* inner = innerClassFiles.items[i];
            innerClasses->Put(inner->thisClassName, inner);
            ClassAnalysis::RegisterInnerClasses(innerClasses.get(), inner);
        }
    }

    ClassAnalysis::AnalyzeClass(&references, innerClasses.get(), classFile.get());

    ReferenceCollection::CollectReferences(&references, classFile.get());
    ReferenceCollection::ResolveImportConflicts(&references, classFile.get());

    Preferences preferences;
    preferences.writeDefaultConstructor = 1;
    preferences.writeThisPrefix = 1;
    preferences.escapeCharacters = 0;
    preferences.showLineNumbers = 1;
    preferences.showMetadata = 1;
    bool showLineNumbers = true;
    bool showMetadata = true;
    // The result is not looked at: a host that cannot answer leaves both on.
    host.GetPreferences(&showLineNumbers, &showMetadata);
    preferences.showLineNumbers = showLineNumbers ? 1 : 0;
    preferences.showMetadata = showMetadata ? 1 : 0;

    // The printer writes the class text to `out` when the writer ends it; it
    // is released after the metadata has followed that text.
    SourcePrinter printer(&preferences, *out, Flavour::lineEnd);
    SourceWriter::WriteSourceFile(&preferences, &printer, &references, classFile.get());

    if (preferences.showMetadata)
        WriteMetadata(out, loader->basePath, internalClassPath, classFile->majorVersion, classFile->minorVersion);
}
