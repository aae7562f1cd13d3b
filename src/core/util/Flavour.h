#ifndef ZQ_CORE_UTIL_FLAVOUR_H
#define ZQ_CORE_UTIL_FLAVOUR_H

#include <wx/string.h>
#include <wx/txtstrm.h>

// Everything that differs between the two deliverables, and nothing else.
//
// The core is compiled once. Each shared library links its own definition of
// these constants (Flavour.cpp compiled with ZQ_FLAVOUR_WINDOWS or
// ZQ_FLAVOUR_MAC); every other program (unit tests, the native driver, the
// fuzzer) gets the default definition from the util library, the Mac flavour.
namespace Flavour {

// Line ends of the returned text: wxEOL_DOS (CR LF) for the Windows flavour,
// wxEOL_UNIX (LF) for the Mac flavour. Named explicitly, never wxEOL_NATIVE,
// because the host we build on is neither.
extern const wxEOL lineEnd;

// Whether error records go through the wxWidgets logger: the Windows flavour
// logs, the Mac flavour logs nothing.
extern const bool logErrors;

// Directory separator of the directory loader: the host's, in both flavours.
const wxChar separator = wxT('/');

// Name of the flavour, for tools and diagnostics ("windows" or "mac").
extern const wxChar* const name;

}  // namespace Flavour

#endif
