#include "core/util/InternalNameUtil.h"

wxString InternalNameUtil::AfterLast(const wxString& text, wxChar c)
{
    int at = text.Find(c, true);
    return at == wxNOT_FOUND ? text : text.Mid(static_cast<size_t>(at) + 1);
}

wxString InternalNameUtil::PackageName(const wxString& internalName)
{
    int at = internalName.Find(wxT('/'), true);
    return at == wxNOT_FOUND ? wxString() : internalName.Left(static_cast<size_t>(at));
}

wxString InternalNameUtil::OutermostClassName(const wxString& internalName)
{
    size_t start = static_cast<size_t>(internalName.Find(wxT('/'), true) + 1);
    size_t dollar = internalName.find(wxT('$'), start + 1);
    return dollar == wxString::npos ? internalName : internalName.Left(dollar);
}
