/*
 * Splits internal class names by string search. IsNestingDollar is the one rule that both
 * OutermostClassName and NestedDots apply to each '$'.
 */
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
    // Find gives -1 when there is no '/', so the scan then starts at 0. For p/$Proxy$1 it starts
    // at 2, passes over the leading '$', stops at the second and gives p/$Proxy.
    size_t start = static_cast<size_t>(internalName.Find(wxT('/'), true) + 1);
    for (size_t at = start; at < internalName.length(); at++) {
        if (IsNestingDollar(internalName, at))
            return internalName.Left(at);
    }
    return internalName;
}

bool InternalNameUtil::IsNestingDollar(const wxString& internalName, size_t at)
{
    if (at == 0 || at + 1 >= internalName.length() || internalName[at] != wxT('$'))
        return false;
    wxChar before = internalName[at - 1];
    return before != wxT('$') && before != wxT('/') && before != wxT('.');
}

wxString InternalNameUtil::NestedDots(const wxString& name)
{
    wxString result = name;
    for (size_t at = 0; at < result.length(); at++) {
        // Tests the unchanged name, so an earlier replacement never alters the decision for a
        // neighbouring '$'.
        if (IsNestingDollar(name, at))
            result[at] = wxT('.');
    }
    return result;
}
