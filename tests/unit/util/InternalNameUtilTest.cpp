#include <gtest/gtest.h>

#include "core/util/InternalNameUtil.h"

namespace {

// The simple name of a class is the text after the last '/', the name of a
// nested class the text after the last '$'.
TEST(InternalNameUtilTest, AfterLast)
{
    struct Case {
        const wxChar* text;
        wxChar c;
        const wxChar* expected;
    };
    const Case cases[] = {
        {wxT("java/util/Map$Entry"), wxT('/'), wxT("Map$Entry")},
        {wxT("java/util/Map$Entry"), wxT('$'), wxT("Entry")},
        {wxT("Top"), wxT('/'), wxT("Top")},
        {wxT("a/"), wxT('/'), wxT("")},
        {wxT(""), wxT('/'), wxT("")},
        {wxT("a/$Proxy"), wxT('$'), wxT("Proxy")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InternalNameUtil::AfterLast(c.text, c.c), c.expected) << c.text << " " << c.c;
}

}  // namespace

namespace {

// A '$' nests a member class only after a character of a name and before
// another one: one that starts a simple name, follows another '$' or ends
// the name is part of it. The outermost class ends at the first nesting
// '$'; the written name turns only those into '.'.
TEST(InternalNameUtilTest, NestingDollars)
{
    struct Case {
        const wxChar* name;
        const wxChar* outermost;
        const wxChar* dotted;
    };
    const Case cases[] = {
        {wxT("java/util/Map$Entry"), wxT("java/util/Map"), wxT("java/util/Map.Entry")},
        {wxT("p/$Policy"), wxT("p/$Policy"), wxT("p/$Policy")},
        {wxT("p/$Policy$Key"), wxT("p/$Policy"), wxT("p/$Policy.Key")},
        {wxT("Outer$$Inner"), wxT("Outer"), wxT("Outer.$Inner")},
        {wxT("Outer$$Deep$$Leaf"), wxT("Outer"), wxT("Outer.$Deep.$Leaf")},
        {wxT("p/Count$"), wxT("p/Count$"), wxT("p/Count$")},
        {wxT("Holder$Count$"), wxT("Holder"), wxT("Holder.Count$")},
        {wxT("$$Top"), wxT("$$Top"), wxT("$$Top")},
        {wxT("a.b.$C$D"), wxT("a.b.$C"), wxT("a.b.$C.D")},
        {wxT("Top"), wxT("Top"), wxT("Top")},
        {wxT(""), wxT(""), wxT("")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InternalNameUtil::NestedDots(c.name), c.dotted) << c.name;
        if (wxString(c.name).Find(wxT('.')) == wxNOT_FOUND)
            EXPECT_EQ(InternalNameUtil::OutermostClassName(c.name), c.outermost) << c.name;
    }
}

}  // namespace
