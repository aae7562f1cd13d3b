#ifndef ZQ_CORE_DRIVER_DECOMPILEREQUEST_H
#define ZQ_CORE_DRIVER_DECOMPILEREQUEST_H

#include <wx/string.h>

class HostPreferences;
class LoaderManager;

// One decompile request, as the JNI export serves it and as the native test
// driver runs it without a JVM: creates the loader manager on first use,
// finds the loader of the base path, runs Decompile into memory and decodes
// the UTF-8 text. True with the text; false for a null result (no loader, a
// stream error, no bytes, bytes that are not UTF-8, or any exception).
//
// Nothing escapes: an exception thrown as a pointer is logged as
// "zqplug: \"<message>\"" (flavours that log) and deleted; anything else
// (exceptions thrown by value, std::bad_alloc) is logged as "zqplug".
bool DecompileRequest(HostPreferences& host, LoaderManager*& manager, const wxString& basePath,
                      const wxString& internalClassPath, wxString& text);

// Logs the export's failure records (flavours that log only).
void LogRequestFailure(const wxString& message);
void LogRequestFailure();

// Ends an exception that reached the request boundary; call it only inside a
// catch block. An exception thrown as a pointer is logged with its message
// and deleted; anything else (an exception thrown by value, std::bad_alloc)
// is logged without one. Nothing escapes, logging included.
void HandleRequestFailure();

// Makes wxWidgets' assertions, which would stop the process when no
// application object exists, do nothing. Called at load; the unload puts the
// earlier handler back, since the library's code goes away with it.
void IgnoreWxAssertions();
void RestoreWxAssertions();

#endif
