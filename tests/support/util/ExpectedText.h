#ifndef ZQ_TESTS_SUPPORT_UTIL_EXPECTEDTEXT_H
#define ZQ_TESTS_SUPPORT_UTIL_EXPECTEDTEXT_H

#include <string>

#include <gtest/gtest.h>

// Expected texts live in files under tests/fixtures, one text a file, so that
// every test that needs a text reads the same copy. `name` is the file's path
// below tests/fixtures ("writer/expected/fx.kinds.Plain.txt").

// The text of the file; a test failure when it cannot be read.
std::string ReadExpectedText(const std::string& name);

// Whether `actual` equals the file's text. With ZQ_UPDATE_EXPECTED=1 in the
// environment the file is rewritten with `actual` instead (and the check
// passes), to take a deliberate change of output in at once; review the diff.
::testing::AssertionResult MatchesExpectedText(const std::string& name, const std::string& actual);

#endif
