#ifndef ZQ_CORE_UTIL_KEYWORDSET_H
#define ZQ_CORE_UTIL_KEYWORDSET_H

#include "core/util/StringToValueMap.h"

// The reserved words that a member name must not take in the output: a name
// found here is written with the prefix "zqField_" or "zqMethod_". Presence
// alone counts; the values are never read.
class KeywordSet {
public:
    StringToValueMap<bool> words;

    KeywordSet();
    virtual ~KeywordSet() {}
};

// The one global set, built at load right after the global constants.
extern KeywordSet keywordSet;

#endif
