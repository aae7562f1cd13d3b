#ifndef ZQ_TESTS_UNIT_INSTRUCTION_EXACTCODE_H
#define ZQ_TESTS_UNIT_INSTRUCTION_EXACTCODE_H

#include <vector>

#include "core/util/Array.h"

// Exact-size code block, so the sanitizer sees a read past the end.
struct Code {
    Array<unsigned char> bytes;
    explicit Code(const std::vector<unsigned char>& v) : bytes(static_cast<unsigned int>(v.size()))
    {
        for (size_t i = 0; i < v.size(); i++)
            bytes.items[i] = v[i];
    }
};

#endif
