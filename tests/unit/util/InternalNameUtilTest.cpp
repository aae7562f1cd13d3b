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
