#ifndef ZQ_CORE_DRIVER_DECOMPILE_H
#define ZQ_CORE_DRIVER_DECOMPILE_H

#include <wx/stream.h>
#include <wx/string.h>

class BaseLoader;
class HostPreferences;

// Runs the whole pipeline for one class: reads it and its inner classes
// through the loader, analyses them, asks the host for its display
// preferences, writes the source text to `out` and, when the host wants it,
// the metadata comment after it. Failures travel as the program's exceptions
// to the caller.
void Decompile(HostPreferences& host, BaseLoader* loader, wxOutputStream* out, const wxString& internalClassPath);

// The internal class path with '/' and '$' turned into '.', less its last six
// characters (the ".class"); a path shorter than that is kept whole.
wxString InternalNameToQualifiedName(const wxString& internalClassPath);

// The Java release of a class-file version: "6 (50.0)" from 49 up, "1.4
// (48.0)" from 45 to 48, empty below 45.
wxString FormatClassVersion(unsigned short major, unsigned short minor);

// Writes the metadata comment that closes the returned text, each line break
// as the flavour's line end; the version line only when the version text is
// not empty.
void WriteMetadata(wxOutputStream* out, const wxString& location, const wxString& internalClassPath,
                   unsigned short major, unsigned short minor);

#endif
