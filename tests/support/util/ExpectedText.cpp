/*
 * Keeps expected output texts as files under ZQ_SOURCE_DIR/tests/fixtures. It either compares a
 * test's actual text with the file or, in update mode, overwrites the file with it. Both
 * directions open the file in binary, so line ends and bytes are compared and written exactly.
 */
#include "support/util/ExpectedText.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

std::string PathOf(const std::string& name)
{
    return std::string(ZQ_SOURCE_DIR) + "/tests/fixtures/" + name;
}

bool UpdateRequested()
{
    const char* value = std::getenv("ZQ_UPDATE_EXPECTED");
    // Only the exact value "1" turns update mode on; "true" or "yes" leave it off.
    return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace

std::string ReadExpectedText(const std::string& name)
{
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) {
        // ADD_FAILURE records a non-fatal failure and returns an empty string, so the comparison
        // that follows fails as well unless actual is empty too.
        ADD_FAILURE() << "cannot read the expected text " << PathOf(name);
        return std::string();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

::testing::AssertionResult MatchesExpectedText(const std::string& name, const std::string& actual)
{
    if (UpdateRequested()) {
        // trunc replaces the whole old text, so a shorter actual leaves no stale tail behind.
        std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
        out << actual;
        if (!out)
            return ::testing::AssertionFailure() << "cannot write " << PathOf(name);
        return ::testing::AssertionSuccess();
    }
    std::string expected = ReadExpectedText(name);
    if (expected == actual)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the text differs from " << name << " (ZQ_UPDATE_EXPECTED=1 rewrites it)\n"
                                         << "expected:\n" << expected << "\nactual:\n" << actual;
}
