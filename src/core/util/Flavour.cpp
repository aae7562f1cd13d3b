#include "core/util/Flavour.h"

// This file holds only the flavour constants: a deliverable that compiles it
// again with its own define links that copy, and the util library's copy is
// then never pulled in.
#if defined(ZQ_FLAVOUR_WINDOWS) && defined(ZQ_FLAVOUR_MAC)
#error "choose one flavour"
#endif

namespace Flavour {

#if defined(ZQ_FLAVOUR_WINDOWS)
const wxEOL lineEnd = wxEOL_DOS;
const bool logErrors = true;
const wxChar* const name = wxT("windows");
#else
const wxEOL lineEnd = wxEOL_UNIX;
const bool logErrors = false;
const wxChar* const name = wxT("mac");
#endif

}  // namespace Flavour
